// Budget: one headless kitchen frame in the middle of a level, well under 0.1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "BenchGame.h"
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
    BenchGame bench;
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    // Day 6: four customers with longer orders.
    eng::Settings().SetInt("CurrentLevelMax", 5);
    eng::Settings().SetInt("CurrentLevel", 5);
    eng::Settings().SetInt("DopButton", 3);
    {
        eng::Engine& engine = bench.Engine();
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
}
BENCHMARK(BM_KitchenFrameMidLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
