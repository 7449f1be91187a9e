// Save-file and settings write costs (budgets: a save-file write with every
// record under 2 ms, a settings write under 0.1 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/Bootstrap.h"
#include "core/DataController.h"
#include "economy/JsonController.h"
#include "economy/SaveFileFormat.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "scenes/EconomyHud.h"

namespace {

std::filesystem::path TempDir() {
    char tmpl[] = "/tmp/pb-econ-bench-XXXXXX";
    const char* d = ::mkdtemp(tmpl);
    return d ? std::filesystem::path(d) : std::filesystem::temp_directory_path();
}

std::shared_ptr<ScriptebleObjectCellInfo> Catalog() {
    auto c = std::make_shared<ScriptebleObjectCellInfo>();
    // Entry i is the icon count of type i: i = 7 gives a row of type 7 with six icons, i = 8 one
    // with two.
    const int grades[] = {5, 5, 5, 5, 5, 5, 5, 6, 2};
    for (int i = 0; i < 9; ++i) {
        Info row;
        row._typeCell = static_cast<TypeSell>(i);
        row.Icons.resize(size_t(grades[i]));
        c->Info.push_back(std::move(row));
    }
    return c;
}

// The real owner of the save data, in a scene, with all 35 records.
struct SaveScene {
    SaveScene() : dir(TempDir()) {
        eng::Log::SetEcho(false);
        BootOptions o;
        o.dataDir = dir;
        o.assetDir = PB_ASSET_DIR;
        o.logFile = false;
        int status = 0;
        std::string err;
        game = Bootstrap(o, &status, &err);
        // No benchmark state is at hand here to report a failed start to, and the lines below need
        // a live game.
        if (!game) std::abort();
        engine = game->engine.get();
        auto cat = Catalog();
        // The builder holds its own copy of the shared pointer, so the catalog stays alive after
        // this constructor's cat is gone.
        engine->RegisterScene(0, "Bench", [cat](eng::Scene& s) {
            s.CreateObject("Controllers")->AddComponentWith<DataController>([&](DataController& d) {
                d.Data = cat;
            });
            BuildSaveData(s);
        });
        // The benches use JsonController::Instance() unchecked, so the scene must be loaded before
        // their loops run.
        engine->LoadSceneNow(0);
        engine->Frame(1.0 / 60.0);
    }
    ~SaveScene() {
        // Ends the game while its directory still exists; left to member destruction, it would go
        // only after the removal.
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<GameContext> game;
    eng::Engine* engine = nullptr;
};

void BM_SaveFieldAllRecords(benchmark::State& state) {
    SaveScene s;
    JsonController& jc = *JsonController::Instance();
    int n = 0;
    for (auto _ : state) {
        // Changes one record per pass, round robin: n = 37 puts 37 into record 2. The list must
        // hold at least 35 records.
        jc.DataInfo.InfoWorkSpace[size_t(n % 35)]->CurrentCount = n;
        ++n;
        jc.SaveField();
    }
    state.counters["records"] = double(jc.DataInfo.InfoWorkSpace.size());
}
// Wall time counts the waits on the disk that CPU time would leave out.
BENCHMARK(BM_SaveFieldAllRecords)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveTextOnly(benchmark::State& state) {
    SaveScene s;
    const Data& d = JsonController::Instance()->DataInfo;
    // Builds the text without calling SaveField; DoNotOptimize keeps the unused result from being
    // dropped.
    for (auto _ : state) benchmark::DoNotOptimize(SaveFileFormat::Write(d));
}
BENCHMARK(BM_SaveTextOnly)->Unit(benchmark::kMicrosecond);

void BM_SettingsWrite(benchmark::State& state) {
    SaveScene s;
    int n = 0;
    // The value grows with each pass, so no write repeats the one before it.
    for (auto _ : state) eng::Settings().SetInt("Money", ++n);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
