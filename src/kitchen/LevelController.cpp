/*
 * Builds a level from its definition and drives the customer queue, whose front entry is the one
 * being served. SpawnLevel fills Players in order and StartGame opens the first order. After that,
 * NextPlayer removes the front customer when the tray is done, and TimerNextPlayer moves the rest
 * up once that customer has walked off. Keeping these two apart leaves time for the exit walk.
 */
#include "kitchen/LevelController.h"

#include <algorithm>

#include "analytics/LevelEvents.h"
#include "core/DataController.h"
#include "core/StaticInfo.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "kitchen/CellScript.h"
#include "kitchen/GridCellController.h"
#include "kitchen/Level.h"

namespace {}  // namespace

eng::GameObject* LevelController::GetCurrentCharaster() const {
    return Players.empty() ? nullptr : Players.front().Get();
}

eng::GameObject* LevelController::CurrentCustomer() const {
    return GetCurrentCharaster();
}

bool LevelController::ServeCurrent(TypeSell type, int grade, bool salted, bool grilled) {
    eng::GameObject* go = GetCurrentCharaster();
    Level* customer = go ? go->GetComponent<Level>() : nullptr;
    if (!customer) return false;
    // The result says that a customer received the item, not that it matched a line.
    customer->Spawn(type, grade, salted, grilled);
    return true;
}

bool LevelController::CurrentWantsGrilled() const {
    eng::GameObject* go = GetCurrentCharaster();
    const Level* customer = go ? go->GetComponent<Level>() : nullptr;
    if (!customer) return false;
    const auto& grill = customer->GetGrill();
    // Served lines are erased from this list, so the answer turns false after the last grilled
    // one.
    return std::find(grill.begin(), grill.end(), true) != grill.end();
}

void LevelController::OnSetup() {
    LevelEvents::LevelStart(Keys::CurrentLevelMax.Get() + 1);
    SpawnLevel();
}

void LevelController::SpawnLevel() {
    if (Levels.empty()) return;
    // With five levels, a stored 5 gives 0, and -1 gives 4.
    const int count = static_cast<int>(Levels.size());
    // The stored value may be one past the end after the last level; wrap it.
    CurrentLevel = ((Keys::CurrentLevel.Get() % count) + count) % count;
    CurrentLevelObj = Levels[static_cast<size_t>(CurrentLevel)];
    ScriptebleObjectLevel& def = *CurrentLevelObj;

    // Copied before a bonus order can overwrite an entry, and put back at the end of this method.
    StartInfoCurrentLevel = def.GetInfo();

    // Only dishes that exist can be ordered, whatever the store says.
    int alchimy = Keys::AlchimyOpen.Get();
    if (DataController* dc = DataController::Instance())
        alchimy = std::min(alchimy, int(dc->GetAlchimyLevels().size()));
    // Bonus orders come on odd zero-based levels only, and need an unlocked dish and at least one
    // customer to replace.
    if (CurrentLevel % 2 == 1 && alchimy >= 1 && def.GetCountCurrentLevel() > 0) {
        eng::Log::Debug("BonusLevel");
        const int dish = eng::Rng().Range(0, alchimy);
        const int k = eng::Rng().Range(0, def.GetCountCurrentLevel());
        def.GetInfo()[static_cast<size_t>(k)].SetBonusCharaster(TypeSell::Bonus, dish);
    }

    Players.clear();
    for (int j = 0; j < def.GetCountCurrentLevel() && !ObjectPlayer.empty(); ++j) {
        const eng::Template& tpl =
            ObjectPlayer[static_cast<size_t>(eng::Rng().Range(0, int(ObjectPlayer.size())))];
        eng::GameObject* copy = tpl.Spawn(gameObject());
        if (!copy) continue;
        if (j < int(Points.size()) && Points[size_t(j)]) {
            copy->transform.SetPosition(Points[size_t(j)]->transform.Position());
            copy->transform.SetEulerAngles(Points[size_t(j)]->transform.EulerAngles());
        }
        Players.emplace_back(copy);
        BonusCharaster = def.GetCharasterInfo(j);
        Level* level = copy->GetComponent<Level>();
        if (level) level->SetInfo(BonusCharaster);
        // Null if the first copy could not be made; StartGame then does nothing.
        if (j == 0) FirstCharaster = level;
    }

    const InfoBonusCell start = def.GetInfoBonus();
    // Stops at the shorter of the two lists, or as soon as the grid has no open cell.
    for (size_t i = 0; i < start.Index.size() && i < start._typeCell.size(); ++i) {
        GridCellController* grid = GridCellController::Instance();
        eng::GameObject* slot = grid ? grid->GetOpenCell() : nullptr;
        if (!slot || !CellPrefabs) break;
        eng::GameObject* cell = CellPrefabs.Spawn(slot);
        cell->transform.localPosition = glm::vec3(0.0f);
        if (auto* script = cell->GetComponent<CellScript>())
            script->SetInfoCell(start._typeCell[i], start.Index[i]);
    }

    // The definition is a shared asset: the next play starts from the orders as made.
    def.SetStartInfo(StartInfoCurrentLevel);
}

// The first customer is placed without walking, so its order has to be opened here; later ones
// open theirs at the end of MovePoint.
void LevelController::StartGame() {
    if (FirstCharaster) FirstCharaster->ActiveGrid();
}

void LevelController::NextPlayer() {
    if (Players.empty()) return;
    // The farewell comes before the erase, as the front entry is the next customer afterwards.
    if (eng::GameObject* current = Players.front().Get())
        if (Level* level = current->GetComponent<Level>()) level->ActiveFinishAnim();
    Players.erase(Players.begin());
}

void LevelController::TimerNextPlayer() {
    if (Players.empty()) {
        LevelWon = true;
        KitchenHooks::Screen.Get().OpenWinContainer();
        return;
    }
    for (size_t i = 0; i < Players.size(); ++i) {
        eng::GameObject* customer = Players[i].Get();
        if (!customer || i >= Points.size()) continue;
        // The place in the list is the place in line: after one leaves, former entry 1 walks to
        // point 0. Customers beyond the last point stay put.
        if (Level* level = customer->GetComponent<Level>()) level->MovePoint(Points[i].Get(), int(i));
    }
}

void LevelController::NextLevel() {
    // Reported before the counter rises, so the number equals the one sent at level start.
    LevelEvents::LevelComplete(Keys::CurrentLevelMax.Get() + 1, Keys::Money.Get(), Keys::Diamon.Get());
    CurrentLevel = CurrentLevel + 1;
    // Stored unwrapped; SpawnLevel wraps it on the next load, while CurrentLevelMax keeps
    // counting.
    Keys::CurrentLevel.Set(CurrentLevel);
    Keys::CurrentLevelMax.Set(Keys::CurrentLevelMax.Get() + 1);
}
