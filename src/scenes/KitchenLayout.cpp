/*
 * Builds the kitchen's reusable pieces: item and tray templates, single mesh or billboard
 * children, the catalog with its models, and the grid's measurements. A template only stores a
 * build function, so its objects appear when it is run with a parent, and what the function needs
 * is captured by value. MakeKitchenCatalog calls MakeItemModel once per icon. MakeTrayTemplate
 * takes mats and place points from the same TrayPlace, which keeps them in line along x. Nothing
 * here keeps state between calls.
 */
#include "scenes/KitchenLayout.h"

#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/object/GameObject.h"
#include "kitchen/ModelSprite.h"
#include "kitchen/Podnos.h"

namespace KitchenLayout {

eng::Template MakeItemModel(const eng::Sprite& icon, const std::string& name) {
    // The smoke is handed over as an unbuilt template, so a new item has no smoke object until
    // something runs EffectGrill. It sits 0.45 above the item's centre and slightly nearer the
    // camera.
    const eng::Template smoke{"GrillSmoke", [](eng::GameObject* parent) {
                                  eng::GameObject* go = eng::CreateObject("GrillSmoke", parent);
                                  go->transform.localPosition = {0.0f, 0.45f, -0.05f};
                                  auto* fx = go->AddComponent<eng::ParticleEffect>();
                                  fx->style = eng::ParticleStyle::Smoke;
                                  fx->color = eng::Color(0.85f, 0.82f, 0.8f, 0.8f);
                                  fx->loop = true;
                                  fx->duration = 1.6f;
                                  fx->size = 0.5f;
                                  fx->count = 8;
                                  return go;
                              }};
    // icon, name and smoke are copied into the closure because the template outlives this call and
    // may run many times.
    return eng::Template{"Item " + name, [icon, name, smoke](eng::GameObject* parent) {
                             eng::GameObject* go = eng::CreateObject("Item " + name, parent);
                             auto* board = go->AddComponent<eng::Billboard>();
                             board->size = glm::vec2(kItemModelSize);
                             board->material.mainTexture = icon;
                             board->material.unlit = true;
                             go->AddComponentWith<ModelSprite>([&](ModelSprite& m) {
                                 m.AllObject = {eng::Ref<eng::Component>(board)};
                                 m.EffectGrill = smoke;
                             });
                             return go;
                         }};
}

std::shared_ptr<ScriptebleObjectCellInfo> MakeKitchenCatalog(const ScriptebleObjectCellInfo& plain) {
    auto catalog = std::make_shared<ScriptebleObjectCellInfo>(plain);
    for (auto& row : catalog->Info) {
        // Dropping models that came with the copy keeps Model parallel to Icons: index g is the
        // same grade in both.
        row.Model.clear();
        // A row may have fewer names than icons; the icon's id then names the model. With 3 icons
        // and 2 names, grade 2 takes Icons[2].id. A row without icons ends up without models.
        for (size_t g = 0; g < row.Icons.size(); ++g)
            row.Model.push_back(
                MakeItemModel(row.Icons[g], g < row.Names.size() ? row.Names[g] : row.Icons[g].id));
    }
    return catalog;
}

namespace {

// Like MakeMesh, but also takes a rotation and keeps the part out of the shadow pass. Placement is
// relative to the parent, so tilting the parent tilts the whole body.
eng::MeshRenderer* TrayPart(eng::GameObject* parent, const std::string& name, eng::MeshKind kind,
                            glm::vec3 pos, glm::vec3 scale, eng::Color color,
                            glm::vec3 euler = glm::vec3(0.0f)) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    go->transform.localScale = scale;
    go->transform.SetLocalEulerAngles(euler);
    auto* m = go->AddComponent<eng::MeshRenderer>();
    m->mesh = kind;
    m->material.color = color;
    m->castShadow = false;
    return m;
}

// A wooden serving tray in its own flat frame: rounded base, rolled rim,
// cut-out handles at the short ends and a mat for every place.
void BuildTrayBody(eng::GameObject* body, int places) {
    const eng::Color wood = eng::Hex(0xE9AE6E), rim = eng::Hex(0xC98548), mat = eng::Hex(0xFFF6E6);
    const float w = 2.7f, d = 1.05f, r = 0.16f;  // inner size and corner radius
    // Two crossed boxes, 2.38 x 1.05 and 2.7 x 0.73, leave a 0.16 square open at each corner,
    // which a cylinder of diameter 0.32 rounds off.
    TrayPart(body, "Base", eng::MeshKind::Box, {0.0f, 0.0f, 0.0f}, {w - 2.0f * r, 0.1f, d}, wood);
    TrayPart(body, "BaseL", eng::MeshKind::Box, {0.0f, 0.0f, 0.0f}, {w, 0.1f, d - 2.0f * r}, wood);
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the x side and i / 2 the z side, so i = 2 is the left back corner at (-1.19,
        // 0.365).
        const float x = (i % 2 ? 1.0f : -1.0f) * (w * 0.5f - r), z = (i / 2 ? 1.0f : -1.0f) * (d * 0.5f - r);
        TrayPart(body, "Corner" + std::to_string(i), eng::MeshKind::Cylinder, {x, 0.0f, z},
                 {2.0f * r, 0.1f, 2.0f * r}, wood);
        // The 0.7 r offset puts the ball where the rim bars' axes meet: 1.19 + 0.112 = 1.302
        // equals rx, and 0.365 + 0.112 = 0.477 equals rz. Changing one formula without the other
        // opens the rim at the corners.
        TrayPart(body, "RimCorner" + std::to_string(i), eng::MeshKind::Sphere,
                 {x * 1.0f + (x > 0 ? r : -r) * 0.7f, 0.08f, z + (z > 0 ? r : -r) * 0.7f}, glm::vec3(0.17f),
                 rim);
    }
    // The rim: rounded bars along the edges.
    const float rx = w * 0.5f - r * 0.3f, rz = d * 0.5f - r * 0.3f;
    for (int s = -1; s <= 1; s += 2) {
        // A capsule stands along y and its y scale is half its length, so the long bars are turned
        // onto x and the short ones onto z. The extra 0.05 runs their ends into the corner balls.
        TrayPart(body, s < 0 ? "RimFront" : "RimBack", eng::MeshKind::Capsule, {0.0f, 0.08f, rz * float(s)},
                 {0.17f, (w - 2.0f * r) * 0.5f + 0.05f, 0.17f}, rim, {0.0f, 0.0f, 90.0f});
        TrayPart(body, s < 0 ? "RimLeft" : "RimRight", eng::MeshKind::Capsule, {rx * float(s), 0.08f, 0.0f},
                 {0.17f, (d - 2.0f * r) * 0.5f + 0.05f, 0.17f}, rim, {90.0f, 0.0f, 0.0f});
        // Handles: a grip bar on two stubs at each short end.
        const float hx = (rx + 0.32f) * float(s);
        // The grip lies 0.32 outside the rim's axis and the stubs are centred halfway, at 0.16, so
        // they bridge the gap.
        TrayPart(body, s < 0 ? "GripL" : "GripR", eng::MeshKind::Capsule, {hx, 0.1f, 0.0f},
                 {0.14f, 0.3f, 0.14f}, rim, {90.0f, 0.0f, 0.0f});
        for (int k = -1; k <= 1; k += 2)
            TrayPart(body, s < 0 ? "StubL" : "StubR", eng::MeshKind::Capsule,
                     {(rx + 0.16f) * float(s), 0.1f, 0.26f * float(k)}, {0.11f, 0.17f, 0.11f}, rim,
                     {0.0f, 0.0f, 90.0f});
    }
    // Mats under the places (centre and the row); place 0 shares the middle mat.
    for (int i = 1; i < places; ++i) {
        // With places = 4 the mats fall at x -0.95, 0 and 0.95. The larger disc sits 0.01 lower,
        // so its border shows as an edge around the mat. One place or none makes no mats.
        const float x = TrayPlace(i, places).x;
        TrayPart(body, "MatEdge" + std::to_string(i), eng::MeshKind::Cylinder, {x, 0.055f, -0.08f},
                 {0.78f, 0.02f, 0.6f}, eng::Hex(0xF2D2A8));
        TrayPart(body, "Mat" + std::to_string(i), eng::MeshKind::Cylinder, {x, 0.065f, -0.08f},
                 {0.68f, 0.02f, 0.5f}, mat);
    }
}

}  // namespace

eng::Template MakeTrayTemplate(int places) {
    return eng::Template{"Tray", [places](eng::GameObject* parent) {
                             eng::GameObject* tray = eng::CreateObject("Tray", parent);
                             eng::GameObject* board = eng::CreateObject("Board", tray);
                             // Tilted towards the camera so its top reads as a tray.
                             board->transform.SetLocalEulerAngles({-48.0f, 0.0f, 0.0f});
                             BuildTrayBody(board, places);
                             std::vector<eng::Ref<eng::GameObject>> centers;
                             for (int i = 0; i < places; ++i) {
                                 eng::GameObject* place =
                                     eng::CreateObject("Place" + std::to_string(i), tray);
                                 // Places hang on the tray and not on the tilted board, so they
                                 // stay level. Centers is filled in the same order, which makes
                                 // its index the place number.
                                 place->transform.localPosition = TrayPlace(i, places);
                                 centers.emplace_back(place);
                             }
                             tray->AddComponentWith<Podnos>([&](Podnos& p) { p.Centers = centers; });
                             return tray;
                         }};
}

}  // namespace KitchenLayout

// Each pitch is capped at full size, so a small grid keeps normal slots and SlotCenter centres it
// in the spare room. A 6 x 5 grid gets 9.75 / 6 = 1.625 and 6.8 / 5 = 1.36; the scale is the
// smaller ratio, min(0.833, 0.8) = 0.8, so slots fit both ways undistorted.
KitchenLayout::GridShape KitchenLayout::GridShapeFor(int columns, int rows) {
    GridShape g;
    // At least one column and one row, since both are divisors below.
    g.columns = std::max(1, columns);
    g.rows = std::max(1, rows);
    g.pitchX = std::min(kSlotPitchX, kGridWidth / float(g.columns));
    g.pitchY = std::min(kSlotPitchY, (kGridTopY - kGridBottomY) / float(g.rows));
    g.scale = std::min(g.pitchX / kSlotPitchX, g.pitchY / kSlotPitchY);
    return g;
}

eng::Billboard* KitchenLayout::MakeFlatShape(eng::GameObject* parent, const std::string& name, glm::vec3 pos,
                                             glm::vec2 size, const std::string& shape, eng::Color color) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    auto* b = go->AddComponent<eng::Billboard>();
    b->size = size;
    b->material.mainTexture = eng::Sprite{shape};
    b->material.color = color;
    b->material.unlit = true;
    return b;
}

// Shadow casting stays at the component's default; a caller that wants it off, or needs a
// rotation, works on the returned renderer.
eng::MeshRenderer* KitchenLayout::MakeMesh(eng::GameObject* parent, const std::string& name,
                                           eng::MeshKind kind, glm::vec3 pos, glm::vec3 scale,
                                           eng::Color color, bool unlit) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    go->transform.localScale = scale;
    auto* m = go->AddComponent<eng::MeshRenderer>();
    m->mesh = kind;
    m->material.color = color;
    m->material.unlit = unlit;
    return m;
}
