// CPU side of the partial redraw: working out which boxes of the view to draw
// again from a busy frame's items. Budget: well under 0.1 ms for a hub-sized
// frame (about 600 meshes and quads) with a dozen scattered changes.
#include <benchmark/benchmark.h>

#include <vector>

#include "render/DamageTracker.h"

namespace {

using rnd::DamageTracker;

std::vector<DamageTracker::Item> Frame(int items, int moving, int tick) {
    std::vector<DamageTracker::Item> out;
    out.reserve(size_t(items));
    for (int i = 0; i < items; ++i) {
        const int x = (i * 97) % 1000, y = (i * 61) % 1880;
        // Every few items one bobs by a pixel each frame, scattered over the view.
        const int bob = i % (items / moving) == 0 ? tick % 2 : 0;
        out.push_back({std::uint64_t(i) * 2654435761u + std::uint64_t(bob),
                       DamageTracker::Rect{x, y + bob, x + 40, y + 40 + bob}});
    }
    return out;
}

void BM_DamageBoxes(benchmark::State& state) {
    const int items = int(state.range(0)), moving = int(state.range(1));
    DamageTracker t;
    std::vector<DamageTracker::Item> frames[2] = {Frame(items, moving, 0), Frame(items, moving, 1)};
    std::vector<DamageTracker::Item> work;
    int tick = 0;
    size_t boxes = 0;
    for (auto _ : state) {
        work = frames[tick++ % 2];
        benchmark::DoNotOptimize(t.Update(work, 1, 1080, 1920));
        boxes = t.Boxes().size();
    }
    state.counters["boxes"] = double(boxes);
}
BENCHMARK(BM_DamageBoxes)->Args({600, 12})->Args({600, 60})->Args({2000, 200});

}  // namespace

BENCHMARK_MAIN();
