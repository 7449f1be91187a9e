#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/KitchenTuning.h"
#include "core/ScriptebleObjectAlchimyLevel.h"
#include "core/ScriptebleObjectCellInfo.h"
#include "core/ScriptebleObjectLevel.h"

// The game's content, read once per process from assets/*.json and checked
// before any scene starts. A failure is one line naming the file and the entry;
// the app prints it and exits 3.
class GameContent {
  public:
    // Loads and validates catalog.json, levels.json and kitchen.json. A second
    // call after a success keeps the loaded content and returns true.
    static bool Load(std::filesystem::path assetDir, std::string* error);
    // The loaded content; loads from GameEnv::AssetDir() on first use and
    // aborts the process with the error line if that fails.
    static const GameContent& Get();
    static bool IsLoaded();

    // Parses and validates one set of texts (the file names are for messages).
    static bool Parse(const std::string& catalogJson, const std::string& levelsJson,
                      const std::string& kitchenJson, GameContent& out, std::string* error);

    // The catalog without item models (icons, names, salted looks).
    std::shared_ptr<ScriptebleObjectCellInfo> Catalog;
    // Lab level i is the recipe of lab dish i (kind Bonus, grade i).
    std::vector<ScriptebleObjectAlchimyLevel> AlchimyLevels;
    // Level definitions in play order; shared, live for the process.
    std::vector<std::shared_ptr<ScriptebleObjectLevel>> Levels;
    KitchenTuning Kitchen;
    // Content that loads but is shown differently than written (one line each, file and entry named).
    std::vector<std::string> Warnings;

    const ScriptebleObjectCellInfo& GetCatalog() const { return *Catalog; }
};
