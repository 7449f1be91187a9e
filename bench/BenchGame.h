#pragma once
// The game as the benches start it: a scratch data directory and the one
// start-up path the app and the tests use.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Bootstrap.h"
#include "engine/util/Log.h"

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
