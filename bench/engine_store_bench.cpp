// Budgets: a settings write under 0.1 ms, a save-file write under 2 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// A private directory next to where the game would write, removed at scope end.
struct ScratchDir {
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "pb-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's writable buffer; path stays
        // empty when it fails.
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~ScratchDir() {
        if (!path.empty()) fs::remove_all(path);
    }
    fs::path path;
};

void BM_SettingsWriteInt(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the directory is removed once the
    // store is gone.
    ScratchDir dir;
    eng::SettingsStore store;
    std::string err;
    if (!store.Open(dir.path / "settings.db", &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    int v = 0;
    // Stores a new number each pass, so no write repeats the last.
    for (auto _ : state) store.SetInt("Money", ++v);
}
BENCHMARK(BM_SettingsWriteInt);

void BM_SettingsWriteString(benchmark::State& state) {
    ScratchDir dir;
    eng::SettingsStore store;
    std::string err;
    if (!store.Open(dir.path / "settings.db", &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (auto _ : state) store.SetString("LastSession", "2024-05-01T10:00:00");
}
BENCHMARK(BM_SettingsWriteString);

void BM_SettingsRead(benchmark::State& state) {
    eng::SettingsStore store;
    store.OpenInMemory();
    // Forty keys, Upgrade0 to Upgrade39, so the timed read of Upgrade17 finds a stored 17 and not
    // the default 0.
    for (int i = 0; i < 40; ++i) store.SetInt("Upgrade" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Upgrade17", 0));
}
BENCHMARK(BM_SettingsRead);

void BM_AtomicWrite20KB(benchmark::State& state) {
    ScratchDir dir;
    const fs::path file = dir.path / "SaveJson.json";
    const std::string data(20 * 1024, 'x');
    std::string err;
    for (auto _ : state) {
        if (!eng::WriteFileAtomic(file, data, &err)) {
            state.SkipWithError(err.c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    // Adds a bytes-per-second figure to the report: 100 passes over 20 * 1024 bytes count as
    // 2,048,000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_AtomicWrite20KB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
