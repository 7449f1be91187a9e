#pragma once
#include "engine/anim/MeshRenderer.h"
// Where things stand in the kitchen scene, shared by every part builder.
// World: orthographic camera, orthographicSize 9.6, at (0, 0, -20) looking
// along +z; x in [-5.4, 5.4], y in [-9.6, 9.6]; 1 world unit = 100 canvas
// units; nearer the camera = smaller z. Canvas: 1080 x 1920, origin bottom-left.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "core/KitchenTuning.h"
#include "core/ScriptebleObjectCellInfo.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"

namespace KitchenLayout {

// Camera.
inline constexpr float kOrthoSize = 9.6f;
inline constexpr glm::vec3 kCameraPos{0.0f, 0.0f, -20.0f};
inline constexpr float kWorldHalfWidth = 5.4f;
inline constexpr float kUnitsToCanvas = 100.0f;
// World (x, y) -> canvas units, for UI that sits over a world object.
constexpr glm::vec2 WorldToCanvas(glm::vec2 w) {
    return {w.x * kUnitsToCanvas + 540.0f, w.y * kUnitsToCanvas + 960.0f};
}

// Top bar HUD (UI, economy): world y above this.
inline constexpr float kHudBottomY = 8.4f;

// Customers and counter: y in [3.2, 8.2].
// Point 0 is the counter; the others step right and back. kitchen.json says how many are used.
inline constexpr std::array<glm::vec3, KitchenTuning::kMaxQueuePoints> kQueuePoint{{
    {0.0f, 4.05f, 2.0f},
    {2.05f, 4.35f, 3.5f},
    {3.75f, 4.6f, 5.0f},
    {5.1f, 4.8f, 6.5f},
    {6.3f, 5.0f, 8.0f},
    {7.4f, 5.15f, 9.5f},
}};
// Waiting customers look towards the counter (yaw, degrees); the current one faces the camera.
inline constexpr float kQueueYaw = 20.0f;
inline constexpr float kCounterTopY = 4.9f;
inline constexpr float kCounterBottomY = 3.2f;
inline constexpr float kCounterZ = 0.0f;
// A customer is about 3.1 units tall from its feet (its object's origin).
inline constexpr float kCustomerHeight = 3.1f;
// Order bubbles sit above the head, one per line (kitchen.json: bubblesPerCustomer).
inline constexpr float kBubbleY = 3.7f;  // local to the customer
inline constexpr float kBubbleSpacing = 0.95f;
inline constexpr float kBubbleRadius = 0.45f;
// Tips jar (economy) at the counter's left.
inline constexpr glm::vec3 kTipsJarPos{-3.9f, 5.35f, -0.6f};

// Serving table with the tray: y in [1.4, 3.0].
inline constexpr glm::vec3 kTablePos{0.0f, 2.2f, -0.5f};
inline constexpr glm::vec3 kTableSize{3.6f, 1.1f, 1.0f};
// Place points on the tray, local to the tray: 0 centre (one-line orders),
// 1..n a row centred on the tray (n = bubblesPerCustomer).
inline constexpr float kTrayPlaceSpacing = 0.95f;
constexpr glm::vec3 TrayPlace(int i, int places) {
    const float row = float(places - 2) * 0.5f;
    return {i == 0 ? 0.0f : (float(i - 1) - row) * kTrayPlaceSpacing, 0.1f, -0.3f};
}
inline constexpr float kItemModelSize = 1.2f;  // billboard side of an item model

// Grill board slides in from the left, bonus/salt board from the right.
inline constexpr glm::vec3 kGrillBoardPos{-3.9f, 2.2f, -0.5f};
inline constexpr glm::vec3 kBonusBoardPos{3.7f, 2.2f, -0.5f};
inline constexpr float kBoardHiddenDrop = 5.0f;

// Grid: the slots fill y in [-6.2, 0.6]; the default 5 x 4 fills it at full
// size, a denser grid (kitchen.json) shrinks its slots and their cells to fit.
inline constexpr float kGridTopY = 0.6f;
inline constexpr float kGridBottomY = -6.2f;
inline constexpr float kSlotPitchX = 1.95f;
inline constexpr float kSlotPitchY = (kGridTopY - kGridBottomY) / 4;  // 1.7
inline constexpr float kGridWidth = kSlotPitchX * 5;
inline constexpr float kSlotSize = 1.6f;
inline constexpr float kGridZ = 0.0f;
inline constexpr float kCellZ = -0.2f;  // cells lie in front of their slots
struct GridShape {
    int columns = 5, rows = 4;
    float pitchX = kSlotPitchX, pitchY = kSlotPitchY;
    float scale = 1.0f;  // of a slot and what lies on it
    // Centre of slot (column c, row r); row 0 is the top row.
    glm::vec3 SlotCenter(int c, int r) const {
        const float spareY = (kGridTopY - kGridBottomY) - pitchY * float(rows);
        return {(float(c) - float(columns - 1) * 0.5f) * pitchX,
                kGridTopY - spareY * 0.5f - pitchY * (float(r) + 0.5f), kGridZ};
    }
};
GridShape GridShapeFor(int columns, int rows);

// Dispenser row (UI buttons): world y in [-9.0, -7.0] = canvas y in [60, 260].
inline constexpr float kDispenserRowCanvasY = 160.0f;
inline constexpr float kDispenserButtonSize = 118.0f;
inline constexpr float kDispenserSpacing = 128.0f;

// Builders shared by the kitchen scene and the tests.
// An item model: a billboard of the icon carrying ModelSprite, with a smoke
// puff as its grilled effect.
eng::Template MakeItemModel(const eng::Sprite& icon, const std::string& name);
// A primitive mesh child at a local position and scale.
eng::MeshRenderer* MakeMesh(eng::GameObject* parent, const std::string& name, eng::MeshKind kind,
                            glm::vec3 pos, glm::vec3 scale, eng::Color color, bool unlit = false);
// A flat, unlit camera-facing shape (crisp edges, unlike a squashed sphere).
eng::Billboard* MakeFlatShape(eng::GameObject* parent, const std::string& name, glm::vec3 pos, glm::vec2 size,
                              const std::string& shape, eng::Color color);
// A copy of the plain catalog with a model for every grade of every row.
std::shared_ptr<ScriptebleObjectCellInfo> MakeKitchenCatalog(const ScriptebleObjectCellInfo& plain);
// The tray: a wooden tray with `places` place points, carrying Podnos.
eng::Template MakeTrayTemplate(int places);

}  // namespace KitchenLayout

// What the kitchen's part builders hand each other. Raw pointers live only
// while the scene is being built; components keep Refs.
struct KitchenBuild {
    explicit KitchenBuild(eng::Scene& s) : scene(s) {}

    eng::Scene& scene;
    eng::GameObject* camera = nullptr;
    eng::GameObject* world = nullptr;        // root of the 3D kitchen
    eng::GameObject* canvas = nullptr;       // the screen canvas (UI root)
    eng::GameObject* controllers = nullptr;  // DataController, GameController, ...
    eng::GameObject* counter = nullptr;
    eng::GameObject* levelRoot = nullptr;  // LevelController; customers spawn under it
    eng::GameObject* table = nullptr;      // Table
    eng::GameObject* grid = nullptr;       // parent of the grid slots (kitchen board)
    eng::GameObject* grillBoard = nullptr;
    eng::GameObject* bonusBoard = nullptr;
    eng::GameObject* dispenserRow = nullptr;
    eng::GameObject* hud = nullptr;  // top bar (economy)
    // The ingredient cell; the kitchen board builder makes it, the level flow
    // uses it for the starting cells.
    eng::Template cellTemplate;
    // The catalog with item models, as the kitchen's DataController holds it.
    std::shared_ptr<ScriptebleObjectCellInfo> catalog;
};
