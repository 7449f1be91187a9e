#pragma once
// A headless game for tests: manual clock, fixed seed, a fresh temporary data
// directory and settings store, the game's scenes registered, and pointer
// helpers that go through the same input path as a finger.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "app/Bootstrap.h"
#include "app/ScriptRunner.h"
#include "core/GameContext.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/util/Log.h"
#include "scenes/GameScenes.h"

class TestGame {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    // assetDir: content read from another folder (default: the game's assets/).
    explicit TestGame(std::uint64_t seed = 1, bool keepDataDir = false, std::filesystem::path assetDir = {})
        : assetDir_(std::move(assetDir)), keep_(keepDataDir) {
        char tmpl[] = "/tmp/pb-test-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        dataDir = d ? std::filesystem::path(d) : std::filesystem::temp_directory_path();
        Setup(seed);
    }
    // Reuses a data directory (a second run of the game on the same files).
    TestGame(std::filesystem::path dir, std::uint64_t seed) : dataDir(std::move(dir)), keep_(true) {
        Setup(seed);
    }

    ~TestGame() {
        context.reset();  // the whole shutdown: engine, sounds, store
        eng::Log::SetEcho(true);
        std::error_code ec;
        if (!keep_) std::filesystem::remove_all(dataDir, ec);
    }

    eng::Engine& E() { return *engine; }
    // A saved game past every first-time tutorial, as a returning player's
    // store holds it (the kitchen's recipes, day-four and tips-panel tutorials
    // still come with their days).
    void AsReturningPlayer() {
        Keys::TutorialGameIndex.Set(7);
        Keys::TutorialStartMenuIndex.Set(2);
    }
    void LoadScene(int buildIndex, int settleFrames = 1) {
        engine->LoadSceneNow(buildIndex);
        Frames(settleFrames);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }
    void Run(double seconds) { engine->RunFor(seconds, kStep); }

    glm::vec2 CanvasToScreen(glm::vec2 c) const {
        return eng::Canvas::CanvasToScreen(c, engine->ScreenSize());
    }

    // Press, hold one frame, release.
    void Tap(glm::vec2 screen) {
        engine->GetInput().PushPointerDown(screen);
        Frames(2);
        engine->GetInput().PushPointerUp(screen);
        Frames(2);
    }
    void Drag(glm::vec2 a, glm::vec2 b, int steps = 12) {
        engine->GetInput().PushPointerDown(a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine->GetInput().PushPointerMove(a + (b - a) * (float(i) / float(steps)));
            Frames(1);
        }
        engine->GetInput().PushPointerUp(b);
        Frames(2);
    }
    std::optional<glm::vec2> ScreenOf(const std::string& name) {
        eng::GameObject* g = FindObjectForScript(*engine, name);
        return g ? ScreenPositionOf(*engine, *g) : std::nullopt;
    }
    bool TapObject(const std::string& name) {
        auto p = ScreenOf(name);
        if (!p) return false;
        Tap(*p);
        return true;
    }
    bool DragObjects(const std::string& a, const std::string& b) {
        auto pa = ScreenOf(a), pb = ScreenOf(b);
        if (!pa || !pb) return false;
        Drag(*pa, *pb);
        return true;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<GameContext> context;
    eng::Engine* engine = nullptr;

  private:
    void Setup(std::uint64_t seed) {
        eng::Log::SetEcho(std::getenv("PB_TEST_LOG") != nullptr);
        BootOptions o;
        o.dataDir = dataDir;
        o.assetDir = assetDir_.empty() ? std::filesystem::path(PB_SOURCE_DIR "/assets") : assetDir_;
        o.seed = seed;
        o.logFile = false;
        int status = 0;
        std::string err;
        context = Bootstrap(o, &status, &err);
        if (!context) {
            std::fprintf(stderr, "test game did not start (status %d): %s\n", status, err.c_str());
            std::abort();
        }
        engine = context->engine.get();
    }
    std::filesystem::path assetDir_;
    bool keep_ = false;
};
