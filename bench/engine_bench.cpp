// Frame cost of the engine with a busy tween load. Budget: one headless frame
// of a mid-level scene well under 0.1 ms; steady frames allocate nothing in the
// tween loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocCount.h"
#include "engine/Engine.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tw.h"

namespace {

using namespace eng;

constexpr int kObjects = 500;
constexpr int kTweens = 200;

// 500 objects in the active scene, 200 endless tweens of several kinds on them.
void BuildScene(Engine& engine) {
    engine.RegisterScene(1, "Bench", [](Scene& s) {
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = s.CreateObject("obj");
            go->transform.localPosition = glm::vec3(float(i % 25), float(i / 25), 0.0f);
            if (i % 5 == 0) go->AddComponent<Image>();
        }
    });
    engine.LoadSceneNow(1);
    auto roots = engine.ActiveScene()->Roots();
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = roots[size_t(i)];
        switch (i % 5) {
            case 0:
                tw::Fade(go->GetComponent<Image>(), 0.2f, 0.7f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                tw::LocalMoveY(go, 3.0f, 1.1f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                tw::Scale(go, 1.3f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
                break;
            case 3:
                tw::LocalRotate(go, glm::vec3(0, 0, 90), 0.9f).SetLoops(-1, LoopType::Restart);
                break;
            case 4: {
                Sequence s = tw::Seq(go);
                s.Append(tw::LocalMoveX(go, 2.0f, 0.3f))
                    .AppendInterval(0.2f)
                    .Append(tw::LocalMoveX(go, 0.0f, 0.3f))
                    .SetLoops(-1);
                break;
            }
        }
    }
    engine.RunFor(1.0);  // warm up: every tween has started and the pools have grown
}

void BM_EngineFrame_500Objects_200Tweens(benchmark::State& state) {
    Engine engine;
    BuildScene(engine);
    const long long allocs = CountAllocs(state, [&] { engine.Frame(1.0 / 60.0); });
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.counters["tweens"] = double(engine.Tweens().ActiveCount());
    state.SetLabel("budget: well under 100 us");
}
BENCHMARK(BM_EngineFrame_500Objects_200Tweens)->Unit(benchmark::kMicrosecond);

// The tween phase alone; must not allocate.
void BM_TweenUpdate_200Tweens(benchmark::State& state) {
    Engine engine;
    BuildScene(engine);
    const long long allocs = CountAllocs(state, [&] { engine.Tweens().Update(1.0f / 60.0f); });
    state.counters["allocs_per_update"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    if (allocs != 0) state.SkipWithError("the tween update allocated in a steady frame");
}
BENCHMARK(BM_TweenUpdate_200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
