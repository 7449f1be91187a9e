// Kills a game that saves every frame at random moments, hundreds of times,
// and checks after each kill that the save file is whole and that no
// completed write was lost; the restarts must load it without a warning.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "EconomyFixture.h"
#include "economy/SaveFileFormat.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The sanitizer build starts slower; it still kills, just fewer times.
constexpr int kKills = kSanitized ? 80 : 200;
constexpr int kMinDelayMs = kSanitized ? 20 : 5;
constexpr int kMaxDelayMs = kSanitized ? 250 : 150;

using Launch = std::function<pid_t(const std::filesystem::path& dir, long frames)>;

// The game program itself, headless, saving every frame.
pid_t LaunchBinary(const std::filesystem::path& dir, long frames) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(JsonController::kStressEnv, "1", 1);
        const std::string f = std::to_string(frames), d = dir.string();
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execl(PB_BINARY, PB_BINARY, "--headless", "--frames", f.c_str(), "--data-dir", d.c_str(),
                (char*)nullptr);
        ::_exit(127);
    }
    return pid;
}

// The same save path without the app: a forked engine with the save data.
pid_t LaunchEngine(const std::filesystem::path& dir, long frames) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(JsonController::kStressEnv, "1", 1);
        eng::Log::SetEcho(false);
        BootOptions o;
        o.dataDir = dir;
        o.assetDir = PB_SOURCE_DIR "/assets";
        int status = 0;
        std::string err;
        std::unique_ptr<GameContext> game = Bootstrap(o, &status, &err);
        if (!game) ::_exit(5);
        {
            eng::Engine& engine = *game->engine;
            auto catalog = EconomyGame::MakeCatalog(EconomyGame::StandardGrades());
            engine.RegisterScene(0, "Crash", [catalog](eng::Scene& s) {
                s.CreateObject("Controllers")->AddComponentWith<DataController>([&](DataController& d) {
                    d.Data = catalog;
                });
                BuildSaveData(s);
            });
            engine.LoadSceneNow(0);
            for (long i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
            engine.SendQuit();
        }
        game.reset();
        ::_exit(0);
    }
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

struct Observed {
    int fileCount = -1;   // first record's CurrentCount in the file
    int storeCount = -1;  // the store's frame counter
};

::testing::AssertionResult Inspect(const std::filesystem::path& dir, Observed& out) {
    auto text = eng::ReadFile(dir / "SaveJson.json");
    if (!text) return ::testing::AssertionFailure() << "save file missing";
    auto r = SaveFileFormat::Read(*text);
    if (!r.ok) return ::testing::AssertionFailure() << "save file torn: " << r.error;
    if (!r.dropped.empty() || r.data.InfoWorkSpace.size() != 35)
        return ::testing::AssertionFailure()
               << "save file holds " << r.data.InfoWorkSpace.size() << " records";
    out.fileCount = r.data.InfoWorkSpace.front()->CurrentCount;
    eng::SettingsStore store;
    std::string err;
    if (!store.Open(dir / "settings.db", &err)) return ::testing::AssertionFailure() << "store: " << err;
    out.storeCount = store.GetInt(JsonController::kStressKey, 0);
    if (store.GetInt("FirstGame", 0) != 1) return ::testing::AssertionFailure() << "store lost FirstGame";
    return ::testing::AssertionSuccess();
}

void KillLoop(const Launch& launch) {
    char tmpl[] = "/tmp/pb-crash-XXXXXX";
    ASSERT_TRUE(::mkdtemp(tmpl));
    const std::filesystem::path dir = tmpl;

    // One clean first run, so every later run reads the file.
    ASSERT_EQ(WaitExit(launch(dir, 20)), 0);
    Observed last;
    ASSERT_TRUE(Inspect(dir, last));

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delay(kMinDelayMs, kMaxDelayMs);
    int progressed = 0;
    for (int i = 0; i < kKills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        pid_t pid = launch(dir, 100000);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        Observed now;
        ASSERT_TRUE(Inspect(dir, now));
        // A completed write is never lost, and the file never runs ahead of the store.
        ASSERT_GE(now.fileCount, last.fileCount);
        ASSERT_GE(now.storeCount, last.storeCount);
        ASSERT_LE(now.fileCount - last.fileCount, now.storeCount - last.storeCount);
        if (now.fileCount > last.fileCount) ++progressed;
        last = now;
    }
    EXPECT_GT(progressed, kKills / 4) << "most runs should have saved before the kill";

    // A last run ends normally, and no run had to repair what it read.
    ASSERT_EQ(WaitExit(launch(dir, 30)), 0);
    Observed fin;
    ASSERT_TRUE(Inspect(dir, fin));
    EXPECT_GT(fin.fileCount, last.fileCount);
    const std::string log = eng::ReadFile(dir / "log.txt").value_or("");
    EXPECT_EQ(log.find("Save file"), std::string::npos) << log.substr(0, 2000);
    // Temporary files of the killed writes are cleared at the next start.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

TEST(CrashSafety, KilledEngineNeverLosesACompletedSave) {
    KillLoop(LaunchEngine);
}

TEST(CrashSafety, KilledGameProgramNeverLosesACompletedSave) {
    if (!std::filesystem::exists(PB_BINARY)) GTEST_SKIP() << PB_BINARY << " is not built";
    // The app must hold the save data in its scenes for this to mean anything.
    char tmpl[] = "/tmp/pb-probe-XXXXXX";
    ASSERT_TRUE(::mkdtemp(tmpl));
    const int code = WaitExit(LaunchBinary(tmpl, 20));
    const bool saves = std::filesystem::exists(std::filesystem::path(tmpl) / "SaveJson.json");
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    ASSERT_EQ(code, 0);
    if (!saves) GTEST_SKIP() << "the game program does not create the save data yet";
    KillLoop(LaunchBinary);
}
