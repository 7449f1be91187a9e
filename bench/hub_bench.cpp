// Budget: one headless hub frame with every upgrade bubble and all five stars present, under 0.1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "core/GameContent.h"
#include "core/GameEnv.h"
#include "core/HubContent.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/input/UiEventSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/StartMenuButtonController.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

void BM_HubFrame(benchmark::State& state) {
    BenchGame bench;
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    // Every piece one level short of the top: every bubble and arrow stays, and the five stars show.
    for (const UpgradePieceInfo& p : HubContent::Get().Pieces)
        Keys::Upgrade(p.SaveName).Set(int(p.Costs.size()) - 1);
    Keys::Money.Set(1'000'000);
    eng::Settings().SetInt("CurrentLevelMax", 20);
    {
        eng::Engine& engine = bench.Engine();
        engine.LoadSceneNow(GameScenes::kHub);
        engine.RunFor(1.0);
        int stars = 0;
        if (StartMenuButtonController* c = StartMenuButtonController::Instance())
            for (auto& s : c->Stars) stars += s && s->ActiveSelf() ? 1 : 0;
        state.counters["bubbles"] = double(HubContent::Get().Pieces.size());
        state.counters["stars"] = stars;
        for (auto _ : state) engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
