#include <string>

#include "core/DataController.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Text3D.h"
#include "kitchen/LevelController.h"
#include "kitchen/Table.h"
#include "scenes/EconomyHud.h"
#include "scenes/KitchenBoard.h"
#include "scenes/KitchenCustomers.h"
#include "scenes/KitchenLayout.h"
#include "scenes/LevelScreen.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

namespace {

using namespace KitchenLayout;

eng::MeshRenderer* Block(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                         glm::vec3 scale, eng::Color color, bool unlit = false) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    go->transform.localScale = scale;
    auto* m = go->AddComponent<eng::MeshRenderer>();
    m->mesh = kind;
    m->material.color = color;
    m->material.unlit = unlit;
    m->castShadow = false;
    return m;
}

void BuildCamera(KitchenBuild& b) {
    b.camera = b.scene.CreateObject("Main Camera");
    b.camera->transform.localPosition = kCameraPos;
    b.camera->AddComponentWith<eng::Camera>([](eng::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = kOrthoSize;
        c.nearClip = 0.1f;
        c.farClip = 60.0f;
        c.clearColor = eng::Hex(0xFBEBD6);
    });
}

// The room behind the counter and the kitchen floor under the grid.
void BuildRoom(eng::GameObject* world) {
    eng::GameObject* room = eng::CreateObject("Room", world);
    Block(room, "Wall", eng::MeshKind::Box, {0.0f, 6.4f, 14.0f}, {13.0f, 7.0f, 0.5f}, eng::Hex(0xFFE3C4),
          true);
    Block(room, "WallStripe", eng::MeshKind::Box, {0.0f, 3.6f, 13.6f}, {13.0f, 1.4f, 0.3f},
          eng::Hex(0xF6B98C), true);
    Block(room, "Window", eng::MeshKind::Box, {-2.6f, 7.1f, 13.6f}, {3.4f, 2.2f, 0.2f}, eng::Hex(0xBFE6FF),
          true);
    Block(room, "WindowFrameH", eng::MeshKind::Box, {-2.6f, 7.1f, 13.4f}, {3.6f, 0.12f, 0.1f},
          eng::Color(1.0f), true);
    Block(room, "WindowFrameV", eng::MeshKind::Box, {-2.6f, 7.1f, 13.4f}, {0.12f, 2.4f, 0.1f},
          eng::Color(1.0f), true);
    Block(room, "Sun", eng::MeshKind::Sphere, {-3.5f, 7.6f, 13.45f}, {0.6f, 0.6f, 0.05f}, eng::Hex(0xFFE08A),
          true);
    // A menu board on the wall.
    Block(room, "MenuBoard", eng::MeshKind::Box, {2.8f, 7.2f, 13.6f}, {2.6f, 1.8f, 0.2f}, eng::Hex(0x4E6B5C),
          true);
    Block(room, "MenuFrame", eng::MeshKind::Box, {2.8f, 7.2f, 13.7f}, {2.8f, 2.0f, 0.2f}, eng::Hex(0xB0774A),
          true);
    eng::GameObject* menu = eng::CreateObject("MenuText", room);
    menu->transform.localPosition = {2.8f, 7.2f, 13.3f};
    menu->AddComponentWith<eng::Text3D>([](eng::Text3D& t) {
        t.text = "TODAY\nFRESH & TASTY";
        t.size = 0.34f;
        t.color = eng::Color(1.0f);
        t.outline = false;
    });
    // Awning over the counter.
    for (int i = 0; i < 7; ++i) {
        const eng::Color c = i % 2 == 0 ? eng::Hex(0xFF7A6B) : eng::Color(1.0f);
        Block(room, "Awning" + std::to_string(i), eng::MeshKind::Box, {-4.8f + 1.6f * float(i), 9.0f, 1.5f},
              {1.6f, 0.5f, 0.3f}, c, true);
    }
    // Floor of the kitchen, under the grid and the dispensers.
    Block(room, "Floor", eng::MeshKind::Box, {0.0f, -3.3f, 6.0f}, {12.0f, 13.0f, 0.5f}, eng::Hex(0xF3D9B8),
          true);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 6; ++c)
            if ((r + c) % 2 == 0)
                Block(room, "Tile", eng::MeshKind::Box,
                      {-4.5f + 1.8f * float(c), -8.7f + 1.8f * float(r), 5.7f}, {1.8f, 1.8f, 0.1f},
                      eng::Hex(0xEBCBA4), true);
}

void BuildCounter(KitchenBuild& b) {
    b.counter = eng::CreateObject("Counter", b.world);
    const float h = kCounterTopY - kCounterBottomY;
    Block(b.counter, "Front", eng::MeshKind::Box, {0.0f, kCounterBottomY + h * 0.5f, kCounterZ},
          {11.4f, h, 1.0f}, eng::Hex(0xC98A5B));
    Block(b.counter, "Top", eng::MeshKind::Box, {0.0f, kCounterTopY, kCounterZ - 0.1f}, {11.6f, 0.28f, 1.3f},
          eng::Hex(0xF5E1C8));
    for (int i = 0; i < 5; ++i)
        Block(b.counter, "Panel" + std::to_string(i), eng::MeshKind::Box,
              {-4.4f + 2.2f * float(i), kCounterBottomY + h * 0.48f, kCounterZ - 0.52f},
              {1.8f, h * 0.6f, 0.05f}, eng::Hex(0xB8794C));
}

// The serving table with the tray spot and the serve sparkle.
void BuildTable(KitchenBuild& b) {
    eng::GameObject* go = eng::CreateObject("Table", b.world);
    go->transform.localPosition = kTablePos;
    Block(go, "Top", eng::MeshKind::Box, {0.0f, -0.1f, 0.0f}, {kTableSize.x, 0.22f, kTableSize.z},
          eng::Hex(0xF5E1C8));
    Block(go, "Apron", eng::MeshKind::Box, {0.0f, -0.5f, -0.1f}, {kTableSize.x - 0.2f, 0.6f, 0.9f},
          eng::Hex(0xD89466));
    eng::GameObject* spot = eng::CreateObject("TraySpot", go);
    spot->transform.localPosition = {0.0f, 0.15f, -0.2f};
    eng::GameObject* fxGo = eng::CreateObject("ServeSparkle", spot);
    fxGo->transform.localPosition = {0.0f, 0.4f, -0.4f};
    auto* fx = fxGo->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Sparkle;
        p.color = eng::Hex(0xFFE08A);
        p.duration = 0.6f;
        p.size = 0.35f;
        p.count = 14;
    });
    go->AddComponentWith<Table>([&](Table& t) {
        t.PrefabsPodnos = MakeTrayTemplate();
        t.TableSpawn = spot;
        t.EffectSpawn = fx;
    });
    b.table = go;
}

void BuildLevelFlow(KitchenBuild& b) {
    eng::GameObject* queue = eng::CreateObject("Queue", b.world);
    std::vector<eng::Ref<eng::GameObject>> points;
    for (int i = 0; i < kQueuePoints; ++i) {
        eng::GameObject* p = eng::CreateObject("Point" + std::to_string(i), queue);
        p->transform.localPosition = kQueuePoint[size_t(i)];
        p->transform.SetLocalEulerAngles({0.0f, i == 0 ? 0.0f : kQueueYaw, 0.0f});
        points.emplace_back(p);
    }
    b.levelRoot = eng::CreateObject("Customers", b.world);
    b.levelRoot->AddComponentWith<LevelController>([&](LevelController& lc) {
        lc.Levels = GameContent::Get().Levels;
        lc.ObjectPlayer = KitchenCustomers::MakeCustomerTemplates();
        lc.Points = points;
        lc.CellPrefabs = b.cellTemplate;
    });
}

}  // namespace

// Set-up runs in spawn order: save data, catalog and state, table, board,
// level flow (lays out the customers and starting cells), HUD, tips jar, and
// the level screen last, which starts play.
void BuildKitchenScene(eng::Scene& scene) {
    BuildSaveData(scene);
    KitchenBuild b(scene);
    const GameContent& content = GameContent::Get();
    b.catalog = MakeKitchenCatalog(content.GetCatalog());

    BuildCamera(b);
    b.world = scene.CreateObject("Kitchen");
    b.canvas = UiKit::MakeCanvas(nullptr, "Canvas");

    b.controllers = scene.CreateObject("Controllers");
    b.controllers->AddComponentWith<DataController>([&](DataController& d) {
        d.Data = b.catalog;
        d.AlchimyLevels = content.AlchimyLevels;
    });
    b.controllers->AddComponent<GameController>();

    BuildRoom(b.world);
    BuildCounter(b);
    BuildTable(b);
    BuildKitchenBoard(b);
    BuildLevelFlow(b);
    BuildKitchenHud(b);
    BuildTipsJar(b);
    BuildLevelScreen(b);
}
