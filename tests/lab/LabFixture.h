#pragma once
// The hub on day 15 with the lab open, driven through the pointer, over a
// manual clock and a fixed local time.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "core/DataController.h"
#include "core/StoredKeys.h"
#include "economy/JsonController.h"
#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"
#include "engine/storage/DateTime.h"
#include "lab/AlchimyController.h"
#include "lab/MiniGameController.h"
#include "support/TestGame.h"

inline const eng::DateTime kLabNow = *eng::DateTime::FromParts(2025, 3, 14, 9, 30, 0);

struct LabGame : TestGame {
    using Levels = std::map<std::pair<TypeSell, int>, int>;

    // keep: the data directory outlives this run (a restart follows).
    explicit LabGame(bool keep = false) : TestGame(1, keep) { eng::DateTime::SetNowOverride(kLabNow); }
    LabGame(std::filesystem::path dir, std::uint64_t seed) : TestGame(std::move(dir), seed) {}
    // The scene's teardown still saves at the test's time.
    ~LabGame() {
        context.reset();
        engine = nullptr;
        eng::DateTime::SetNowOverride(std::nullopt);
    }

    AlchimyController* Lab() { return AlchimyController::Instance(); }
    MiniGameController* Mini() { return MiniGameController::Instance(); }
    const ScriptebleObjectAlchimyLevel& Recipe(int i) { return GameContent::Get().AlchimyLevels[size_t(i)]; }

    // Mastery levels as a player's claims leave them: the records change and the file is written.
    void SetMastery(const Levels& levels) {
        JsonController* json = JsonController::Instance();
        ASSERT_NE(json, nullptr);
        for (const auto& [item, level] : levels)
            if (CellItemWorkSpace* r = json->DataInfo.FindRecord(item.first, item.second)) r->Level = level;
        json->SaveField();
    }
    // Every line of recipe i at its required level, plus `delta`.
    Levels MeetRecipe(int i, int delta = 0) {
        Levels out;
        for (const LevelAlchimy& l : Recipe(i).GetLevel())
            out[{l.TypeCellAlchimy, l.Index}] = l.Level + delta;
        return out;
    }

    // The hub on day 15, with the given mastery levels saved before it starts.
    void StartHub(const Levels& levels = {}) {
        Keys::CurrentLevelMax.Set(14);
        LoadScene(GameScenes::kHub);
        if (!levels.empty()) {
            SetMastery(levels);
            LoadScene(GameScenes::kHub);
        }
    }
    void OpenLab() {
        Run(0.6);
        ASSERT_TRUE(TapObject("LabButton"));
        Run(1.2);
    }

    glm::vec2 ScreenOfCell(const eng::GameObject* go) {
        const auto* rt = go->GetComponent<eng::RectTransform>();
        return CanvasToScreen(rt->CanvasRect().Center());
    }
    // The scattered cell holding the ingredient the next free slot asks for.
    eng::GameObject* SoughtCell() {
        MiniGameController* m = Mini();
        const size_t slot = size_t(m->CountWin + m->InFlight());
        if (slot >= m->StartObject.size()) return nullptr;
        const CellMinigame* want = m->StartObject[slot].Get();
        for (auto& go : m->AllObject)
            if (const auto* c = go->GetComponent<CellMinigame>())
                if (c->GetType() == want->GetType() && c->GetIndex() == want->GetIndex()) return go.Get();
        return nullptr;
    }
    eng::GameObject* DecoyCell() {
        MiniGameController* m = Mini();
        for (auto& go : m->AllObject) {
            const auto* c = go->GetComponent<CellMinigame>();
            bool required = false;
            for (auto& s : m->StartObject)
                required |= s->GetType() == c->GetType() && s->GetIndex() == c->GetIndex();
            if (!required) return go.Get();
        }
        return nullptr;
    }
    void TapCell(const eng::GameObject* go) { Tap(ScreenOfCell(go)); }

    // Create Dish, the opening, then the four right taps; ends with the lid closed.
    void WinMiniGame() {
        ASSERT_TRUE(TapObject("StartMiniGameButton"));
        Run(1.7);
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* cell = SoughtCell();
            ASSERT_NE(cell, nullptr);
            TapCell(cell);
            Run(1.1);
        }
        Run(1.8);
    }
    // A pointer drag from a canvas point by a canvas offset, held down all the way.
    void Swipe(glm::vec2 from, glm::vec2 by) { Drag(CanvasToScreen(from), CanvasToScreen(from + by), 16); }
};
