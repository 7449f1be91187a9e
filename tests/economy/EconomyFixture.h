#pragma once
// A headless engine with one scene holding the save data and whatever a test
// adds, over a temporary data directory that survives "restarts" (a fresh
// engine and store on the same files), with a catalog the test chooses.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "core/DataController.h"
#include "core/GameEnv.h"
#include "economy/JsonController.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/UiEventSystem.h"
#include "engine/physics/Camera.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "scenes/EconomyHud.h"
#include "scenes/KitchenLayout.h"

class EconomyGame {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    using Builder = std::function<void(eng::Scene&)>;

    // Seven ingredient kinds of five grades, then the lab and salt rows.
    static std::vector<int> StandardGrades() { return {5, 5, 5, 5, 5, 5, 5, 6, 2}; }

    EconomyGame() {
        char tmpl[] = "/tmp/pb-econ-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        dir = d ? std::filesystem::path(d) : std::filesystem::temp_directory_path();
        eng::Log::SetEcho(std::getenv("PB_TEST_LOG") != nullptr);
    }
    ~EconomyGame() {
        Stop();
        eng::DateTime::SetNowOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Starts a run: a fresh engine and store on the same directory, one scene
    // built by the save data, the catalog and `extra`, then one frame.
    void Start(std::vector<int> grades = StandardGrades(), Builder extra = {}) {
        Stop();
        BootOptions o;
        o.dataDir = dir;
        o.assetDir = PB_SOURCE_DIR "/assets";
        o.logFile = false;
        int status = 0;
        std::string err;
        context = Bootstrap(o, &status, &err);
        if (!context) {
            std::fprintf(stderr, "economy game did not start (status %d): %s\n", status, err.c_str());
            std::abort();
        }
        engine = context->engine.get();
        catalog = MakeCatalog(grades);
        engine->RegisterScene(0, "Economy", [this, extra](eng::Scene& s) {
            eng::GameObject* ctl = s.CreateObject("Controllers");
            ctl->AddComponentWith<DataController>([this](DataController& d) { d.Data = catalog; });
            BuildSaveData(s);
            if (extra) extra(s);
        });
        engine->LoadSceneNow(0);
        Frames(1);
    }
    void Stop() {
        engine = nullptr;
        context.reset();
    }
    // Loads the scene again in the same run (a new level start).
    void Reload() {
        engine->LoadScene(0);
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }
    void Run(double seconds) { engine->RunFor(seconds, kStep); }

    JsonController& Save() { return *JsonController::Instance(); }
    std::filesystem::path SavePath() const { return dir / "SaveJson.json"; }
    std::string SaveText() const { return eng::ReadFile(SavePath()).value_or(""); }

    static std::shared_ptr<ScriptebleObjectCellInfo> MakeCatalog(const std::vector<int>& grades) {
        auto c = std::make_shared<ScriptebleObjectCellInfo>();
        for (size_t i = 0; i < grades.size(); ++i) {
            Info row;
            row._typeCell = static_cast<TypeSell>(i);
            for (int j = 0; j < grades[i]; ++j)
                row.Icons.push_back(eng::Sprite{"badge:" + std::to_string(j) + ":ffcc88"});
            c->Info.push_back(std::move(row));
        }
        return c;
    }

    // A kitchen-like scene part: camera, world, canvas, HUD and tips jar.
    static void BuildKitchenParts(eng::Scene& s) {
        KitchenBuild b(s);
        b.camera = s.CreateObject("Camera");
        b.camera->transform.localPosition = KitchenLayout::kCameraPos;
        b.camera->AddComponentWith<eng::Camera>([](eng::Camera& c) {
            c.orthographic = true;
            c.orthographicSize = KitchenLayout::kOrthoSize;
        });
        b.world = s.CreateObject("World");
        b.canvas = s.CreateObject("Canvas");
        b.canvas->AddComponent<eng::Canvas>();
        BuildKitchenHud(b);
        BuildTipsJar(b);
    }

    std::filesystem::path dir;
    std::unique_ptr<GameContext> context;
    eng::Engine* engine = nullptr;
    std::shared_ptr<ScriptebleObjectCellInfo> catalog;
};
