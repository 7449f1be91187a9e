// Budget: one headless kitchen frame in the middle of a level, well under 0.1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Autoplayer.h"
#include "app/Bootstrap.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "kitchen/LevelController.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

void BM_KitchenFrameMidLevel(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "pb-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const fs::path dir = tmpl;
    eng::Log::SetEcho(false);
    BootOptions o;
    o.dataDir = dir;
    o.assetDir = PB_ASSET_DIR;
    o.logFile = false;
    int status = 0;
    std::string err;
    std::unique_ptr<GameContext> game = Bootstrap(o, &status, &err);
    if (!game) {
        state.SkipWithError(err.c_str());
        return;
    }
    // Day 6: four customers with longer orders.
    eng::Settings().SetInt("CurrentLevelMax", 5);
    eng::Settings().SetInt("CurrentLevel", 5);
    eng::Settings().SetInt("DopButton", 3);
    {
        eng::Engine& engine = *game->engine;
        engine.LoadSceneNow(GameScenes::kKitchen);
        // Let the bot play a while so cells lie on the grid and the first customer is served.
        std::ostringstream quiet;
        Autoplayer bot(1, quiet);
        for (int i = 0; i < 60 * 20; ++i) {
            bot.Step(engine);
            engine.Frame(1.0 / 60.0);
            if (LevelController* lc = LevelController::Instance(); lc && lc->GetCountPlayer() <= 2) break;
        }
        for (auto _ : state) engine.Frame(1.0 / 60.0);
    }
    game.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_KitchenFrameMidLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
