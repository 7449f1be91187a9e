/*
 * Plays the lab for the bot and logs the bonus customers of the kitchen. StepLab takes at most one
 * action per call and picks it from the panels and flags it finds, so the order of its tests is
 * their precedence: mini-game, swipe, finished dish, timer, new dish, exit. It returns true while
 * the lab holds the bot and false when the caller may go on. Both methods tie their memory to
 * sceneMark_, so a newly loaded scene starts them afresh.
 */
#include <algorithm>
#include <ostream>
#include <string>

#include "app/Autoplayer.h"
#include "core/DataController.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Panel.h"
#include "engine/util/Log.h"
#include "hub/StartMenuUiController.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/UiController.h"
#include "lab/AlchimyController.h"
#include "lab/MiniGameController.h"

namespace {

bool Ready(const eng::Button* b) {
    return b && b->gameObject()->ActiveInHierarchy() && b->IsInteractableInHierarchy() &&
           eng::Panel::BlocksInputInHierarchy(b->gameObject());
}

bool Shown(const eng::Panel* p) {
    return p && p->blocksInput && p->alpha > 0.99f;
}

// Falls back to the bare number when the data is not there, so a log line can still be written.
std::string DishName(int dish) {
    DataController* dc = DataController::Instance();
    return dc && dc->GetData() ? dc->GetData()->GetCellName(TypeSell::Bonus, dish) : std::to_string(dish);
}

}  // namespace

bool Autoplayer::StepLab(eng::Engine& e) {
    // An empty mark does not count as done, even when sceneMark_ is empty too.
    if (labDoneMark_ && labDoneMark_ == sceneMark_) return false;
    auto* menu = e.FindObjectOfType<StartMenuUiController>();
    AlchimyController* lab = AlchimyController::Instance();
    MiniGameController* mg = MiniGameController::Instance();
    if (!menu || !lab || !mg) {
        labDoneMark_ = sceneMark_;
        return false;
    }
    // The button must not be null. Without a screen point nothing is touched, the status stays as
    // it was and false comes back.
    auto tap = [&](eng::Button* b, const std::string& what) {
        auto p = ScreenOf(e, b->gameObject());
        if (!p) return false;
        Tap(*p);
        Progress(e, what);
        waiting_.clear();
        return true;
    };

    if (!Shown(menu->LabContainer.Get())) {
        eng::Button* create = lab->StartMiniGameButton.Get();
        // The lab panel is not shown yet here, so the button's own flags are read; Ready would
        // also ask the panels above it. ActiveDish at 1 is reason enough to go in, even when no
        // new dish can be created.
        const bool worth =
            !lab->Finished() &&
            (lab->ActiveDish == 1 || (create && create->interactable && create->gameObject()->ActiveSelf()));
        eng::Button* labButton = menu->LabButton.Get();
        if (!worth || !labButton || !labButton->interactable) {
            labDoneMark_ = sceneMark_;
            return false;
        }
        // Another panel over the menu (the welcome-back earnings): wait for it to go.
        if (!Ready(labButton)) {
            // Returns false without setting labDoneMark_, so the caller is free to deal with the
            // other panel and the lab is tried again on a later call.
            waiting_ = "the lab button under another panel";
            return false;
        }
        tap(labButton, "opened the lab");
        cooldown_ = 60;  // the fade into the lab
        return true;
    }

    // The mini-game: tap the ingredient the next slot asks for once the cells have landed.
    if (eng::Panel* game = mg->CurrentContainer.Get(); game && game->alpha > 0.5f) {
        waiting_ = "the lab's mini-game";
        if (mg->WinGame) return true;
        // Ingredients still in flight count as placed, or the bot would tap a second one for the
        // same slot. With CountWin 2 and one in flight the next slot is index 3. An index past the
        // end means there is nothing left to tap, so it waits.
        const size_t slot = size_t(mg->CountWin + mg->InFlight());
        if (slot >= mg->StartObject.size() || !mg->StartObject[slot]) return true;
        const CellMinigame* want = mg->StartObject[slot].Get();
        for (auto& go : mg->AllObject) {
            const CellMinigame* c = go ? go->GetComponent<CellMinigame>() : nullptr;
            if (!c || c->GetType() != want->GetType() || c->GetIndex() != want->GetIndex()) continue;
            // Settled compares with the previous look, so a matching cell is tapped on a second
            // look at the earliest. While it moves the bot waits for it and does not try another
            // match.
            if (!Settled(e, go.Get())) return true;
            if (auto p = ScreenOf(e, go.Get())) {
                Tap(*p);
                Progress(e, "found an ingredient in the lab");
            }
            return true;
        }
        return true;
    }
    if (lab->SwipeActive) {
        waiting_ = "the swipe over the pot";
        eng::Panel* v = lab->Vinirka.Get();
        if (!v || v->alpha < 0.99f) return true;
        // The stroke is given in canvas units, 700 of them along y at a fixed x, and converted, so
        // it covers the same part of the canvas at any screen size.
        const glm::vec2 from = eng::Canvas::CanvasToScreen({540.0f, 650.0f}, e.ScreenSize());
        const glm::vec2 to = eng::Canvas::CanvasToScreen({540.0f, 1350.0f}, e.ScreenSize());
        Drag(from, to);
        Progress(e, "swiped the lid off");
        return true;
    }
    if (Ready(lab->FinishNextButton.Get()) && Shown(lab->FinishContainer.Get())) {
        const int dish = lab->CurrentLevelAchimy;
        if (tap(lab->FinishNextButton.Get(), "took a lab dish"))
            eng::Log::Debug("lab: took " + DishName(dish) + " (AlchimyOpen " + std::to_string(dish + 1) +
                            ")");
        cooldown_ = 70;  // the new pot slides in
        return true;
    }
    if (Shown(lab->TimerContainer.Get())) {
        // Diamonds are spent only when the purse holds three times the cost: at a cost of 5 it
        // takes 15, which leaves 10. Otherwise the bot waits for the other button to become ready.
        const bool pay = Keys::Diamon.Get() >= 3 * lab->DiamondCost;
        eng::Button* b = pay ? lab->OpenDiamondButton.Get() : lab->OpenNowButton.Get();
        if (Ready(b) && tap(b, "opened the pot"))
            eng::Log::Debug(std::string("lab: opened the pot ") + (pay ? "for diamonds" : "for free"));
        cooldown_ = 25;
        return true;
    }
    eng::Button* create = lab->StartMiniGameButton.Get();
    if (Shown(lab->StartContainer.Get()) && Ready(create)) {
        if (tap(create, "created a lab dish"))
            eng::Log::Debug("lab: creating " + DishName(lab->CurrentLevelAchimy));
        return true;
    }
    // Nothing more to do here (requirements unmet, or every dish opened): back to the menu.
    if (lab->CurrentOpenContainer && !Shown(lab->CurrentOpenContainer.Get()) && !lab->Finished()) {
        waiting_ = "the lab's panels";
        return true;
    }
    if (Ready(menu->ExitButton.Get())) {
        tap(menu->ExitButton.Get(), "left the lab");
        // Set only after the exit button was ready; until then the calls keep returning true and
        // try again. From here on StepLab returns false for the rest of this hub visit.
        labDoneMark_ = sceneMark_;
        cooldown_ = 45;
    }
    return true;
}

void Autoplayer::NoteBonusCustomers(eng::Engine& e) {
    (void)e;
    if (!bonusMark_ || bonusMark_ != sceneMark_) {
        bonusMark_ = sceneMark_;
        bonusSeen_.clear();
        bonusLogged_ = false;
    }
    LevelController* lc = LevelController::Instance();
    UiController* ui = UiController::Instance();
    if (!lc || !ui) return;
    for (const auto& p : lc->Players) {
        const Level* l = p ? p->GetComponent<Level>() : nullptr;
        // A customer with an empty Index is skipped for now and looked at again on the next call.
        // The dish is noted at first sight and not updated afterwards.
        if (!l || !l->BonusCharaster || l->Index.empty()) continue;
        const bool known = std::any_of(bonusSeen_.begin(), bonusSeen_.end(),
                                       [&](const auto& s) { return s.first.Get() == p.Get(); });
        if (!known) bonusSeen_.push_back({p, l->Index[0]});
    }
    // The win panel can stay up for many calls, so the flag keeps the log to one round per visit.
    // Everyone noted counts as served, since the day is won. bonusServed_ is not reset between
    // visits and gives the total for the whole run.
    if (ui->WinOpened() && !bonusLogged_) {
        bonusLogged_ = true;
        for (const auto& s : bonusSeen_) {
            ++bonusServed_;
            // The bot's stdout is one line per level; notes like this one go to the log.
            eng::Log::Debug("day " + std::to_string(Keys::CurrentLevelMax.Get() + 1) +
                            ": bonus customer served (" + DishName(s.second) + "), " +
                            std::to_string(bonusServed_) + " so far");
        }
    }
}
