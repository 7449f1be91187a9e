#pragma once
// A stored game written to the data directory before the first scene loads
// (store keys and the save file), then the real hub scene and its panels
// reached through taps.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/StoredKeys.h"
#include "economy/CatalogSource.h"
#include "economy/DataShop.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"
#include "hub/StartMenuUiController.h"
#include "support/TestGame.h"

struct HubFixture : TestGame {
    // Serve counts and levels by (kind, grade); every other record is 0/0.
    std::map<std::pair<int, int>, std::pair<int, int>> records;
    // Owned flags per category; empty = first-run flags.
    std::array<std::vector<int>, 3> owned;

    void Store(int day, int dopButton, int money) {
        Keys::CurrentLevelMax.Set(day - 1);
        Keys::DopButton.Set(dopButton);
        Keys::Money.Set(money);
    }

    void WriteSave() {
        nlohmann::ordered_json j;
        j["InfoWorkSpace"] = nlohmann::ordered_json::array();
        const std::vector<int> grades = CatalogSource::IngredientGrades();
        for (size_t k = 0; k < grades.size(); ++k)
            for (int g = 0; g < grades[k]; ++g) {
                auto it = records.find({int(k), g});
                const auto cl = it == records.end() ? std::make_pair(0, 0) : it->second;
                j["InfoWorkSpace"].push_back(
                    {{"Types", int(k)}, {"Index", g}, {"CurrentCount", cl.first}, {"Level", cl.second}});
            }
        const char* const names[] = {"Plate", "Bank", "BackGround"};
        const auto& shop = DataShop::Content();
        for (size_t c = 0; c < 3; ++c) {
            std::vector<int> flags = owned[c];
            if (flags.empty())
                for (size_t r = 0; r < shop[c].Info.size(); ++r) flags.push_back(r == 0 ? 1 : 0);
            j["InfoShop"][names[c]] = flags;
        }
        eng::WriteFileAtomic(dataDir / "SaveJson.json", j.dump(2), nullptr);
        Keys::FirstGame.Set(1);
    }

    void LoadHub() {
        WriteSave();
        LoadScene(GameScenes::kHub);
        Run(0.7);
    }

    StartMenuUiController* Menu() { return eng::FindObjectOfType<StartMenuUiController>(); }

    // Opens a panel from the start menu and waits until it takes input.
    void Open(const std::string& button) {
        ASSERT_TRUE(TapObject(button)) << button;
        Run(1.0);
    }

    // The save file as it is on disk now.
    nlohmann::json SavedFile() {
        auto text = eng::ReadFile(dataDir / "SaveJson.json");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    nlohmann::json SavedRecord(int kind, int grade) {
        const nlohmann::json file = SavedFile();
        for (const auto& r : file["InfoWorkSpace"])
            if (r["Types"] == kind && r["Index"] == grade) return r;
        return {};
    }
};
