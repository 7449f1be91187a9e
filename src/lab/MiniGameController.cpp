/*
 * Runs one round from setup to the pot: ActiveMiniGame builds slots and cells, Timer gathers the
 * cells and adds decoys, and OnFrame passes taps to Tap until Matched fills the last slot and
 * FinishAnimation closes the panel. AllObject holds the cells still in play and StartObject the
 * slots in recipe order. CountWin plus inFlight_ is the slot the next tap must match. WinGame
 * doubles as the input lock, being true during setup and again after the win.
 */
#include "lab/MiniGameController.h"

#include <algorithm>
#include <string>

#include "core/DataController.h"
#include "core/GameSfx.h"
#include "core/HubHooks.h"
#include "core/StoredKeys.h"
#include "economy/JsonController.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/GridLayout.h"
#include "engine/input/RectTransform.h"
#include "engine/input/UiEventSystem.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "lab/AlchimyController.h"

namespace {

void SetLayout(const eng::Ref<eng::GameObject>& grid, bool on) {
    if (eng::GameObject* g = grid.Get())
        if (auto* l = g->GetComponent<eng::GridLayout>()) l->SetEnabled(on);
}

// A missing object or rect gives the canvas origin, so callers can pass unchecked references.
glm::vec2 CanvasOf(const eng::GameObject* go) {
    const auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
    return rt ? rt->CanvasPosition() : glm::vec2(0.0f);
}

CellMinigame* CellOf(const eng::Ref<eng::GameObject>& go) {
    return go ? go->GetComponent<CellMinigame>() : nullptr;
}

// Scripts find a cell by what it shows: MiniGameCell{kind}_{grade}.
std::string CellName(TypeSell type, int index) {
    return "MiniGameCell" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(index);
}

// Kind and index together identify an ingredient; two records that agree on both count as
// duplicates.
bool Same(const CellItemWorkSpace& r, TypeSell type, int index) {
    return r.Types == type && r.Index == index;
}

}  // namespace

// Can be called again mid-round: it destroys what the two lists still hold and resets the counters
// before spawning, so nothing of the old round is matched against the new recipe.
void MiniGameController::ActiveMiniGame(const ScriptebleObjectAlchimyLevel& InfoLevel) {
    if (eng::Panel* p = gameObject()->GetComponent<eng::Panel>()) {
        p->alpha = 1.0f;
        p->blocksInput = true;
    }
    if (eng::Image* down = DownImageCell.Get()) {
        down->color = eng::Rgba(255, 255, 255, 0);
        eng::tw::Fade(down, 1.0f, 0.3f);
    }
    for (auto& go : AllObject)
        if (go) eng::Destroy(go.Get());
    for (auto& slot : StartObject)
        if (slot) eng::Destroy(slot->gameObject());
    for (const auto& grid : {GridMiniGame, GridMiniGameBack})
        if (eng::GameObject* g = grid.Get()) g->SetActive(true);
    // Timer switches both layouts off, so a new round has to switch them on again for its cells to
    // be lined up.
    SetLayout(GridMiniGame, true);
    SetLayout(GridMiniGameBack, true);
    AllObject.clear();
    StartObject.clear();
    AllDataCell.clear();
    CountWin = 0;
    inFlight_ = 0;
    // Makes a scatter that is still waiting from the previous round out of date.
    ++scatterGen_;
    WinGame = true;
    // Must come before Timer starts below, or it would stop the new round's routine as well.
    StopAllRoutines();

    for (const LevelAlchimy& line : InfoLevel.GetLevel()) {
        if (!CellAlchimy) break;
        eng::GameObject* slotObj = CellAlchimy.Spawn(GridMiniGameBack.Get());
        slotObj->name = "MiniGameSlot" + std::to_string(StartObject.size());
        if (CellMinigame* slot = slotObj->GetComponent<CellMinigame>()) {
            StartObject.push_back(slot);
            slot->SetInfo(line);
            // A slot begins as a faint picture of its ingredient; Matched raises it to full alpha
            // when the right cell lands.
            slot->SetImageAlpha(0.3f);
            // OnFrame ignores cells whose collider is off, which keeps the slots themselves from
            // being tapped.
            slot->SetCollider(false);
        }
        eng::GameObject* cellObj = CellAlchimy.Spawn(GridMiniGame.Get());
        AllObject.push_back(cellObj);
        cellObj->name = CellName(line.TypeCellAlchimy, line.Index);
        if (CellMinigame* cell = cellObj->GetComponent<CellMinigame>()) cell->SetInfo(line);
    }
    StartRoutine(Timer());
}

// Paces the opening: the grids place everything, the cells gather for half a second, then decoys
// join the pile and all scatter. Input opens only at the very end.
eng::Routine MiniGameController::Timer() {
    co_await eng::Wait(0.01);
    // The grid has placed the cells by now; from here MoveTo positions them, and an active layout
    // could pull them back.
    SetLayout(GridMiniGame, false);
    co_await eng::Wait(0.5);
    MoveCenterPos();
    // Switched off before the slots are hidden below, so that the ones shown later reappear in
    // their own places instead of closing up.
    SetLayout(GridMiniGameBack, false);
    co_await eng::Wait(0.5);
    for (auto& slot : StartObject)
        if (slot) slot->gameObject()->SetActive(false);
    if (CountWin < int(StartObject.size()))
        if (CellMinigame* sought = StartObject[size_t(CountWin)].Get()) {
            sought->gameObject()->SetActive(true);
            sought->OpenOrNoOutline(true);
        }
    if (eng::ParticleEffect* fx = Effect.Get()) fx->Play();
    GameSfx::Play(GameSfx::Whoosh);
    SpawnNewCell();
    WinGame = false;
}

void MiniGameController::MoveCenterPos() {
    const glm::vec2 centre = CanvasOf(CenterPos.Get());
    for (auto& go : AllObject)
        if (CellMinigame* c = CellOf(go)) c->MoveTo(centre, 0.5f);
}

// Fills AllDataCell with possible decoys, first from the save and then from the catalog, and
// spawns as many as the scatter positions allow. It runs after the gather, while AllObject still
// holds only the recipe's cells.
void MiniGameController::SpawnNewCell() {
    if (JsonController* json = JsonController::Instance())
        for (const auto& r : json->DataInfo.InfoWorkSpace)
            if (r) AllDataCell.push_back(*r);
    std::vector<std::pair<TypeSell, int>> required;
    for (auto& go : AllObject)
        if (CellMinigame* c = CellOf(go)) {
            required.emplace_back(c->GetType(), c->GetIndex());
            auto it = std::find_if(AllDataCell.begin(), AllDataCell.end(), [&](const CellItemWorkSpace& r) {
                return Same(r, c->GetType(), c->GetIndex());
            });
            if (it != AllDataCell.end()) AllDataCell.erase(it);
        }
    // A hand-edited save may repeat a record: no decoy may equal a required
    // ingredient or another decoy, whatever the file holds.
    auto isRequired = [&](TypeSell t, int i) {
        return std::any_of(required.begin(), required.end(),
                           [&](const auto& q) { return q.first == t && q.second == i; });
    };
    std::vector<CellItemWorkSpace> unique;
    for (const CellItemWorkSpace& r : AllDataCell)
        if (IsIngredient(r.Types) && !isRequired(r.Types, r.Index) &&
            std::none_of(unique.begin(), unique.end(),
                         [&](const CellItemWorkSpace& u) { return Same(u, r.Types, r.Index); }))
            unique.push_back(r);
    AllDataCell = std::move(unique);

    // With 12 positions, for example, 8 decoys are wanted; if the save has 3 spare ingredients, up
    // to 5 come from the catalog. At 4 positions or fewer no decoy is spawned.
    const int decoys = int(RandomPos.size()) - kRequiredPositions;
    // Too few spare ingredients in the save: the rest come from the catalog's
    // other ingredients, so every scatter position still gets a cell.
    CatalogDecoys = 0;
    if (decoys > int(AllDataCell.size()))
        if (DataController* dc = DataController::Instance(); dc && dc->GetData()) {
            std::vector<CellItemWorkSpace> extra;
            for (const auto& row : dc->GetData()->GetAllInfo()) {
                if (!IsIngredient(row._typeCell)) continue;
                // The icon's place in the row serves as the ingredient's index, so a row with
                // three icons offers 0, 1 and 2.
                for (int g = 0; g < int(row.Icons.size()); ++g) {
                    const bool taken =
                        isRequired(row._typeCell, g) ||
                        std::any_of(AllDataCell.begin(), AllDataCell.end(),
                                    [&](const CellItemWorkSpace& u) { return Same(u, row._typeCell, g); }) ||
                        std::any_of(extra.begin(), extra.end(),
                                    [&](const CellItemWorkSpace& u) { return Same(u, row._typeCell, g); });
                    if (taken) continue;
                    CellItemWorkSpace r;
                    r.Types = row._typeCell;
                    r.Index = g;
                    extra.push_back(r);
                }
            }
            // Shuffled before the cut below, otherwise the first catalog rows would supply the
            // decoys every time.
            eng::Rng().Shuffle(extra);
            const int missing = decoys - int(AllDataCell.size());
            for (int i = 0; i < missing && i < int(extra.size()); ++i) {
                AllDataCell.push_back(extra[size_t(i)]);
                ++CatalogDecoys;
            }
            eng::Log::Debug("Mini-game: " + std::to_string(CatalogDecoys) + " decoys from the catalog");
        }

    // Decoys start where the gathered recipe cells lie, so that the scatter does not reveal which
    // cells are the right ones.
    const glm::vec2 pile = AllObject.empty() ? CanvasOf(CenterPos.Get()) : CanvasOf(AllObject.front().Get());
    for (int i = 0; i < decoys && !AllDataCell.empty() && CellAlchimy; ++i) {
        const int pick = eng::Rng().Range(0, int(AllDataCell.size()));
        const CellItemWorkSpace r = AllDataCell[size_t(pick)];
        eng::GameObject* go = CellAlchimy.Spawn(GridMiniGame.Get());
        if (CellMinigame* c = go->GetComponent<CellMinigame>()) {
            if (auto* rt = go->GetComponent<eng::RectTransform>()) rt->SetCanvasPosition(pile);
            c->SetInfoDopCell(r.Index, r.Types);
        }
        go->name = CellName(r.Types, r.Index);
        AllObject.push_back(go);
        // Removing the picked record keeps the same decoy from being spawned twice.
        AllDataCell.erase(AllDataCell.begin() + pick);
    }
    eng::Rng().Shuffle(AllObject);
    StartRoutine(MoveRandomPos(0.0f));
}

// Waits, then sends each cell in play to a random position of its own. Each call takes a new
// generation number, so when two right taps land close together the earlier wait ends without
// moving anything and only the later one scatters.
eng::Routine MiniGameController::MoveRandomPos(float Timer) {
    const int gen = ++scatterGen_;
    co_await eng::Wait(Timer);
    if (gen != scatterGen_) co_return;
    // Works on a copy that shrinks with each pick: no position is used twice and RandomPos stays
    // whole for the next scatter. Cells left over once it is empty stay where they are.
    std::vector<eng::Ref<eng::GameObject>> free = RandomPos;
    for (auto& go : AllObject) {
        CellMinigame* c = CellOf(go);
        if (!c || free.empty()) continue;
        const int pick = eng::Rng().Range(0, int(free.size()));
        go->transform.localScale = glm::vec3(0.8f);
        c->MoveTo(CanvasOf(free[size_t(pick)].Get()), 0.5f);
        free.erase(free.begin() + pick);
    }
}

void MiniGameController::OnFrame() {
    if (WinGame) return;
    eng::Engine& e = eng::CurrentEngine();
    if (!e.GetInput().PointerDown()) return;
    const glm::vec2 p = eng::Canvas::ScreenToCanvas(e.GetInput().PointerPosition(), e.ScreenSize());
    eng::Component* hit = eng::UiEventSystem::RaycastAt(e, p);
    if (!hit) return;
    // The ray may hit a child graphic of the cell, so the search goes up through the parents.
    CellMinigame* cell = hit->gameObject()->GetComponentInParent<CellMinigame>();
    if (!cell || !cell->ColliderOn()) return;
    Tap(cell);
}

void MiniGameController::Tap(CellMinigame* cell) {
    // Cells in flight already own their slots. With one placed and one flying, this tap is
    // compared with slot 2, so the player need not wait for the landing.
    const int slot = CountWin + inFlight_;
    if (slot >= int(StartObject.size())) return;
    // Only the scattered cells count: a cell already flying to its slot has left the list.
    auto it = std::find_if(AllObject.begin(), AllObject.end(), [&](const eng::Ref<eng::GameObject>& go) {
        return go.Get() == cell->gameObject();
    });
    if (it == AllObject.end()) return;
    CellMinigame* sought = StartObject[size_t(slot)].Get();
    if (!sought) return;
    if (cell->GetType() != sought->GetType() || cell->GetIndex() != sought->GetIndex()) {
        cell->Refuse();
        GameSfx::Play(GameSfx::Error);
        return;
    }
    // Out of the list, the cell is no longer moved by MoveCenterPos or MoveRandomPos, which would
    // otherwise pull it away from its flight.
    AllObject.erase(it);
    cell->SetCollider(false);
    // A script's next tap by name finds a copy still in play.
    cell->gameObject()->name = "MiniGameCellPlaced";
    ++inFlight_;
    GameSfx::Play(GameSfx::Pop);
    // The callbacks hold a Ref and not the raw pointer, because a new round may destroy the cell
    // before the tweens end.
    eng::Ref<CellMinigame> self = cell;
    cell->MoveTo(sought->CanvasPosition(), 0.5f).OnComplete([this, self, slot] {
        if (CellMinigame* c = self.Get()) Matched(c, slot);
    });
    // Undoes the 0.8 scale of the scatter during the flight, then hides the cell, since the slot
    // now shows the ingredient at full alpha.
    eng::tw::Scale(cell->gameObject(), glm::vec3(1.0f), 0.5f).OnComplete([self] {
        if (CellMinigame* c = self.Get())
            if (eng::Panel* p = c->gameObject()->GetComponent<eng::Panel>()) p->alpha = 0.0f;
    });
}

// Called on landing. One count goes down and the other up, so their sum, the slot the next tap is
// checked against, does not change here.
void MiniGameController::Matched(CellMinigame* cell, int slot) {
    (void)cell;
    --inFlight_;
    if (CellMinigame* s = StartObject[size_t(slot)].Get()) {
        s->OpenOrNoOutline(false);
        s->gameObject()->SetActive(true);
        s->SetImageAlpha(1.0f);
        eng::tw::PunchScale(s->gameObject(), glm::vec3(0.2f), 0.3f);
    }
    ++CountWin;
    CheckGame();
    // With two cells in flight, the first landing gives 1 + 1 = 2, so slot 2 is outlined and not
    // slot 1, which is already taken. After the last match this equals the slot count and nothing
    // is outlined.
    const int next = CountWin + inFlight_;
    if (next < int(StartObject.size()))
        if (CellMinigame* s = StartObject[size_t(next)].Get()) {
            s->gameObject()->SetActive(true);
            s->OpenOrNoOutline(true);
        }
    MoveCenterPos();
    // The half second matches the gather started just above, so the cells reach the centre before
    // they spread again.
    StartRoutine(MoveRandomPos(0.5f));
}

// Counts landed cells only, so the win waits for the last flight to end. Setting WinGame closes
// input before the final animation.
void MiniGameController::CheckGame() {
    if (CountWin != int(StartObject.size())) return;
    WinGame = true;
    SetLayout(GridMiniGameBack, false);
    eng::Log::Debug("Win");
    StartRoutine(FinishAnimation());
}

// Lifts the cap, drops the slots into the pot, then lowers the cap, half a second each. Without a
// cap a delay of the same length stands in for the last step, so the panel still closes.
eng::Routine MiniGameController::FinishAnimation() {
    GameSfx::Play(GameSfx::Win);
    eng::Ref<AlchimyController> lab = AlchimyController::Instance();
    eng::GameObject* cap = lab ? lab->GetCap() : nullptr;
    if (cap) eng::tw::LocalMoveY(cap, 0.6f, 0.5f);
    co_await eng::Wait(0.5);
    const glm::vec2 mouth = CanvasOf(LastPos.Get());
    for (auto& slot : StartObject)
        if (slot) slot->MoveLastPos(mouth, IntoPotScale);
    co_await eng::Wait(0.5);
    eng::Ref<eng::Panel> container = CurrentContainer;
    // Captures the container by Ref and not through this, so the callback does not depend on
    // CurrentContainer staying the same.
    auto close = [container] {
        Keys::ActiveDish.Set(1);
        HubHooks::Lab.Get().RefreshLab();
        if (eng::Panel* p = container.Get()) {
            p->alpha = 0.0f;
            p->blocksInput = false;
        }
    };
    // Fetched again after the waits, because the raw pointer from before them may no longer be
    // valid.
    cap = lab ? lab->GetCap() : nullptr;
    if (cap)
        eng::tw::LocalMoveY(cap, 0.15f, 0.5f).OnComplete(close);
    else
        eng::tw::Delay(gameObject(), 0.5f, close);
}
