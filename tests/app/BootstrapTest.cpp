/*
 * Checks that Bootstrap returns a game whose parts are what the global accessors hand out, that
 * destroying it leaves no engine or dev-keys flag behind, and that a failed start yields a status
 * and a one-line message. Options supplies the source tree's assets and a fixed seed, while
 * TempDir supplies the scratch data directory. Log echo is global, so each test turns it off at
 * the start and on again at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Bootstrap.h"
#include "core/GameContent.h"
#include "core/GameEnv.h"
#include "core/StoredKeys.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

// Declared before the game in a test, so it is destroyed after it and the files go only once the
// game is gone.
struct TempDir {
    TempDir() {
        // mkdtemp writes the chosen name over the Xs, so this has to be a writable array.
        char tmpl[] = "/tmp/pb-boot-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        path = d ? fs::path(d) : fs::temp_directory_path();
    }
    ~TempDir() {
        // With an error_code, remove_all reports file errors there instead of throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

BootOptions Options(const fs::path& dir, std::uint64_t seed = 1) {
    BootOptions o;
    o.dataDir = dir;
    o.assetDir = PB_SOURCE_DIR "/assets";
    o.seed = seed;
    o.logFile = false;
    return o;
}

TEST(Bootstrap, OwnsTheRunsStateAndLeavesNoneBehind) {
    TempDir dir;
    eng::Log::SetEcho(false);
    std::uint64_t firstDraw = 0;
    {
        int status = -1;
        auto game = Bootstrap(Options(dir.path, 42), &status, nullptr);
        ASSERT_TRUE(game);
        EXPECT_EQ(status, 0);
        // Addresses are compared, not values: the globals must be the very objects this game owns.
        EXPECT_EQ(&eng::Settings(), &game->settings);
        EXPECT_EQ(&eng::Rng(), &game->rng);
        EXPECT_EQ(eng::Engine::Current(), game->engine.get());
        EXPECT_EQ(&GameContent::Get(), game->content.get());
        EXPECT_EQ(GameEnv::DataDir(), dir.path);
        EXPECT_TRUE(game->engine->HasScene(GameScenes::kKitchen));
        Keys::Money.Set(1234);
        GameEnv::SetDevKeys(true);
        // Compared with the same draw of the second run, so an extra draw before it in one run
        // alone would break the match.
        firstDraw = eng::Rng().NextU64();
    }
    EXPECT_EQ(eng::Engine::Current(), nullptr);
    // A second run on the same files: the store is read back, nothing else carries over.
    auto game = Bootstrap(Options(dir.path, 42), nullptr, nullptr);
    ASSERT_TRUE(game);
    // The money was written to the store and survives; the dev-keys flag lived in memory and is
    // off again.
    EXPECT_EQ(Keys::Money.Get(), 1234);
    EXPECT_FALSE(GameEnv::DevKeys());
    EXPECT_EQ(eng::Rng().NextU64(), firstDraw);  // same seed, same first draw
    eng::Log::SetEcho(true);
}

TEST(Bootstrap, FailuresGiveTheStatusAndOneLine) {
    TempDir dir;
    eng::Log::SetEcho(false);
    const fs::path file = dir.path / "plain-file";
    std::ofstream(file) << "x";
    const fs::path badAssets = dir.path / "assets";
    fs::create_directories(badAssets);
    for (const char* f : {"catalog.json", "levels.json", "kitchen.json"})
        fs::copy_file(fs::path(PB_SOURCE_DIR "/assets") / f, badAssets / f);
    // Cuts the copied file down to a lone brace. The other two stay whole, so the message has to
    // name this one.
    std::ofstream(badAssets / "kitchen.json", std::ios::trunc) << "{";

    struct Case {
        const char* name;
        BootOptions options;
        int status;
        std::string mentions;
    };
    // A directory cannot be made beneath a plain file, whatever the user's rights, so this fails
    // on any machine.
    BootOptions dataDirIsAFile = Options(file / "sub");
    BootOptions brokenContent = Options(dir.path / "data");
    brokenContent.assetDir = badAssets;
    BootOptions missingContent = Options(dir.path / "data2");
    missingContent.assetDir = dir.path / "nowhere";
    const Case cases[] = {
        {"data dir is a file", dataDirIsAFile, 1, "data directory"},
        {"broken kitchen.json", brokenContent, 3, "kitchen.json"},
        {"no content folder", missingContent, 3, "catalog.json"},
    };
    for (const Case& c : cases) {
        int status = -1;
        std::string err;
        EXPECT_FALSE(Bootstrap(c.options, &status, &err)) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(eng::Engine::Current(), nullptr) << c.name;
    }
    eng::Log::SetEcho(true);
}

}  // namespace
