/*
 * Plays the game through the same pointer events a player's touches make, one gesture at a time.
 * Step runs once per frame: it first plays out the queued gesture, then waits out a cooldown, and
 * only then looks at the scene and lets the hub or the kitchen part choose the next tap or drag.
 * What it should do is worked out afresh from the game's objects at each decision, so an action
 * that had no effect is simply tried again. Progress restarts the clock that Stuck reads, which
 * turns endless retries into a reported failure.
 */
#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/AutoplayerHub.h"
#include "app/BotUpgrades.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/StaticInfo.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Slider.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/storage/SettingsStore.h"
#include "hub/StartMenuUiController.h"
#include "kitchen/BonusCell.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/CellScript.h"
#include "kitchen/DopButtonController.h"
#include "kitchen/GridCellController.h"
#include "kitchen/GrillCell.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/SpawnCellButton.h"
#include "kitchen/UiController.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kDragFrames = 10;
constexpr int kSettleFrames = 3;
// The slider sweeps 1/30 per frame; inside this window the x4 band holds for
// the frame between the press and the release.
constexpr float kBestLow = 0.42f, kBestHigh = 0.58f;

const char* KindName(TypeSell k) {
    switch (k) {
        case TypeSell::Cell1:
            return "Cell1";
        case TypeSell::Cell2:
            return "Cell2";
        case TypeSell::Cell3:
            return "Cell3";
        case TypeSell::Cell4:
            return "Cell4";
        case TypeSell::Cell5:
            return "Cell5";
        case TypeSell::Cell6:
            return "Cell6";
        case TypeSell::Cell7:
            return "Cell7";
        case TypeSell::Bonus:
            return "Bonus";
        case TypeSell::Salt:
            return "Salt";
    }
    return "?";
}

bool ColliderOn(const eng::GameObject* go) {
    const eng::Collider* c = go ? go->GetComponent<eng::Collider>() : nullptr;
    return c && c->Enabled();
}

// A tap reaches a button only if it is active, interactable through its parents and under panels
// that take input; a null button counts as not usable.
bool Usable(const eng::Button* b) {
    return b && b->gameObject()->ActiveInHierarchy() && b->IsInteractableInHierarchy() &&
           eng::Panel::BlocksInputInHierarchy(b->gameObject());
}

// False without loaded data as well, so the bot then leaves such a pair alone.
bool NextGradeExists(TypeSell kind, int grade) {
    DataController* dc = DataController::Instance();
    return dc && dc->GetData() && dc->GetData()->CheckThereisIndex(kind, grade + 1);
}

// Skips children already marked for destruction: they still hang on the holder but must not be
// taken for its cell.
CellScript* CellOn(const eng::GameObject* holder) {
    for (eng::GameObject* ch : holder->Children())
        if (!ch->IsDestroyRequested())
            if (auto* c = ch->GetComponent<CellScript>()) return c;
    return nullptr;
}

}  // namespace

Autoplayer::Autoplayer(int levels) : Autoplayer(levels, std::cout) {}
// The stream is held by reference, since streams cannot be copied, so it must outlive the bot.
Autoplayer::Autoplayer(int levels, std::ostream& out) : levels_(levels), out_(out) {}

// Queues three frames: press, nothing, release. The empty one keeps press and release out of the
// same frame. The cooldown is set here, so a caller that wants a longer one has to set it after
// this call.
void Autoplayer::Tap(glm::vec2 p) {
    ++taps_;
    pending_.push_back({{0, p}});
    pending_.push_back({});
    pending_.push_back({{2, p}});
    cooldown_ = kSettleFrames;
}

// Queues twelve frames: the press, ten equal moves and the release. Over 100 pixels the pointer
// goes 10, 20 and so on up to 100, so the target has seen it arrive before it is let go.
void Autoplayer::Drag(glm::vec2 a, glm::vec2 b) {
    ++drags_;
    pending_.push_back({{0, a}});
    for (int i = 1; i <= kDragFrames; ++i) pending_.push_back({{1, a + (b - a) * (float(i) / kDragFrames)}});
    pending_.push_back({{2, b}});
    cooldown_ = kSettleFrames;
}

void Autoplayer::Progress(eng::Engine& e, const std::string& what) {
    lastProgress_ = e.TimeNow();
    lastAction_ = what;
}

// Uses the time Step last stored in now_, so it needs no engine and can be called between frames.
std::string Autoplayer::Status() const {
    std::ostringstream s;
    s << "day " << day_ << " (scene " << sceneIndex_ << "), " << int(now_ - lastProgress_)
      << " s since the last progress: " << lastAction_;
    if (!waiting_.empty()) s << "; now " << waiting_;
    return s.str();
}

// A finished bot is not stuck, however long it idles. why may be null and is written only when the
// answer is true.
bool Autoplayer::Stuck(std::string* why) const {
    if (Done() || now_ - lastProgress_ < kStuckSeconds) return false;
    if (why) *why = "autoplayer stuck: " + Status();
    return true;
}

// Interface objects are placed by the centre of their canvas rectangle, others through the main
// camera. There the collider's centre is preferred to the object's own position, since that is
// what a pointer has to hit. Empty for a null object or when there is no camera.
std::optional<glm::vec2> Autoplayer::ScreenOf(eng::Engine& e, const eng::GameObject* go) const {
    if (!go) return std::nullopt;
    if (auto* rt = go->GetComponent<eng::RectTransform>())
        return eng::Canvas::CanvasToScreen(rt->CanvasRect().Center(), e.ScreenSize());
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return std::nullopt;
    glm::vec3 world = go->transform.Position();
    if (auto* c = go->GetComponent<eng::Collider>()) world = go->transform.TransformPoint(c->center);
    const glm::vec3 s = cam->WorldToScreenPoint(world);
    return glm::vec2(s.x, s.y);
}

// True when the object is within half a pixel of where the previous call saw it. The first call
// for an object is always false, so a target is looked at twice before it is used and a moving one
// is left alone.
bool Autoplayer::Settled(eng::Engine& e, const eng::GameObject* go) {
    auto p = ScreenOf(e, go);
    if (!p) return false;
    auto it = lastSeen_.find(go);
    const bool same = it != lastSeen_.end() && glm::length(it->second - *p) < 0.5f;
    lastSeen_[go] = *p;
    return same;
}

void Autoplayer::Step(eng::Engine& e) {
    now_ = e.TimeNow();
    // One queued frame goes out per call, with 0 for down, 1 for move and 2 for up. Returning here
    // keeps new decisions from mixing with a gesture under way, and the cooldown starts to count
    // only once the queue is empty.
    if (!pending_.empty()) {
        for (const PointerEvent& ev : pending_.front()) {
            if (ev.type == 0) e.GetInput().PushPointerDown(ev.screen);
            if (ev.type == 1) e.GetInput().PushPointerMove(ev.screen);
            if (ev.type == 2) e.GetInput().PushPointerUp(ev.screen);
        }
        pending_.pop_front();
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    eng::Scene* scene = e.ActiveScene();
    if (!scene) return;
    // A scene is recognised by one of its own objects: when that mark is gone or belongs to
    // another scene, the state kept for a visit is started anew. sceneIndex_ still names the scene
    // being left until it is set below.
    if (!sceneMark_ || sceneMark_->GetScene() != scene) {
        // A new scene: a kitchen visit ends when the hub comes back.
        if (sceneIndex_ == GameScenes::kKitchen && wonThisVisit_ && rewardTaken_) {
            ++wins_;
            const int balance = Keys::Money.Get();
            // Finished in the hub, once its stars show.
            std::ostringstream line;
            line << "day " << day_ << ": " << customers_ << " customers, " << collected_
                 << " coins collected, x" << multiplier_ << ", balance " << balance << " coins";
            pendingLine_ = line.str();
            pendingDay_ = {day_, customers_, collected_, multiplier_, balance, 0};
            shopping_ = true;
        }
        const std::vector<eng::GameObject*> roots = scene->Roots();
        if (roots.empty()) return;
        // The last root: early ones (the save data) may move to the persistent root.
        sceneMark_ = roots.back();
        sceneIndex_ = scene->BuildIndex();
        sceneSince_ = e.TimeNow();
        customers_ = 0;
        // Minus one means no reading yet, so the first count in a kitchen is not taken for
        // progress.
        openLines_ = -1;
        rewardTaken_ = wonThisVisit_ = claimed_ = bought_ = false;
        // A waiting day line means a win was just made, so shopping lasts for that hub visit only.
        // The line is cleared in the hub, and entering the next scene then ends the shopping.
        if (pendingLine_.empty()) shopping_ = false;
        collected_ = 0;
        multiplier_ = 1;
        lastSeen_.clear();
        Progress(e, "entered scene " + std::to_string(sceneIndex_));
        return;
    }
    if (Done()) return;
    if (sceneIndex_ == GameScenes::kHub) StepHub(e);
    if (sceneIndex_ == GameScenes::kKitchen) StepKitchen(e);
}

void Autoplayer::StepHub(eng::Engine& e) {
    auto* menu = e.FindObjectOfType<StartMenuUiController>();
    if (!menu) return;
    eng::Image* fade = menu->Fade.Get();
    // Wait for the hub's own fade-in, as a player would.
    if (fade && fade->color.a > 0.01f) return;
    // Also covers the first moments of the scene, and is the only wait when the menu has no fade
    // image.
    if (e.TimeNow() - sceneSince_ < 0.6) return;
    // Comes before the check on wins_, so the last day's line is still printed and passed on after
    // the bot has won enough levels.
    if (!pendingLine_.empty()) {
        const int stars = BotUpgrades::ShownStars(e);
        out_ << pendingLine_ << ", " << stars << (stars == 1 ? " star" : " stars") << std::endl;
        pendingLine_.clear();
        pendingDay_.stars = stars;
        if (onDayLine) onDayLine(pendingDay_);
    }
    if (wins_ >= levels_) return;
    // From here on the first step with something to do ends the call, so their order is their
    // priority. An errand with wait but no tap also returns, which holds back the later steps
    // until it is ready.
    if (const HubErrand offer = OfflineErrand(e); offer.wait || offer.tap) {
        if (offer.tap) {
            Tap(*offer.tap);
            cooldown_ = 30;  // the coins' flight
            Progress(e, offer.what);
        }
        return;
    }
    if (StepTutorial(e)) return;
    // After a win: mastery claims and a shop item first, then an upgrade, then the next level.
    if (const HubErrand errand = shopping_ ? NextHubErrand(e) : HubErrand{}; errand.wait || errand.tap) {
        if (errand.tap) {
            Tap(*errand.tap);
            cooldown_ = 12;
            Progress(e, errand.what);
        }
        return;
    }
    // Neither this tap nor the press on play counts as progress, so repeating one without effect
    // lets the Stuck clock run out.
    if (auto p = shopping_ ? BotUpgrades::NextTap(e, bought_) : std::nullopt) {
        Tap(*p);
        cooldown_ = 30;  // the bubble's fade
        waiting_ = "buying an upgrade";
        return;
    }
    if (StepLab(e)) return;
    eng::Button* play = menu->StartGameButton.Get();
    if (!Usable(play)) return;
    if (auto p = ScreenOf(e, play->gameObject())) {
        Tap(*p);
        cooldown_ = 45;  // the fade into the kitchen
        waiting_ = "pressing play";
    }
}

void Autoplayer::StepKitchen(eng::Engine& e) {
    UiController* ui = UiController::Instance();
    LevelController* lc = LevelController::Instance();
    if (!ui || !lc) return;
    NoteBonusCustomers(e);
    // Read once per visit, at the first count above zero, because the count falls as customers
    // leave. The day number is taken at the same moment, before a win can move the stored level
    // on.
    if (customers_ == 0) {
        customers_ = lc->GetCountPlayer();
        day_ = Keys::CurrentLevelMax.Get() + 1;
    }
    // Handled before the test on the game state below, so the win panel is served whatever that
    // state is by then.
    if (ui->WinOpened()) {
        if (!wonThisVisit_) Progress(e, "won day " + std::to_string(day_));
        wonThisVisit_ = true;
        StepWin(e);
        return;
    }
    GameController* gc = GameController::Instance();
    if (!gc || gc->State != GameController::GameState::Game) return;
    if (StepTutorial(e)) return;

    // Progress: any line served or customer gone.
    int lines = 0;
    for (const auto& p : lc->Players)
        if (p)
            if (auto* lv = p->GetComponent<Level>()) lines += int(lv->TypeCurrent.size());
    // Each customer weighs 1000, so a customer leaving always shows beside the order lines: three
    // customers with five open lines give 3005, and two with four give 2004. Any change from the
    // last sum counts as progress.
    lines += 1000 * lc->GetCountPlayer();
    if (lines != openLines_) {
        if (openLines_ >= 0) Progress(e, "served on day " + std::to_string(day_));
        openLines_ = lines;
    }
    Serve(e);
}

bool Autoplayer::StepWin(eng::Engine& e) {
    UiController* ui = UiController::Instance();
    // Once the button was tapped nothing more is pressed. The multiplier assumed at the tap is
    // replaced by the one the game holds, so the day line shows what was really given.
    if (rewardTaken_) {
        if (claimed_) multiplier_ = ui->XMnogetel;
        waiting_ = "leaving the win panel";
        return false;
    }
    // This panel lies in the way while it blocks input, so it is closed first, and only when it
    // has faded in almost fully.
    eng::Panel* get = ui->ContainerGetInstrument.Get();
    if (get && get->blocksInput) {
        waiting_ = "closing the new-dispenser panel";
        if (get->alpha < 0.99f) return false;
        if (Usable(ui->GotItButton.Get()))
            if (auto p = ScreenOf(e, ui->GotItButton->gameObject())) {
                Tap(*p);
                Progress(e, "got the new dispenser");
                return true;
            }
        return false;
    }
    eng::Panel* win = ui->WinContainer.Get();
    if (!win || !win->blocksInput || !ui->SliderSequens.IsActive()) {
        waiting_ = "waiting for the multiplier slider";
        return false;
    }
    // Read before the tap, while the purse still belongs to this visit.
    collected_ = ui->Purse.Collected();
    // Every fourth level the bot leaves the multiplier behind.
    const bool noThanks = wins_ % 4 == 3;
    eng::Button* button = noThanks ? ui->NoThanksButton.Get() : ui->RewardButtonClaim.Get();
    if (!noThanks) {
        // Without a slider the value is 0.5, inside the window, so the bot claims at once instead
        // of waiting for ever.
        const float v = ui->SliderFinish ? ui->SliderFinish->value : 0.5f;
        if (v < kBestLow || v > kBestHigh) {
            waiting_ = "timing the multiplier";
            return false;
        }
    }
    if (!Usable(button)) return false;
    auto p = ScreenOf(e, button->gameObject());
    if (!p) return false;
    Tap(*p);
    rewardTaken_ = true;
    claimed_ = !noThanks;
    multiplier_ = noThanks ? 1 : 4;
    Progress(e, noThanks ? "took no-thanks" : "claimed the reward");
    return true;
}

// Built anew for each decision, as cells move and vanish between them. A cell counts as landed
// within 0.01 of its slot's centre; one still flying in or with its collider off is left out and
// shows up in a later call.
std::vector<Autoplayer::GridCell> Autoplayer::ReadGrid() const {
    std::vector<GridCell> out;
    GridCellController* grid = GridCellController::Instance();
    if (!grid) return out;
    for (const auto& slot : grid->GetAllCells()) {
        if (!slot) continue;
        CellScript* c = CellOn(slot.Get());
        // Only cells that have landed and can be picked up.
        if (!c || glm::length(c->transform().localPosition) > 0.01f || !ColliderOn(c->gameObject())) continue;
        out.push_back({c->gameObject(), c->GetType(), c->GetIndex(), false});
    }
    return out;
}

// Makes at most one gesture per call, in this order: tap a done item on the grill, drag an exact
// match to its target, and failing both, let Build work towards one. True means a gesture was
// queued.
bool Autoplayer::Serve(eng::Engine& e) {
    LevelController* lc = LevelController::Instance();
    if (lc->GetCountPlayer() <= 0) return false;
    eng::GameObject* customerObj = lc->GetCurrentCharaster();
    Level* customer = customerObj ? customerObj->GetComponent<Level>() : nullptr;
    if (!customer || !customer->IsOrderShown()) {
        waiting_ = "waiting for the next customer";
        return false;
    }
    if (!Settled(e, customerObj)) return false;

    // A done item on the grill is served by a tap.
    GrillCell* grill = GrillCell::Instance();
    CellScript* onGrill = grill ? CellOn(grill->gameObject()) : nullptr;
    if (onGrill && onGrill->GetGrillCellActive()) {
        if (auto p = ScreenOf(e, onGrill->gameObject())) {
            Tap(*p);
            return true;
        }
    }

    // The order of this list is the order of service: boards first, then the customer's lines from
    // the top. Board cells are their own targets, while plain lines go to the customer.
    std::vector<Need> needs;
    BonusCellController* board = BonusCellController::Instance();
    if (board && (board->BonusActive || board->SaltActive))
        for (const auto& bc : board->GetAllBonusCells())
            if (bc && bc->gameObject()->ActiveInHierarchy() && ColliderOn(bc->gameObject()) &&
                Settled(e, bc->gameObject()))
                needs.push_back({bc->GetType(), bc->GetIndex(), bc->gameObject()});
    const size_t lines = customer->TypeCurrent.size();
    bool grillNeeded = false;
    for (size_t i = 0; i < lines; ++i) {
        const TypeSell kind = customer->TypeCurrent[i];
        if (kind == TypeSell::Bonus) continue;  // comes off the bonus board
        const bool salted = i < customer->Selt.size() && customer->Selt[i];
        const bool grilled = i < customer->Grill.size() && customer->Grill[i];
        if (salted) continue;  // comes off the salt board
        if (grilled) {
            if (grillNeeded) continue;
            // Set before the grill is checked, so only the first grilled line is considered in a
            // call. If the grill is busy or not ready that line is left out, and the list may end
            // up empty.
            grillNeeded = true;
            if (!grill || onGrill || !ColliderOn(grill->gameObject()) || !Settled(e, grill->gameObject()))
                continue;
            needs.push_back({kind, customer->Index[i], grill->gameObject()});
            continue;
        }
        needs.push_back({kind, customer->Index[i], customerObj});
    }

    std::vector<GridCell> cells = ReadGrid();
    // Exact matches go straight to their target.
    for (const Need& n : needs)
        for (GridCell& c : cells)
            if (!c.reserved && c.kind == n.kind && c.grade == n.grade) {
                // The mark outlasts this loop only when a screen position is missing. The search
                // then moves on to the next need, and Build leaves the marked cell out of its
                // merges.
                c.reserved = true;
                auto a = ScreenOf(e, c.go), b = ScreenOf(e, n.target);
                if (!a || !b) break;
                Drag(*a, *b);
                waiting_.clear();
                return true;
            }
    if (needs.empty()) {
        waiting_ = onGrill ? "grilling" : "waiting for the boards";
        return false;
    }
    return Build(e, needs, cells);
}

// Tries, in turn, a merge towards a need, a merge that only frees a slot, and a new cell from a
// dispenser. Merging first keeps the grid from filling up and spends no energy.
bool Autoplayer::Build(eng::Engine& e, const std::vector<Need>& needs, std::vector<GridCell>& cells) {
    // Drags the first free cell of this kind and grade onto the second one. False if there are
    // fewer than two or either has no screen position.
    auto mergeTwo = [&](TypeSell kind, int grade) {
        GridCell* first = nullptr;
        for (GridCell& c : cells) {
            if (c.reserved || c.kind != kind || c.grade != grade) continue;
            if (!first) {
                first = &c;
                continue;
            }
            auto a = ScreenOf(e, first->go), b = ScreenOf(e, c.go);
            if (!a || !b) return false;
            Drag(*a, *b);
            return true;
        }
        return false;
    };
    // For a wanted grade 3 it looks for a pair of grade 2, then 1, then 0; two cells of one grade
    // make one of the next, so from grade 0 up it takes eight. A need is tried at all grades
    // before the next one gets its turn.
    for (const Need& n : needs) {
        // Climb from the highest pair below the wanted grade.
        for (int g = n.grade - 1; g >= 0; --g)
            if (mergeTwo(n.kind, g)) return true;
    }
    GridCellController* grid = GridCellController::Instance();
    // Not GetOpenCell: its pick draws on the game's random numbers, and looking must not change play.
    const bool full =
        !grid || std::none_of(grid->GetAllCells().begin(), grid->GetAllCells().end(),
                              [](const auto& s) { return s && !GridCellController::HoldsCell(s.Get()); });
    if (full) {
        // Make room with any pair that still merges.
        for (const GridCell& c : cells)
            if (!c.reserved && NextGradeExists(c.kind, c.grade) && mergeTwo(c.kind, c.grade)) return true;
        waiting_ = "the grid is full";
        return false;
    }
    // The first need whose dispenser can be pressed wins. If none can, waiting_ keeps the reason
    // given for the last one tried.
    for (const Need& n : needs)
        if (Dispense(e, n.kind)) return true;
    return false;
}

bool Autoplayer::Dispense(eng::Engine& e, TypeSell kind) {
    DopButtonController* dop = DopButtonController::Instance();
    if (!dop) return false;
    // The first button of the wanted kind decides: if it is locked or energy is out the call gives
    // up with that reason instead of looking further.
    for (const auto& ref : dop->DopButton) {
        SpawnCellButton* b = ref.Get();
        if (!b || b->Types != kind) continue;
        eng::Button* button = b->gameObject()->GetComponent<eng::Button>();
        if (!Usable(button)) {
            waiting_ = std::string("the ") + KindName(kind) + " dispenser is locked";
            return false;
        }
        if (Keys::Energy.Get() <= 0) {
            waiting_ = "waiting for energy";
            return false;
        }
        auto p = ScreenOf(e, b->gameObject());
        if (!p) return false;
        Tap(*p);
        waiting_.clear();
        return true;
    }
    waiting_ = std::string("no dispenser for ") + KindName(kind);
    return false;
}
