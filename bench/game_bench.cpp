// Budget: one headless kitchen frame in the middle of a level, well under 0.1 ms.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/Engine.h"

namespace {

void BM_KitchenFrameMidLevel(benchmark::State& state) {
    BenchGame bench;
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    eng::Engine& engine = bench.Engine();
    PlayKitchenMidLevel(engine);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_KitchenFrameMidLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
