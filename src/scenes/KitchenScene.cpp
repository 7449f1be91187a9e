/*
 * Assembles the kitchen scene from one entry function, BuildKitchenScene, at the bottom. A
 * KitchenBuild on its stack carries the scene, the shared roots and the templates from step to
 * step, so a builder can rely only on what earlier calls have filled in. Camera, room, counter,
 * table and queue are built by local helpers; board, HUD, tips jar, level screen and tutorials
 * come from other builders. The local scenery is made of primitive shapes placed by hand, with
 * small z steps deciding what covers what.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "core/DataController.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Text3D.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Camera.h"
#include "kitchen/LevelController.h"
#include "kitchen/Table.h"
#include "scenes/EconomyHud.h"
#include "scenes/KitchenBoard.h"
#include "scenes/KitchenCustomers.h"
#include "scenes/KitchenLayout.h"
#include "scenes/KitchenLooks.h"
#include "scenes/LevelScreen.h"
#include "scenes/SceneBuilders.h"
#include "scenes/Tutorials.h"
#include "scenes/UiKit.h"

namespace {

using namespace KitchenLayout;

// Room pieces stay out of the shadow pass.
eng::MeshRenderer* Block(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                         glm::vec3 scale, eng::Color color, bool unlit = false) {
    eng::MeshRenderer* m = MakeMesh(parent, name, kind, pos, scale, color, unlit);
    m->castShadow = false;
    return m;
}

void BuildCamera(KitchenBuild& b) {
    b.camera = b.scene.CreateObject("Main Camera");
    b.camera->transform.localPosition = kCameraPos;
    b.camera->AddComponentWith<eng::Camera>([](eng::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = kOrthoSize;
        // Depths count from the camera at z -20, so the range covers z -19.9 to 40; the window at
        // z 13.6 is 33.6 away. With an orthographic projection z decides what covers what but
        // never changes a piece's size.
        c.nearClip = 0.1f;
        c.farClip = 60.0f;
        c.clearColor = eng::Hex(0xFBEBD6);
    });
}

// A window in the back wall with a bit of sky, curtains and a sill.
void BuildWindow(eng::GameObject* room, glm::vec2 at, glm::vec2 size) {
    // The layers step nearer the camera from this plane. The frame's front is at z 13.6 and the
    // pane's at 13.5, so the pane hides all of the frame but a border of 0.15. The sun, centred at
    // 13.47 and 0.05 thick, just clears the pane. Thickening one layer without moving its centre
    // can bury the next.
    const float z = 13.6f;
    const eng::Color frame = eng::Hex(0xFFFDF8), curtain = eng::Hex(0xFF9E8A);
    Block(room, "WindowFrame", eng::MeshKind::Box, {at.x, at.y, z + 0.1f},
          {size.x + 0.3f, size.y + 0.3f, 0.2f}, frame, true);
    Block(room, "Window", eng::MeshKind::Box, {at.x, at.y, z}, {size.x, size.y, 0.2f}, eng::Hex(0xBFE6FF),
          true);
    Block(room, "Sun", eng::MeshKind::Sphere, {at.x - size.x * 0.25f, at.y + size.y * 0.2f, z - 0.13f},
          {0.55f, 0.55f, 0.05f}, eng::Hex(0xFFE08A), true);
    // Three overlapping balls read as one cloud, the middle one larger and 0.1 higher. Their x
    // offsets are fixed: the last ends 0.95 + 0.17 = 1.12 right of centre, just inside the 1.15
    // half width of a 2.3 wide pane, so a narrower window would let it stick out.
    for (int i = 0; i < 3; ++i)
        Block(room, "Cloud" + std::to_string(i), eng::MeshKind::Sphere,
              {at.x + 0.35f + 0.3f * float(i), at.y + size.y * 0.28f + (i == 1 ? 0.1f : 0.0f), z - 0.14f},
              glm::vec3(i == 1 ? 0.45f : 0.34f, i == 1 ? 0.38f : 0.28f, 0.05f), eng::Color(1.0f), true);
    Block(room, "WindowBarH", eng::MeshKind::Box, {at.x, at.y, z - 0.2f}, {size.x, 0.1f, 0.05f}, frame, true);
    Block(room, "WindowBarV", eng::MeshKind::Box, {at.x, at.y, z - 0.2f}, {0.1f, size.y, 0.05f}, frame, true);
    Block(room, "Sill", eng::MeshKind::Box, {at.x, at.y - size.y * 0.5f - 0.2f, z - 0.3f},
          {size.x + 0.7f, 0.16f, 0.5f}, eng::Hex(0xE9C9A0));
    for (int s = -1; s <= 1; s += 2) {
        Block(room, s < 0 ? "CurtainL" : "CurtainR", eng::MeshKind::Box,
              {at.x + float(s) * (size.x * 0.5f + 0.02f), at.y - 0.05f, z - 0.4f},
              {0.5f, size.y + 0.3f, 0.1f}, curtain, true);
        // For a 2.3 wide pane the folds lie 1.05 and 1.27 from the centre, inside the curtain's
        // span of 0.92 to 1.42; s mirrors them to the other side.
        for (int f = 0; f < 2; ++f)
            Block(room, "Fold", eng::MeshKind::Box,
                  {at.x + float(s) * (size.x * 0.5f - 0.1f + 0.22f * float(f)), at.y - 0.05f, z - 0.46f},
                  {0.05f, size.y + 0.3f, 0.02f}, eng::Hex(0xF08A76), true);
        Block(room, s < 0 ? "TieBackL" : "TieBackR", eng::MeshKind::Box,
              {at.x + float(s) * (size.x * 0.5f + 0.05f), at.y - 0.25f, z - 0.55f}, {0.6f, 0.1f, 0.1f},
              eng::Hex(0xFFD36E), true);
    }
    // Just above the frame, clear of the energy timer pill in the top bar.
    Block(room, "CurtainRod", eng::MeshKind::Capsule, {at.x, at.y + size.y * 0.5f + 0.06f, z - 0.5f},
          {0.08f, size.x * 0.5f + 0.7f, 0.08f}, eng::Hex(0xB0774A))
        ->gameObject()
        ->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
}

// A wall shelf with jars, a pot and a plant whose leaves trail over the edge.
void BuildShelf(eng::GameObject* room, glm::vec2 at, float width) {
    const float z = 12.8f;
    Block(room, "Shelf", eng::MeshKind::Box, {at.x, at.y, z}, {width, 0.16f, 0.9f}, eng::Hex(0xC98A5B));
    for (int s = -1; s <= 1; s += 2)
        Block(room, "Bracket", eng::MeshKind::Box,
              {at.x + float(s) * (width * 0.5f - 0.35f), at.y - 0.22f, z + 0.3f}, {0.12f, 0.32f, 0.3f},
              eng::Hex(0xA86F48));
    struct Jar {
        float x, w, h;
        unsigned glass, lid;
    };
    // The x values are offsets from the shelf's centre and ignore its width. The first jar reaches
    // 1.45 + 0.21 = 1.66 to the left, so a shelf narrower than 3.32 would leave it overhanging.
    const Jar jars[] = {{-1.45f, 0.42f, 0.58f, 0xFFD36E, 0xFF7A6B},
                        {-0.9f, 0.36f, 0.44f, 0xFF9E8A, 0x8CCBFF},
                        {-0.4f, 0.46f, 0.66f, 0x8EDFB4, 0xC9A7FF},
                        {0.55f, 0.38f, 0.5f, 0xC9A7FF, 0xFFD36E}};
    int n = 0;
    for (const Jar& j : jars) {
        const std::string id = std::to_string(n++);
        // The 0.08 is half the shelf's thickness, so the jar stands on top of it. A jar 0.58 high
        // ends 0.66 above at.y and its lid spans 0.65 to 0.75; the small overlap closes the gap.
        Block(room, "Jar" + id, eng::MeshKind::Capsule, {at.x + j.x, at.y + 0.08f + j.h * 0.5f, z - 0.1f},
              {j.w, j.h * 0.5f, j.w}, eng::Hex(j.glass));
        Block(room, "JarLid" + id, eng::MeshKind::Cylinder, {at.x + j.x, at.y + 0.12f + j.h, z - 0.1f},
              {j.w * 0.8f, 0.1f, j.w * 0.8f}, eng::Hex(j.lid));
    }
    // A little pot and plant at the right end.
    const float px = at.x + width * 0.5f - 0.45f;
    Block(room, "Pot", eng::MeshKind::Cylinder, {px, at.y + 0.3f, z - 0.1f}, {0.5f, 0.44f, 0.5f},
          eng::Hex(0xE07B5A));
    Block(room, "PotRim", eng::MeshKind::Cylinder, {px, at.y + 0.52f, z - 0.12f}, {0.58f, 0.1f, 0.58f},
          eng::Hex(0xC9654A));
    // The first five leaves form the crown. The last three step down in y, and their z of -0.2
    // brings their fronts to 12.3, just past the shelf's front face at 12.35, so they show in
    // front of it.
    const glm::vec3 leaves[] = {{0.0f, 0.82f, 0.0f},   {-0.22f, 0.72f, 0.0f}, {0.22f, 0.74f, 0.0f},
                                {-0.1f, 1.0f, 0.0f},   {0.14f, 0.98f, 0.0f},  {0.3f, 0.35f, -0.2f},
                                {0.36f, 0.05f, -0.2f}, {0.34f, -0.25f, -0.2f}};
    for (size_t i = 0; i < std::size(leaves); ++i)
        Block(room, "Leaf" + std::to_string(i), eng::MeshKind::Sphere,
              {px + leaves[i].x, at.y + leaves[i].y, z - 0.2f + leaves[i].z}, {0.28f, 0.22f, 0.2f},
              i % 2 ? eng::Hex(0x6CC38A) : eng::Hex(0x4FAE73));
}

// A pendant lamp hanging from above the top bar, with a warm glow.
void BuildLamp(eng::GameObject* room, float x, float y) {
    const float z = 9.0f;
    // The cord runs from y to y + 2, so at y 8.05 it ends at 10.05, above the visible edge at 9.6.
    // A lamp hung below 7.6 would show the cord's loose end.
    Block(room, "LampCord", eng::MeshKind::Cylinder, {x, y + 1.0f, z}, {0.05f, 2.0f, 0.05f},
          eng::Hex(0x5B4636));
    // The larger z puts the glow behind the shade, so it shows around the lamp without covering
    // it.
    KitchenLayout::MakeFlatShape(room, "LampGlow", {x, y - 0.25f, z + 0.5f}, {2.6f, 2.2f}, "ui:circle",
                                 eng::Color(0.1f, 0.08f, 0.03f, 0.0f));
    Block(room, "LampShade", eng::MeshKind::Cone, {x, y, z}, {0.95f, 0.5f, 0.95f}, eng::Hex(0x4FAE9A));
    Block(room, "LampBand", eng::MeshKind::Cylinder, {x, y - 0.24f, z - 0.02f}, {0.97f, 0.05f, 0.97f},
          eng::Hex(0xFFD36E), true);
    Block(room, "LampBulb", eng::MeshKind::Sphere, {x, y - 0.3f, z}, glm::vec3(0.3f), eng::Hex(0xFFF2B8),
          true);
}

// The room behind the counter and the kitchen floor under the grid.
void BuildRoom(eng::GameObject* world) {
    // Neither the room nor the world root is moved, so the positions passed below are world
    // coordinates.
    eng::GameObject* room = eng::CreateObject("Room", world);
    KitchenLooks::Backdrop(room);
    BuildWindow(room, {-2.35f, 6.9f}, {2.3f, 1.5f});
    BuildShelf(room, {3.15f, 7.35f}, 4.4f);
    BuildLamp(room, -0.95f, 8.05f);
    BuildLamp(room, 1.1f, 8.25f);
}

void BuildCounter(KitchenBuild& b) {
    b.counter = eng::CreateObject("Counter", b.world);
    // h is 1.7, which centres the front at 3.2 + 0.85 = 4.05. The first queue point has the same y
    // but z 2, behind this box, so the counter hides the customer's legs. The front is 11.4 wide
    // against 10.8 in view, which keeps its ends off screen.
    const float h = kCounterTopY - kCounterBottomY;
    Block(b.counter, "Front", eng::MeshKind::Box, {0.0f, kCounterBottomY + h * 0.5f, kCounterZ},
          {11.4f, h, 1.0f}, eng::Hex(0xC98A5B));
    Block(b.counter, "Top", eng::MeshKind::Box, {0.0f, kCounterTopY, kCounterZ - 0.1f}, {11.6f, 0.28f, 1.3f},
          eng::Hex(0xF5E1C8));
    // Panels 1.8 wide at every 2.2 leave gaps of 0.4, with the third at x 0. Centred at z -0.52
    // and 0.05 thick, they stand 0.045 proud of the front face at -0.5.
    for (int i = 0; i < 5; ++i)
        Block(b.counter, "Panel" + std::to_string(i), eng::MeshKind::Box,
              {-4.4f + 2.2f * float(i), kCounterBottomY + h * 0.48f, kCounterZ - 0.52f},
              {1.8f, h * 0.6f, 0.05f}, eng::Hex(0xB8794C));
}

// The serving table with the tray spot and the serve sparkle.
void BuildTable(KitchenBuild& b) {
    eng::GameObject* go = eng::CreateObject("Table", b.world);
    // Everything below is local to this object, so changing kTablePos moves the table, the tray
    // spot and the sparkle together.
    go->transform.localPosition = kTablePos;
    Block(go, "Top", eng::MeshKind::Box, {0.0f, -0.1f, 0.0f}, {kTableSize.x, 0.22f, kTableSize.z},
          eng::Hex(0xF5E1C8));
    Block(go, "Apron", eng::MeshKind::Box, {0.0f, -0.5f, -0.1f}, {kTableSize.x - 0.2f, 0.6f, 0.9f},
          eng::Hex(0xD89466));
    // Half the table's width as y scale makes the roll exactly as long as the top once it is
    // turned onto x.
    Block(go, "Edge", eng::MeshKind::Capsule, {0.0f, -0.1f, -0.5f}, {0.26f, kTableSize.x * 0.5f, 0.26f},
          eng::Hex(0xEBCFAE))
        ->gameObject()
        ->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The runner's front at z -0.64 lies just ahead of the rolled edge, which reaches -0.63; the
    // hem is another 0.02 nearer, so their front faces don't coincide.
    Block(go, "Runner", eng::MeshKind::Box, {0.0f, -0.32f, -0.62f}, {1.2f, 0.5f, 0.04f}, eng::Hex(0xFF9E8A));
    Block(go, "RunnerHem", eng::MeshKind::Box, {0.0f, -0.56f, -0.64f}, {1.2f, 0.06f, 0.04f}, eng::Color(1.0f),
          true);
    for (int s = -1; s <= 1; s += 2)
        Block(go, "Leg", eng::MeshKind::Box, {float(s) * (kTableSize.x * 0.5f - 0.25f), -0.65f, -0.58f},
              {0.22f, 0.4f, 0.06f}, eng::Hex(0xB8794C));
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
        // TrayPlaces counts the centre place as well as the row, so this one setting fixes both
        // the mats and the number of points Podnos receives.
        t.PrefabsPodnos = MakeTrayTemplate(GameContent::Get().Kitchen.TrayPlaces);
        t.TableSpawn = spot;
        t.EffectSpawn = fx;
    });
    b.table = go;
}

void BuildLevelFlow(KitchenBuild& b) {
    eng::GameObject* queue = eng::CreateObject("Queue", b.world);
    std::vector<eng::Ref<eng::GameObject>> points;
    // Capped at the size of the layout table because the loop indexes it directly. A setting of
    // zero or less gives an empty queue.
    const int count = std::min(GameContent::Get().Kitchen.QueuePoints, int(kQueuePoint.size()));
    for (int i = 0; i < count; ++i) {
        eng::GameObject* p = eng::CreateObject("Point" + std::to_string(i), queue);
        p->transform.localPosition = kQueuePoint[size_t(i)];
        // Point 0, at the counter, keeps yaw 0 and the others turn by kQueueYaw. Points are stored
        // counter first, so a point's index is its place in the queue.
        p->transform.SetLocalEulerAngles({0.0f, i == 0 ? 0.0f : kQueueYaw, 0.0f});
        points.emplace_back(p);
    }
    b.levelRoot = eng::CreateObject("Customers", b.world);
    b.levelRoot->AddComponentWith<LevelController>([&](LevelController& lc) {
        lc.Levels = GameContent::Get().Levels;
        lc.ObjectPlayer = KitchenCustomers::MakeCustomerTemplates();
        lc.Points = points;
        // Taken from b at this moment, so BuildKitchenBoard must already have filled in
        // cellTemplate; run earlier, this would hand over an empty template.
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
    // Made before the controllers, since the DataController below is given this same catalog.
    b.catalog = MakeKitchenCatalog(content.GetCatalog());

    BuildCamera(b);
    // The room, counter, table and queue all parent themselves to this root, so it has to exist
    // before any of them is built.
    b.world = scene.CreateObject("Kitchen");
    b.canvas = UiKit::MakeCanvas(nullptr, "Canvas");

    b.controllers = scene.CreateObject("Controllers");
    b.controllers->AddComponentWith<DataController>([&](DataController& d) {
        d.Data = b.catalog;
        d.AlchimyLevels = content.AlchimyLevels;
    });
    // Added to the same object after DataController, whose setup has by then received the catalog
    // and AlchimyLevels.
    b.controllers->AddComponent<GameController>();

    BuildRoom(b.world);
    BuildCounter(b);
    BuildTable(b);
    BuildKitchenBoard(b);
    BuildLevelFlow(b);
    BuildKitchenHud(b);
    BuildTipsJar(b);
    BuildLevelScreen(b);
    BuildKitchenTutorials(scene);
}
