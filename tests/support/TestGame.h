#pragma once
// A headless game for tests: manual clock, fixed seed, a fresh temporary data
// directory and settings store, the game's scenes registered, and pointer
// helpers that go through the same input path as a finger.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "app/ScriptRunner.h"
#include "core/GameContent.h"
#include "core/GameEnv.h"
#include "core/GameSfx.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/UiEventSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "scenes/GameScenes.h"

class TestGame {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit TestGame(std::uint64_t seed = 1, bool keepDataDir = false) : keep_(keepDataDir) {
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
        engine.reset();
        eng::Settings().Close();
        eng::Log::SetEcho(true);
        std::error_code ec;
        if (!keep_) std::filesystem::remove_all(dataDir, ec);
    }

    eng::Engine& E() { return *engine; }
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
    std::unique_ptr<eng::Engine> engine;
    eng::UiEventSystem ui;

  private:
    void Setup(std::uint64_t seed) {
        eng::Log::SetEcho(std::getenv("PB_TEST_LOG") != nullptr);
        std::string err;
        eng::Settings().Close();
        eng::Settings().Open(dataDir / "settings.db", &err);
        eng::Rng().Seed(seed);
        GameEnv::SetDataDir(dataDir);
        GameEnv::SetAssetDir(PB_SOURCE_DIR "/assets");
        GameEnv::SetDevKeys(false);
        static bool loaded = GameContent::Load(GameEnv::AssetDir(), &err);
        (void)loaded;
        GameSfx::Register();
        engine = std::make_unique<eng::Engine>();
        engine->SetUi(&ui);
        engine->afterInput = [this](eng::Engine& e) { ui.Process(e); };
        GameScenes::Register(*engine);
    }
    bool keep_ = false;
};
