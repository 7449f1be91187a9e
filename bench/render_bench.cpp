// CPU side of the partial redraw: working out which boxes of the view to draw
// again from a busy frame's items. Budget: well under 0.1 ms for a hub-sized
// frame (about 600 meshes and quads) with a dozen scattered changes.
// And recording a hub-sized UI (rounded panels cut into rim and middle, their
// shadows without the covered middle) with its damage items: well under 0.1 ms.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "render/DamageTracker.h"
#include "render/gles/SpriteBatch.h"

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

void BM_RecordUi(benchmark::State& state) {
    using rnd::SpriteBatch;
    const glm::vec2 view(1080.0f, 1920.0f);
    SpriteBatch batch;  // recording only: no GL needed
    std::vector<DamageTracker::Item> items;
    for (auto _ : state) {
        batch.BeginFrame();
        batch.Begin(glm::ortho(0.0f, view.x, 0.0f, view.y));
        for (int i = 0; i < 24; ++i) {
            // A shadowed rounded panel, then an icon and a label on it.
            const glm::vec2 c(90.0f + float(i % 4) * 300.0f, 120.0f + float(i / 4) * 300.0f);
            const glm::vec2 half(130.0f, 90.0f);
            SpriteBatch::Quad s;
            s.SetCorners(glm::vec3(c, 0.0f), glm::vec3(half.x + 30.0f, 0, 0),
                         glm::vec3(0, half.y + 30.0f, 0));
            s.localMin = -half - 30.0f;
            s.localMax = half + 30.0f;
            s.halfSize = half - 6.0f;
            s.radius = 28.0f;
            s.softness = 20.0f;
            s.shaped = s.solid = true;
            s.holeMin = -half + 30.0f;
            s.holeMax = half - 30.0f;
            batch.Add(s);
            SpriteBatch::Quad p = s;
            p.SetCorners(glm::vec3(c, 0.0f), glm::vec3(half.x, 0, 0), glm::vec3(0, half.y, 0));
            p.localMin = -half;
            p.localMax = half;
            p.halfSize = half;
            p.softness = 0.0f;
            p.holeMin = p.holeMax = glm::vec2(0.0f);
            batch.Add(p);
            SpriteBatch::Quad icon;
            icon.SetCorners(glm::vec3(c, 0.0f), glm::vec3(40, 0, 0), glm::vec3(0, 40, 0));
            batch.Add(icon);
            SpriteBatch::Quad label = icon;
            label.mode = SpriteBatch::TextRG;
            batch.Add(label);
        }
        batch.Flush();
        items.clear();
        batch.DamageItems(items, view);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["quads"] = double(items.size());
}
BENCHMARK(BM_RecordUi);

}  // namespace

BENCHMARK_MAIN();
