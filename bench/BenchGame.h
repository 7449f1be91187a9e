#pragma once
// The game as the benches start it: a scratch data directory and the one
// start-up path the app and the tests use.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autoplayer.h"
#include "app/Bootstrap.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "kitchen/LevelController.h"
#include "scenes/GameScenes.h"

struct BenchGame {
    std::filesystem::path dir;
    std::unique_ptr<GameContext> game;
    std::string error;  // empty once started

    BenchGame() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pb-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            error = "no scratch directory";
            return;
        }
        dir = tmpl;
        eng::Log::SetEcho(false);
        BootOptions o;
        o.dataDir = dir;
        o.assetDir = PB_ASSET_DIR;
        o.logFile = false;
        int status = 0;
        game = Bootstrap(o, &status, &error);
        if (game) error.clear();
    }
    ~BenchGame() {
        game.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    eng::Engine& Engine() { return *game->engine; }
};

// Day 6 (four customers with longer orders) played by the bot until cells lie on the grid and two
// customers are left waiting: the kitchen as a player mostly sees it.
inline void PlayKitchenMidLevel(eng::Engine& engine) {
    eng::Settings().SetInt("CurrentLevelMax", 5);
    eng::Settings().SetInt("CurrentLevel", 5);
    eng::Settings().SetInt("DopButton", 3);
    engine.LoadSceneNow(GameScenes::kKitchen);
    std::ostringstream quiet;
    Autoplayer bot(1, quiet);
    for (int i = 0; i < 60 * 20; ++i) {
        bot.Step(engine);
        engine.Frame(1.0 / 60.0);
        if (LevelController* lc = LevelController::Instance(); lc && lc->GetCountPlayer() <= 2) break;
    }
}
