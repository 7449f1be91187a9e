// Budgets measured on the game as a player starts it: start to the first drawn
// frame (under 0.25 s windowed, icon atlas included), resident memory in play
// (under 150 MB), and no heap allocation in a steady kitchen frame. The windowed
// figures run the game binary on $DISPLAY and are skipped without one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "AllocCount.h"
#include "BenchGame.h"
#include "app/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tw.h"
#include "kitchen/LevelController.h"
#include "scenes/GameScenes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Child {
    int status = -1;
    double seconds = 0.0;
    long maxRssKb = 0;
    std::string err;
};

// Runs the game binary in a scratch data directory; stderr is kept for its log lines.
Child RunGame(std::vector<std::string> args) {
    Child c;
    std::string tmpl = (fs::temp_directory_path() / "pb-budget-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return c;
    const fs::path dir = tmpl;
    const fs::path errFile = dir / "stderr.txt";
    args.insert(args.begin(), {PB_BINARY, "--data-dir", (dir / "d").string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, PB_BINARY, &fa, nullptr, argv.data(), environ) == 0) {
        int st = 0;
        rusage ru{};
        if (wait4(pid, &st, 0, &ru) == pid) {
            c.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            c.maxRssKb = ru.ru_maxrss;
        }
    }
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&fa);
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    c.err = ss.str();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return c;
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The game logs the moment of its first drawn frame, measured from the start of main's run.
double FirstFrameSeconds(const std::string& log) {
    const std::string tag = "first frame drawn after ";
    const size_t at = log.find(tag);
    return at == std::string::npos ? -1.0 : std::atof(log.c_str() + at + tag.size());
}

void BM_StartToFirstFrame_Window(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run to measure the window");
        return;
    }
    for (auto _ : state) {
        const Child c = RunGame({"--window", "540x960", "--frames", "1"});
        const double s = FirstFrameSeconds(c.err);
        if (c.status != 0 || s < 0.0) {
            state.SkipWithError("the game did not draw a first frame");
            return;
        }
        state.SetIterationTime(s);
    }
    state.SetLabel("budget: under 250 ms");
}
BENCHMARK(BM_StartToFirstFrame_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same path without a window: content, store, save file and the loading scene's first frame.
void BM_StartToFirstFrame_Headless(benchmark::State& state) {
    for (auto _ : state) {
        const Child c = RunGame({"--headless", "--frames", "1"});
        const double s = FirstFrameSeconds(c.err);
        if (c.status != 0 || s < 0.0) {
            state.SkipWithError("the game did not run a first frame");
            return;
        }
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_StartToFirstFrame_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Peak resident memory of a run that plays levels and visits the hub between them.
void ResidentInPlay(benchmark::State& state, std::vector<std::string> args) {
    long peak = 0;
    for (auto _ : state) {
        const Child c = RunGame(args);
        if (c.status != 0) {
            state.SkipWithError("the bot run failed");
            return;
        }
        peak = std::max(peak, c.maxRssKb);
    }
    state.counters["max_rss_MB"] = double(peak) / 1024.0;
    state.SetLabel("budget: under 150 MB");
}

void BM_ResidentMemoryInPlay_Window(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run to measure the window");
        return;
    }
    ResidentInPlay(state, {"--window", "540x960", "--bot", "--levels", "1", "--seed", "1"});
}
BENCHMARK(BM_ResidentMemoryInPlay_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResidentMemoryInPlay_Headless(benchmark::State& state) {
    ResidentInPlay(state, {"--headless", "--bot", "--levels", "3", "--seed", "1"});
}
BENCHMARK(BM_ResidentMemoryInPlay_Headless)->Unit(benchmark::kMillisecond)->Iterations(1);

// Heap allocations of a kitchen frame with cells on the grid and customers waiting, nothing touched.
void BM_KitchenFrameAllocations(benchmark::State& state) {
    BenchGame bench;
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    eng::Engine& engine = bench.Engine();
    PlayKitchenMidLevel(engine);
    engine.RunFor(2.0);  // what the last touch started has settled
    const long long allocs = CountAllocs(state, [&] { engine.Frame(1.0 / 60.0); });
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.SetLabel("budget: no allocation in a steady frame");
}
BENCHMARK(BM_KitchenFrameAllocations)->Unit(benchmark::kMicrosecond);

// Short sequences started one a frame, as effects are: once the pool has grown, starting one
// and laying out its items must not allocate.
void BM_TweenUpdate_SequenceStarts(benchmark::State& state) {
    eng::Engine engine;
    engine.RegisterScene(1, "Bench", [](eng::Scene& s) {
        for (int i = 0; i < 20; ++i) s.CreateObject("obj");
    });
    engine.LoadSceneNow(1);
    std::vector<eng::GameObject*> objs;
    for (eng::GameObject* go : engine.ActiveScene()->Roots()) objs.push_back(go);
    size_t next = 0;
    auto frame = [&] {
        eng::GameObject* go = objs[next++ % objs.size()];
        eng::tw::Seq(go)
            .Append(eng::tw::LocalMoveX(go, 2.0f, 0.1f))
            .Join(eng::tw::LocalMoveY(go, 1.0f, 0.05f))
            .Insert(0.02f, eng::tw::Scale(go, 1.2f, 0.05f))
            .AppendInterval(0.05f);
        engine.Frame(1.0 / 60.0);
    };
    for (int i = 0; i < 600; ++i) frame();  // the pool reaches its working size
    const long long allocs = CountAllocs(state, [&] { frame(); });
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    if (allocs != 0) state.SkipWithError("starting a sequence allocated in a steady frame");
}
BENCHMARK(BM_TweenUpdate_SequenceStarts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
