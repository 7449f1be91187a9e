// Budgets: the crowd of 20 agents moves in under 0.2 ms per frame; a headless
// hub frame with its visitors stays under 0.2 ms; the hub's navmesh builds in
// under 30 ms at load.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "core/GameContent.h"
#include "core/GameEnv.h"
#include "engine/Engine.h"
#include "engine/input/UiEventSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

// 20 agents criss-crossing a 10 x 12 room with eight solid pieces, each sent
// on to a fresh random point whenever it arrives.
void BM_CrowdUpdate20Agents(benchmark::State& state) {
    eng::Engine engine;
    engine.RegisterScene(0, "Crowd", [](eng::Scene&) {});
    engine.LoadSceneNow(0);
    eng::CreateObject("Floor")->AddComponentWith<eng::NavSurface>([](eng::NavSurface& s) {
        s.center = {0.0f, -0.1f, 0.0f};
        s.size = {10.0f, 0.2f, 12.0f};
    });
    for (int i = 0; i < 8; ++i) {
        eng::GameObject* go = eng::CreateObject("Table");
        go->transform.localPosition = {-2.5f + 5.0f * float(i % 2), 0.0f, -4.5f + 3.0f * float(i / 2)};
        go->AddComponentWith<eng::NavObstacle>([](eng::NavObstacle& o) {
            o.center = {0.0f, 0.5f, 0.0f};
            o.size = {1.6f, 1.0f, 1.2f};
        });
    }
    eng::Random rng(7);
    auto somewhere = [&] { return glm::vec3(rng.Range(-4.5f, 4.5f), 0.0f, rng.Range(-5.5f, 5.5f)); };
    std::vector<eng::NavAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        eng::GameObject* go = eng::CreateObject("Agent");
        go->transform.localPosition = somewhere();
        agents.push_back(go->AddComponent<eng::NavAgent>());
        agents.back()->SetDestination(somewhere());
    }
    eng::NavWorld* world = eng::NavWorld::For(*engine.ActiveScene());
    for (int i = 0; i < 120; ++i) world->Step(1.0f / 60.0f);
    for (auto _ : state) {
        world->Step(1.0f / 60.0f);
        state.PauseTiming();
        for (eng::NavAgent* a : agents)
            if (!a->HasPath()) a->SetDestination(somewhere());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrowdUpdate20Agents)->Unit(benchmark::kMicrosecond);

// A whole build of the hub's navmesh from its floor, doorway and every solid piece.
void BM_HubNavmeshBuild(benchmark::State& state) {
    BenchGame bench;
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    eng::Engine& engine = bench.Engine();
    engine.LoadSceneNow(GameScenes::kHub);
    std::vector<eng::NavBox> surfaces, obstacles;
    for (eng::NavSurface* s : eng::NavSurface::Live())
        surfaces.push_back({s->transform().WorldMatrix(), s->center, s->size});
    for (eng::NavObstacle* o : eng::NavObstacle::Live())
        obstacles.push_back({o->transform().WorldMatrix(), o->center, o->size});
    const eng::NavMeshSettings settings = eng::NavWorld::For(*engine.ActiveScene())->settings;
    eng::NavMesh mesh;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(surfaces, obstacles, settings));
    state.counters["tiles"] = mesh.TileCount();
    state.counters["polys"] = mesh.PolyCount();
    state.counters["obstacles"] = double(obstacles.size());
}
BENCHMARK(BM_HubNavmeshBuild)->Unit(benchmark::kMillisecond);

// One headless hub frame after the visitors have been coming and going for a while.
void BM_HubFrameWithVisitors(benchmark::State& state) {
    BenchGame bench;
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    eng::Engine& engine = bench.Engine();
    engine.LoadSceneNow(GameScenes::kHub);
    for (int i = 0; i < 60 * 30; ++i) engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_HubFrameWithVisitors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
