/*
 * Builds the visible body of one hub piece out of primitive meshes: tables, floor, walls, counter,
 * lamps, plants, windows, door and sign. HubPieceLooks::Build is the way in. It first looks for a
 * builder keyed by model and look name; the models not in that table get the look's index in its
 * HubContent list as a style number, which their builder switches on. The builders go through a
 * few small helpers that add child meshes, groups, labels and nav obstacles. Nothing here clears
 * earlier children, so a second Build on the same object adds to what is already there.
 */
#include "scenes/HubPieceLooks.h"

#include <cmath>
#include <functional>
#include <map>

#include "core/HubContent.h"
#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/input/Text3D.h"
#include "engine/nav/NavObstacle.h"
#include "scenes/MeshPart.h"

namespace {

using eng::Hex;
using eng::MeshKind;
using glm::vec3;

eng::GameObject* Mesh(eng::GameObject* parent, const std::string& name, MeshKind kind, vec3 pos, vec3 scale,
                      eng::Color color, bool unlit = false, vec3 euler = vec3(0.0f)) {
    // The argument before euler is true only for parts that are lit and nearly opaque. A bulb
    // (unlit) passes false, and so does the counter's glass case, whose alpha is 0.35.
    return MeshPart(parent, name, kind, pos, scale, color, unlit, !unlit && color.a > 0.9f, euler);
}

// Makes an empty child whose local position and yaw carry all the parts hung under it, so a chair
// or window can be laid out around its own origin and then placed as a whole. The yaw is in
// degrees.
eng::GameObject* Group(eng::GameObject* parent, const std::string& name, vec3 pos, float yaw = 0.0f) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    if (yaw != 0.0f) go->transform.SetLocalEulerAngles({0, yaw, 0});
    return go;
}

// Puts one box obstacle on the object itself, with the centre given relative to that object. The
// builders keep to one obstacle per object, so a piece that needs several boxes makes a child
// group for each.
void Solid(eng::GameObject* go, vec3 center, vec3 size) {
    go->AddComponentWith<eng::NavObstacle>([&](eng::NavObstacle& o) {
        o.center = center;
        o.size = size;
    });
}

// The text lives on a group of its own, placed in the parent's space. Signs and boards face -z, so
// their callers give a z in front of the board's face. Only the menu's dish line sets fitWidth;
// other labels leave it at 0.
void Label(eng::GameObject* parent, const std::string& text, vec3 pos, float size, eng::Color color,
           eng::Color outline, float fitWidth = 0.0f) {
    eng::GameObject* go = Group(parent, "Label", pos);
    go->AddComponentWith<eng::Text3D>([&](eng::Text3D& t) {
        t.text = text;
        t.size = size;
        t.color = color;
        t.outlineColor = outline;
        t.fitWidth = fitWidth;
    });
}

// The palette is shared between pieces, so changing one colour here repaints several looks at
// once: kWood, for instance, is in chair legs, picture frames, the crate counter's plank and a
// door leaf.
const eng::Color kWood = Hex(0x9C6B45), kDarkWood = Hex(0x6E4630), kLightWood = Hex(0xC98B5B);
const eng::Color kCream = Hex(0xFFF3E0), kGold = Hex(0xFFC94D), kGlass = Hex(0xBFE6FF);
const eng::Color kLeaf = Hex(0x5FB86B), kLeafLight = Hex(0x79CC7E), kPot = Hex(0xD9774B);
const eng::Color kBulb = Hex(0xFFE7A3);

// --- Tables: the table at the root, a chair each side named ChairL / ChairR.

void Stool(eng::GameObject* p, const std::string& name, vec3 pos) {
    // The leg reaches y 0.56 and the seat starts at 0.55, so the two overlap by 0.01 and no gap
    // shows. Other stacked parts here are fitted by the same sum: centre height plus or minus half
    // the scale.
    eng::GameObject* c = Group(p, name, pos);
    Mesh(c, "Leg", MeshKind::Cylinder, {0, 0.28f, 0}, {0.12f, 0.56f, 0.12f}, kDarkWood);
    Mesh(c, "Seat", MeshKind::Cylinder, {0, 0.6f, 0}, {0.6f, 0.1f, 0.6f}, kLightWood);
    Solid(c, {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
}

// The seat's centre stays at 0.62 whether padded or not, so the thicker padded seat grows both
// ways: its top is at 0.72 instead of 0.68. The back is on the local +z side and turns with the
// group's yaw.
void Chair(eng::GameObject* p, const std::string& name, vec3 pos, float yaw, eng::Color color, bool padded) {
    eng::GameObject* c = Group(p, name, pos, yaw);
    Mesh(c, "Leg", MeshKind::Cylinder, {0, 0.3f, 0}, {0.14f, 0.6f, 0.14f}, kWood);
    Mesh(c, "Seat", MeshKind::RoundedPlate, {0, 0.62f, 0}, {0.72f, padded ? 0.2f : 0.12f, 0.72f}, color);
    Mesh(c, "Back", MeshKind::Box, {0, 1.05f, 0.32f}, {0.68f, 0.7f, 0.1f}, color);
    if (padded) {
        Mesh(c, "PostL", MeshKind::Capsule, {-0.32f, 1.05f, 0.34f}, {0.09f, 0.42f, 0.09f}, kGold);
        Mesh(c, "PostR", MeshKind::Capsule, {0.32f, 1.05f, 0.34f}, {0.09f, 0.42f, 0.09f}, kGold);
        // The plate is modelled lying flat, so its thickness is y before it is stood up against the back.
        Mesh(c, "Cushion", MeshKind::RoundedPlate, {0, 1.1f, 0.26f}, {0.56f, 0.08f, 0.5f}, kCream, false,
             {90, 0, 0});
    }
    // The footprint is square, so the quarter turns the tables give their chairs leave the blocked
    // area the same.
    Solid(c, {0, 0.3f, 0}, {0.75f, 0.6f, 0.75f});
}

void Armchair(eng::GameObject* p, const std::string& name, vec3 pos, float yaw, eng::Color color) {
    eng::GameObject* c = Group(p, name, pos, yaw);
    Mesh(c, "Base", MeshKind::Box, {0, 0.3f, 0}, {0.9f, 0.5f, 0.85f}, color);
    Mesh(c, "Cushion", MeshKind::RoundedPlate, {0, 0.6f, -0.03f}, {0.7f, 0.16f, 0.7f}, kCream);
    Mesh(c, "Back", MeshKind::Box, {0, 1.0f, 0.36f}, {0.9f, 0.95f, 0.18f}, color);
    Mesh(c, "ArmL", MeshKind::Capsule, {-0.45f, 0.7f, 0}, {0.2f, 0.25f, 0.8f}, color, false, {90, 0, 0});
    Mesh(c, "ArmR", MeshKind::Capsule, {0.45f, 0.7f, 0}, {0.2f, 0.25f, 0.8f}, color, false, {90, 0, 0});
    // The trim is 0.02 wider and deeper than the back and spans y 1.47 to 1.53 over a back that
    // ends at 1.475. It caps the edge without sharing a face with it, which would flicker.
    Mesh(c, "Trim", MeshKind::Box, {0, 1.5f, 0.36f}, {0.92f, 0.06f, 0.2f}, kGold);
    Solid(c, {0, 0.4f, 0}, {0.95f, 0.8f, 0.9f});
}

// The accent parameter is unnamed because this look ignores it, but it has to stay: builders in
// Build's table share one signature. Of those, only the cloth, bistro and deluxe tables paint with
// the accent.
void TablePlain(eng::GameObject* t, eng::Color) {
    Mesh(t, "Top", MeshKind::Box, {0, 0.95f, 0}, {1.4f, 0.1f, 1.4f}, kLightWood);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side in x and the next bit the side in z, so 0 to 3 give
        // (-,-), (+,-), (-,+) and (+,+).
        const float x = (i % 2 ? 0.58f : -0.58f), z = (i / 2 ? 0.58f : -0.58f);
        Mesh(t, "Leg" + std::to_string(i), MeshKind::Box, {x, 0.45f, z}, {0.1f, 0.9f, 0.1f}, kDarkWood);
    }
    Solid(t, {0, 0.5f, 0}, {1.4f, 1.0f, 1.4f});
    Stool(t, "ChairL", {-1.1f, 0, 0});
    Stool(t, "ChairR", {1.1f, 0, 0});
}

void TableCloth(eng::GameObject* t, eng::Color accent) {
    Mesh(t, "Base", MeshKind::Cylinder, {0, 0.04f, 0}, {0.7f, 0.08f, 0.7f}, Hex(0x7A4E33));
    Mesh(t, "Leg", MeshKind::Cylinder, {0, 0.5f, 0}, {0.16f, 1.0f, 0.16f}, kWood);
    Mesh(t, "Top", MeshKind::Cylinder, {0, 1.02f, 0}, {1.7f, 0.1f, 1.7f}, kCream);
    // The cloth spans y 1.065 to 1.095 over a top that ends at 1.07: slightly sunk in, so it
    // neither floats nor shares a surface with the wood.
    Mesh(t, "Cloth", MeshKind::Cylinder, {0, 1.08f, 0}, {1.2f, 0.03f, 1.2f}, accent);
    Solid(t, {0, 0.5f, 0}, {1.7f, 1.0f, 1.7f});
    // At 1.15 out, the 0.72 wide seat reaches in to 0.79 while the round top has a radius of 0.85,
    // so the seat tucks a little under the edge. The two yaws are opposite, which makes the chairs
    // mirror each other.
    Chair(t, "ChairL", {-1.15f, 0, 0}, 90.0f, accent, false);
    Chair(t, "ChairR", {1.15f, 0, 0}, -90.0f, accent, false);
}

void TableBistro(eng::GameObject* t, eng::Color accent) {
    Mesh(t, "Base", MeshKind::Cylinder, {0, 0.04f, 0}, {0.8f, 0.08f, 0.8f}, kGold);
    Mesh(t, "Leg", MeshKind::Cylinder, {0, 0.5f, 0}, {0.14f, 1.0f, 0.14f}, kGold);
    Mesh(t, "Top", MeshKind::Cylinder, {0, 1.02f, 0}, {1.9f, 0.12f, 1.9f}, Hex(0xF4F1EC));
    // The torus is centred at the top's height and a touch wider, 1.95 against 1.9, so it wraps
    // the edge instead of hiding inside the top.
    Mesh(t, "Rim", MeshKind::Torus, {0, 1.02f, 0}, {1.95f, 0.12f, 1.95f}, kGold);
    // The runner rests on the top: the top ends at 1.02 + 0.06 = 1.08 and the runner starts at
    // 1.09 - 0.01 = 1.08. Raising or thickening the top means moving the runner, vase and flowers
    // too.
    Mesh(t, "Runner", MeshKind::Box, {0, 1.09f, 0}, {1.5f, 0.02f, 0.5f}, accent);
    Mesh(t, "Vase", MeshKind::Cylinder, {0, 1.28f, 0}, {0.18f, 0.34f, 0.18f}, kGlass);
    Mesh(t, "Flower", MeshKind::Sphere, {0, 1.55f, 0}, {0.26f, 0.26f, 0.26f}, Hex(0xFF7A9A));
    Mesh(t, "Flower2", MeshKind::Sphere, {0.12f, 1.5f, 0.08f}, {0.18f, 0.18f, 0.18f}, Hex(0xFFD35C));
    Solid(t, {0, 0.5f, 0}, {1.9f, 1.0f, 1.9f});
    Chair(t, "ChairL", {-1.25f, 0, 0}, 90.0f, accent, true);
    Chair(t, "ChairR", {1.25f, 0, 0}, -90.0f, accent, true);
}

void TableDeluxe(eng::GameObject* t, eng::Color accent) {
    // The skirt is a solid cylinder down to y 0.02, which is why this table has no leg or base.
    Mesh(t, "Skirt", MeshKind::Cylinder, {0, 0.52f, 0}, {2.0f, 1.0f, 2.0f}, kCream);
    Mesh(t, "Hem", MeshKind::Cylinder, {0, 0.06f, 0}, {2.06f, 0.12f, 2.06f}, accent);
    Mesh(t, "Top", MeshKind::Cylinder, {0, 1.06f, 0}, {2.1f, 0.08f, 2.1f}, Hex(0xFFFFFF));
    Mesh(t, "Band", MeshKind::Torus, {0, 1.06f, 0}, {2.12f, 0.1f, 2.12f}, kGold);
    // One place setting for each armchair, at x -0.55 and 0.55. The plate starts at 1.10, exactly
    // where the top ends.
    for (int i = 0; i < 2; ++i) {
        const float x = i ? 0.55f : -0.55f;
        Mesh(t, "Plate" + std::to_string(i), MeshKind::RoundedPlate, {x, 1.12f, 0}, {0.5f, 0.04f, 0.5f},
             Hex(0xFFFFFF));
        Mesh(t, "Food" + std::to_string(i), MeshKind::Sphere, {x, 1.18f, 0}, {0.24f, 0.12f, 0.24f},
             Hex(0xF29D52));
    }
    Mesh(t, "Candle", MeshKind::Cylinder, {0, 1.3f, 0.2f}, {0.1f, 0.36f, 0.1f}, kCream);
    Mesh(t, "Flame", MeshKind::Sphere, {0, 1.54f, 0.2f}, {0.08f, 0.14f, 0.08f}, Hex(0xFFB347), true);
    // No light is created here. The glow is only a larger, translucent, unlit sphere around the
    // flame, and the lamps use the same trick.
    Mesh(t, "Halo", MeshKind::Sphere, {0, 1.54f, 0.2f}, {0.3f, 0.3f, 0.3f}, Hex(0xFFE7A3, 0.3f), true);
    Mesh(t, "Rose", MeshKind::Sphere, {0, 1.2f, -0.25f}, {0.22f, 0.2f, 0.22f}, Hex(0xE8384F));
    Solid(t, {0, 0.5f, 0}, {2.1f, 1.0f, 2.1f});
    // Chair distance grows with the table: 1.1, 1.15, 1.25 and 1.45 for tops of 1.4, 1.7, 1.9 and
    // 2.1. Turned a quarter, the armchair's 0.85 deep base reaches in to 1.45 - 0.425 = 1.025,
    // just outside the skirt's radius of 1.0. A wider skirt needs a larger offset.
    Armchair(t, "ChairL", {-1.45f, 0, 0}, 90.0f, accent);
    Armchair(t, "ChairR", {1.45f, 0, 0}, -90.0f, accent);
}

// --- Floor: the room's floor, 10.4 wide and 13 deep, centred at z 3.

void FloorBase(eng::GameObject* f, eng::Color color) {
    // The slab is 0.2 thick and centred at -0.1, so its upper face is exactly y 0, the level the
    // furniture is built up from. Floor patterns are thin boxes laid just above it, since anything
    // flush with 0 would flicker against the slab.
    Mesh(f, "Floor", MeshKind::Box, {0, -0.1f, 3.0f}, {10.4f, 0.2f, 13.0f}, color);
}

void FloorBoards(eng::GameObject* f, eng::Color) {
    FloorBase(f, Hex(0xE3B589));
    for (int i = 0; i < 5; ++i)
        Mesh(f, "Plank" + std::to_string(i), MeshKind::Box, {-4.0f + 2.0f * float(i), 0.005f, 3.0f},
             {0.05f, 0.01f, 13.0f}, Hex(0xD09A6A));
}

void FloorTiles(eng::GameObject* f, eng::Color) {
    FloorBase(f, Hex(0xFFF1DC));
    // Only cells with an even x + z get a tile, 40 of the 80, and the pale base shows through as
    // the other colour of the checkerboard. The tiles all share one name, so a name alone can't
    // pick out a particular one.
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 10; ++z)
            if ((x + z) % 2 == 0)
                Mesh(f, "Tile", MeshKind::Box, {-4.55f + 1.3f * float(x), 0.005f, -3.35f + 1.3f * float(z)},
                     {1.28f, 0.01f, 1.28f}, Hex(0xF2A07B));
}

void FloorParquet(eng::GameObject* f, eng::Color) {
    FloorBase(f, Hex(0xB9784A));
    for (int i = 0; i < 13; ++i)
        Mesh(f, "Strip" + std::to_string(i), MeshKind::Box, {0, 0.005f, -3.0f + float(i)},
             {10.4f, 0.01f, 0.06f}, Hex(0x9A5F37));
    // The joints cross the strips, so they sit 0.001 higher (0.006 against 0.005). With equal
    // heights the two colours would fight at every crossing.
    for (int i = 0; i < 10; ++i)
        Mesh(f, "Joint" + std::to_string(i), MeshKind::Box,
             {-4.7f + 1.05f * float(i), 0.006f, 3.0f + (i % 2 ? 0.5f : 0.0f)}, {0.05f, 0.01f, 13.0f},
             Hex(0xA8693F));
    Mesh(f, "Rug", MeshKind::RoundedPlate, {0, 0.02f, 2.4f}, {5.6f, 0.03f, 3.6f}, Hex(0xC94F4F));
    // Rug layers are ordered by height: the outer plate ends at y 0.035 and this one at 0.055, so
    // it covers the middle and leaves a 0.4 border on each side.
    Mesh(f, "RugInner", MeshKind::RoundedPlate, {0, 0.04f, 2.4f}, {4.8f, 0.03f, 2.8f}, Hex(0xF4A896));
}

void FloorMarble(eng::GameObject* f, eng::Color) {
    FloorBase(f, Hex(0xF7F4EF));
    // The boxes are turned 45 degrees to read as diamonds. Corner to corner each is about 0.99,
    // well under the 1.72 spacing, so neighbours never touch.
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 7; ++z)
            Mesh(f, "Diamond", MeshKind::Box, {-4.3f + 1.72f * float(x), 0.005f, -2.6f + 1.72f * float(z)},
                 {0.7f, 0.01f, 0.7f}, Hex(0x9FB7C9), false, {0, 45, 0});
    Mesh(f, "Runner", MeshKind::Box, {2.0f, 0.02f, 5.6f}, {1.5f, 0.03f, 5.4f}, Hex(0x8E2F45));
    // The edge is 0.2 wider and longer than the runner but ends lower, at 0.03 against 0.035, so
    // only a 0.1 gold border shows around it.
    Mesh(f, "RunnerEdge", MeshKind::Box, {2.0f, 0.015f, 5.6f}, {1.7f, 0.03f, 5.6f}, kGold);
    Mesh(f, "Rug", MeshKind::RoundedPlate, {0, 0.02f, 2.4f}, {6.0f, 0.03f, 4.0f}, kGold);
    Mesh(f, "RugInner", MeshKind::RoundedPlate, {0, 0.04f, 2.4f}, {5.6f, 0.03f, 3.6f}, Hex(0x8E2F45));
}

// --- Walls: back wall at z 8.6, side walls at x ±5.2; the door and windows sit on them.

void WallShell(eng::GameObject* w, eng::Color back, eng::Color side) {
    // Each wall is 0.3 thick around its stated position, so the faces seen from the room are at z
    // 8.45 and x -5.05 and 5.05. Everything hung on the walls is placed against those faces;
    // moving or thickening a wall means moving its decorations as well.
    Mesh(w, "BackWall", MeshKind::Box, {0, 2.6f, 8.6f}, {10.4f, 5.2f, 0.3f}, back);
    Mesh(w, "LeftWall", MeshKind::Box, {-5.2f, 2.6f, 3.0f}, {0.3f, 5.2f, 13.0f}, side);
    Mesh(w, "RightWall", MeshKind::Box, {5.2f, 2.6f, 3.0f}, {0.3f, 5.2f, 13.0f}, side);
    // The three obstacles go on separate empty children, one box each. They sit at the origin, so
    // the centres below are in the walls' own space. The boxes are 0.4 thick against 0.3 for the
    // meshes, and only 2.0 high.
    eng::GameObject* solid = Group(w, "Solid", {0, 0, 0});
    Solid(solid, {0, 1.0f, 8.6f}, {10.4f, 2.0f, 0.4f});
    eng::GameObject* left = Group(w, "SolidL", {0, 0, 0});
    Solid(left, {-5.2f, 1.0f, 3.0f}, {0.4f, 2.0f, 13.0f});
    eng::GameObject* right = Group(w, "SolidR", {0, 0, 0});
    Solid(right, {5.2f, 1.0f, 3.0f}, {0.4f, 2.0f, 13.0f});
}

void Wainscot(eng::GameObject* w, eng::Color c) {
    // The panel spans z 8.38 to 8.46 and the wall face is at 8.45, so it sinks 0.01 into the wall
    // and stands 0.07 out. Its top, at y 1.3, is the line the striped wall starts from.
    Mesh(w, "BackPanel", MeshKind::Box, {0, 0.65f, 8.42f}, {10.4f, 1.3f, 0.08f}, c);
    Mesh(w, "LeftPanel", MeshKind::Box, {-5.02f, 0.65f, 3.0f}, {0.08f, 1.3f, 13.0f}, c);
    Mesh(w, "RightPanel", MeshKind::Box, {5.02f, 0.65f, 3.0f}, {0.08f, 1.3f, 13.0f}, c);
}

void MenuBoard(eng::GameObject* w, bool framed) {
    Mesh(w, "MenuBoard", MeshKind::Box, {-0.9f, 3.0f, 8.42f}, {2.2f, 1.3f, 0.08f}, Hex(0x4A5A4E));
    // The frame is a larger plate behind the board rather than four bars: its front is at 8.43 and
    // the board's at 8.38, so the board covers the middle and 0.1 of wood shows all round. The
    // pictures and framed signs work the same way.
    if (framed) Mesh(w, "MenuFrame", MeshKind::Box, {-0.9f, 3.0f, 8.46f}, {2.4f, 1.5f, 0.06f}, kWood);
    Label(w, "MENU", {-0.9f, 3.25f, 8.3f}, 0.38f, Hex(0xFFFFFF), Hex(0x2E3A33));
    // The dishes are chalk small print: where they would outgrow the board it just says MENU.
    Label(w, "soup  pie  cake", {-0.9f, 2.8f, 8.3f}, 0.22f, Hex(0xFFE08A), Hex(0x2E3A33), 2.3f);
}

void WallsPlaster(eng::GameObject* w, eng::Color) {
    WallShell(w, Hex(0xF3E3CF), Hex(0xEBD6BE));
}

void WallsPanels(eng::GameObject* w, eng::Color) {
    WallShell(w, Hex(0xFCE6C8), Hex(0xF8D9B4));
    Wainscot(w, Hex(0xE9A579));
    MenuBoard(w, true);
}

void WallsStripes(eng::GameObject* w, eng::Color) {
    WallShell(w, Hex(0xFFF0DA), Hex(0xFBE3C4));
    // Centred at 3.25 and 3.9 high, the stripes run from y 1.3, where the wainscot ends, to the
    // wall's top at 5.2. They lie from 8.43 to 8.45 in z, flat on the wall face.
    for (int i = 0; i < 13; ++i)
        Mesh(w, "Stripe" + std::to_string(i), MeshKind::Box, {-4.8f + 0.8f * float(i), 3.25f, 8.44f},
             {0.3f, 3.9f, 0.02f}, Hex(0xF7C8A8));
    for (int i = 0; i < 15; ++i)
        Mesh(w, "SideStripe" + std::to_string(i), MeshKind::Box, {-5.04f, 3.25f, -3.0f + 0.85f * float(i)},
             {0.02f, 3.9f, 0.3f}, Hex(0xF7C8A8));
    Wainscot(w, Hex(0x7FB8A4));
    // The rail spans y 1.28 to 1.36 and stands further out than the panel, hiding the line at 1.3
    // where the stripes meet the wainscot on the back wall.
    Mesh(w, "Rail", MeshKind::Box, {0, 1.32f, 8.4f}, {10.4f, 0.08f, 0.12f}, kCream);
    MenuBoard(w, true);
    Mesh(w, "Picture", MeshKind::Box, {5.02f, 3.0f, 5.8f}, {0.06f, 1.2f, 1.6f}, Hex(0xFFB38A));
    Mesh(w, "PictureFrame", MeshKind::Box, {5.04f, 3.0f, 5.8f}, {0.04f, 1.36f, 1.76f}, kWood);
}

void WallsBrick(eng::GameObject* w, eng::Color) {
    WallShell(w, Hex(0xC8664A), Hex(0xF8E2C8));
    for (int i = 0; i < 12; ++i) {
        // Height of this course's mortar line. The courses are 0.42 apart, and the upright joints
        // below are 0.42 high and centred 0.21 above the line, so each one bridges to the next
        // course.
        const float y = 0.3f + 0.42f * float(i);
        Mesh(w, "Mortar" + std::to_string(i), MeshKind::Box, {0, y, 8.44f}, {10.4f, 0.05f, 0.02f},
             Hex(0xEED5C0));
        // Odd courses shift by 0.65, half of the 1.3 brick length, so each joint falls over the
        // middle of the brick below. This makes 8 meshes per course, 96 in all, on top of the 12
        // mortar lines.
        for (int j = 0; j < 8; ++j)
            Mesh(w, "Joint", MeshKind::Box,
                 {-4.9f + 1.3f * float(j) + (i % 2 ? 0.65f : 0.0f), y + 0.21f, 8.44f}, {0.05f, 0.42f, 0.02f},
                 Hex(0xEED5C0));
    }
    Wainscot(w, Hex(0x5B3A29));
    Mesh(w, "Crown", MeshKind::Box, {0, 5.1f, 8.4f}, {10.4f, 0.2f, 0.2f}, kCream);
    MenuBoard(w, true);
    Mesh(w, "Picture", MeshKind::Box, {5.02f, 3.0f, 5.8f}, {0.06f, 1.2f, 1.6f}, Hex(0x8CCBFF));
    Mesh(w, "PictureFrame", MeshKind::Box, {5.04f, 3.0f, 5.8f}, {0.04f, 1.36f, 1.76f}, kGold);
    // Cylinders and toruses are modelled with their axis along y, so the face and its rim are both
    // turned 90 degrees about x to look out from the wall.
    Mesh(w, "Clock", MeshKind::Cylinder, {-3.4f, 3.4f, 8.42f}, {0.8f, 0.06f, 0.8f}, kCream, false,
         {90, 0, 0});
    Mesh(w, "ClockRim", MeshKind::Torus, {-3.4f, 3.4f, 8.42f}, {0.86f, 0.1f, 0.86f}, kGold, false,
         {90, 0, 0});
}

// --- Counter: at the back left; the till side faces the room.

void Till(eng::GameObject* c, vec3 at, eng::Color body) {
    // The point given is the centre of the body, not its foot, so callers add half of the 0.5
    // height to the surface it stands on: the crate counter's plank ends at 1.2 and passes 1.45.
    // The screen is offset from the same point and moves with it.
    Mesh(c, "Till", MeshKind::Box, at, {0.8f, 0.5f, 0.6f}, body);
    Mesh(c, "TillScreen", MeshKind::Box, at + vec3(0, 0.35f, 0.15f), {0.6f, 0.3f, 0.08f}, Hex(0x4A2F1E));
}

void Cake(eng::GameObject* c, const std::string& name, vec3 at, eng::Color icing) {
    // As with the till, the point is the centre: the cake reaches 0.2 below it. A cake stand
    // ending at 1.49 therefore takes a cake at 1.7. The cherry's name is built from the cake's, so
    // several cakes on one counter stay distinct.
    Mesh(c, name, MeshKind::Cylinder, at, {0.55f, 0.4f, 0.55f}, icing);
    Mesh(c, name + "Cherry", MeshKind::Sphere, at + vec3(0, 0.28f, 0), {0.14f, 0.14f, 0.14f}, Hex(0xE8384F));
}

void CounterCrates(eng::GameObject* c, eng::Color) {
    for (int i = 0; i < 3; ++i) {
        const float x = -1.3f + 1.3f * float(i);
        Mesh(c, "Crate" + std::to_string(i), MeshKind::Box, {x, 0.55f, 0}, {1.2f, 1.1f, 1.0f}, kLightWood);
        // The slats sit on the crates' -z face at -0.5, the side towards the room. The other
        // counters put their front decoration on that side too.
        Mesh(c, "Slat" + std::to_string(i), MeshKind::Box, {x, 0.55f, -0.51f}, {1.2f, 0.12f, 0.02f},
             kDarkWood);
    }
    Mesh(c, "Plank", MeshKind::Box, {0, 1.15f, 0}, {4.0f, 0.1f, 1.1f}, kWood);
    Till(c, {-1.2f, 1.45f, 0.1f}, Hex(0xB0B0B0));
    Solid(c, {0, 0.6f, 0}, {4.0f, 1.2f, 1.2f});
}

void CounterWood(eng::GameObject* c, eng::Color) {
    Mesh(c, "Body", MeshKind::Box, {0, 0.6f, 0}, {4.0f, 1.2f, 1.2f}, kLightWood);
    Mesh(c, "Stripe", MeshKind::Box, {0, 0.6f, -0.61f}, {4.0f, 0.25f, 0.02f}, Hex(0xFFE08A));
    Mesh(c, "Top", MeshKind::Box, {0, 1.27f, 0}, {4.2f, 0.14f, 1.4f}, Hex(0xFFF1DC));
    Till(c, {-1.2f, 1.6f, 0.1f}, Hex(0x8CCBFF));
    Mesh(c, "CakeStand", MeshKind::Cylinder, {0.8f, 1.45f, 0}, {0.7f, 0.08f, 0.7f}, Hex(0xFFFFFF));
    Cake(c, "Cake", {0.8f, 1.7f, 0}, Hex(0xFFB7C9));
    // The obstacle takes its footprint from the worktop, 4.2 by 1.4, not from the narrower body,
    // so the overhang is blocked too. The tiled and display counters do the same; keep the two in
    // step when resizing a top.
    Solid(c, {0, 0.6f, 0}, {4.2f, 1.2f, 1.4f});
}

void CounterTiled(eng::GameObject* c, eng::Color) {
    Mesh(c, "Body", MeshKind::Box, {0, 0.6f, 0}, {4.0f, 1.2f, 1.2f}, Hex(0xFFFFFF));
    // Fifteen of the thirty cells get a tile, with the white body showing between them. At a 0.4
    // spacing the three rows exactly fill the body's 1.2 height.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 3; ++y)
            if ((x + y) % 2 == 0)
                Mesh(c, "Tile", MeshKind::Box, {-1.8f + 0.4f * float(x), 0.2f + 0.4f * float(y), -0.61f},
                     {0.38f, 0.38f, 0.02f}, Hex(0x6FB7E8));
    Mesh(c, "Top", MeshKind::Box, {0, 1.27f, 0}, {4.3f, 0.14f, 1.45f}, Hex(0xEDEDED));
    Till(c, {-1.3f, 1.6f, 0.1f}, Hex(0xFF9F6B));
    Mesh(c, "Machine", MeshKind::Box, {0.0f, 1.75f, 0.2f}, {0.7f, 0.8f, 0.6f}, Hex(0x6B6B6B));
    Mesh(c, "Spout", MeshKind::Cylinder, {0.0f, 1.5f, -0.15f}, {0.12f, 0.2f, 0.12f}, Hex(0xC0C0C0));
    Mesh(c, "Cup", MeshKind::Cylinder, {0.0f, 1.4f, -0.2f}, {0.18f, 0.16f, 0.18f}, Hex(0xFFFFFF));
    Mesh(c, "CakeStand", MeshKind::Cylinder, {1.2f, 1.45f, 0}, {0.7f, 0.08f, 0.7f}, Hex(0xFFFFFF));
    Cake(c, "Cake", {1.2f, 1.7f, 0}, Hex(0xC9A7FF));
    Solid(c, {0, 0.6f, 0}, {4.3f, 1.2f, 1.45f});
}

void CounterDisplay(eng::GameObject* c, eng::Color) {
    Mesh(c, "Body", MeshKind::Box, {0, 0.4f, 0}, {4.2f, 0.8f, 1.3f}, Hex(0x5B3A29));
    Mesh(c, "Kick", MeshKind::Box, {0, 0.08f, -0.66f}, {4.2f, 0.16f, 0.04f}, kGold);
    // The case is see-through at alpha 0.35 and spans y 0.8 to 1.4. The cakes at 1.0 have to fit
    // inside it: the cherry's top is at 1.0 + 0.28 + 0.07 = 1.35, so a taller cake would poke into
    // the worktop.
    Mesh(c, "Case", MeshKind::Box, {0, 1.1f, -0.05f}, {4.0f, 0.6f, 1.1f}, Hex(0xDDF3FF, 0.35f));
    Mesh(c, "Shelf", MeshKind::Box, {0, 0.84f, -0.05f}, {3.9f, 0.04f, 1.0f}, Hex(0xFFFFFF));
    Cake(c, "CakeA", {-1.2f, 1.0f, -0.1f}, Hex(0xFFB7C9));
    Cake(c, "CakeB", {0.0f, 1.0f, -0.1f}, Hex(0xFFE08A));
    Cake(c, "CakeC", {1.2f, 1.0f, -0.1f}, Hex(0x8EDFB4));
    Mesh(c, "Top", MeshKind::Box, {0, 1.45f, 0}, {4.4f, 0.1f, 1.5f}, Hex(0xF7F4EF));
    // A cylinder's length is its y scale, so the 4.2 long rail is rolled 90 degrees about z to lie
    // along the counter.
    Mesh(c, "Rail", MeshKind::Cylinder, {0, 1.52f, -0.7f}, {0.06f, 4.2f, 0.06f}, kGold, false, {0, 0, 90});
    Till(c, {-1.5f, 1.75f, 0.15f}, kGold);
    Mesh(c, "Machine", MeshKind::Box, {0.5f, 1.95f, 0.25f}, {0.8f, 0.9f, 0.6f}, Hex(0xC0392B));
    Mesh(c, "Dome", MeshKind::Sphere, {0.5f, 2.45f, 0.25f}, {0.4f, 0.3f, 0.4f}, kGold);
    Mesh(c, "Bell", MeshKind::Sphere, {1.6f, 1.58f, -0.2f}, {0.2f, 0.14f, 0.2f}, kGold);
    Solid(c, {0, 0.6f, 0}, {4.4f, 1.2f, 1.5f});
}

// --- Lamps: one over each table and one over the counter.

const vec3 kLampSpots[] = {
    {-2.3f, 3.9f, 1.0f}, {2.3f, 3.9f, 1.0f}, {0.4f, 3.9f, 3.9f}, {3.2f, 3.9f, 5.6f}, {-2.6f, 3.9f, 6.7f}};

// The style is the look's index in the model's list. Every lamp gets the same style, and the
// counter names them Lamp0 to Lamp4 in the order of the spots.
void Lamps(eng::GameObject* root, int style) {
    int n = 0;
    for (const vec3& at : kLampSpots) {
        eng::GameObject* l = Group(root, "Lamp" + std::to_string(n++), at);
        // The lamp's origin is where the fitting hangs. The cord runs from there 1.4 upwards, from
        // 3.9 to 5.3 and so past the 5.2 high walls, and its upper end never shows below the wall
        // tops.
        Mesh(l, "Cord", MeshKind::Cylinder, {0, 0.7f, 0}, {0.04f, 1.4f, 0.04f}, Hex(0x4A2F1E));
        switch (style) {
            case 0:
                Mesh(l, "Socket", MeshKind::Cylinder, {0, 0.0f, 0}, {0.14f, 0.16f, 0.14f}, Hex(0x4A2F1E));
                Mesh(l, "Bulb", MeshKind::Sphere, {0, -0.15f, 0}, {0.22f, 0.26f, 0.22f}, kBulb, true);
                break;
            case 1:
                Mesh(l, "Shade", MeshKind::Cone, {0, 0.0f, 0}, {0.8f, 0.45f, 0.8f}, Hex(0xFF9F6B));
                Mesh(l, "Bulb", MeshKind::Sphere, {0, -0.25f, 0}, {0.34f, 0.34f, 0.34f}, kBulb, true);
                Mesh(l, "Glow", MeshKind::Sphere, {0, -0.25f, 0}, {0.6f, 0.6f, 0.6f}, Hex(0xFFE7A3, 0.25f),
                     true);
                break;
            case 2:
                Mesh(l, "Cap", MeshKind::Cylinder, {0, 0.05f, 0}, {0.3f, 0.1f, 0.3f}, kGold);
                Mesh(l, "Globe", MeshKind::Sphere, {0, -0.35f, 0}, {0.8f, 0.8f, 0.8f}, Hex(0xFFF6E0, 0.6f),
                     true);
                Mesh(l, "Bulb", MeshKind::Sphere, {0, -0.35f, 0}, {0.32f, 0.32f, 0.32f}, kBulb, true);
                Mesh(l, "Glow", MeshKind::Sphere, {0, -0.35f, 0}, {1.2f, 1.2f, 1.2f}, Hex(0xFFE7A3, 0.22f),
                     true);
                break;
            // Besides the fourth look, this also catches any later one added to the list without a
            // case of its own.
            default:
                Mesh(l, "Ring", MeshKind::Torus, {0, -0.1f, 0}, {1.3f, 0.16f, 1.3f}, kGold);
                for (int i = 0; i < 6; ++i) {
                    // The step is 60 degrees in radians, so six candles go evenly round the ring:
                    // i = 1 lands near (0.31, 0.54) in x and z. Their radius of 0.62 keeps them on
                    // the 1.3 wide ring.
                    const float a = float(i) * 1.0471976f;
                    const vec3 p{0.62f * std::cos(a), 0.0f, 0.62f * std::sin(a)};
                    Mesh(l, "Candle", MeshKind::Cylinder, p, {0.08f, 0.2f, 0.08f}, kCream);
                    Mesh(l, "Flame", MeshKind::Sphere, p + vec3(0, 0.16f, 0), {0.12f, 0.18f, 0.12f}, kBulb,
                         true);
                }
                Mesh(l, "Drop", MeshKind::Sphere, {0, -0.45f, 0}, {0.24f, 0.34f, 0.24f}, Hex(0xDDF3FF, 0.8f),
                     true);
                Mesh(l, "Glow", MeshKind::Sphere, {0, -0.1f, 0}, {1.6f, 0.9f, 1.6f}, Hex(0xFFE7A3, 0.2f),
                     true);
                break;
        }
    }
}

// --- Plants: the four corners of the room.

struct PlantSpot {
    vec3 at;
    // Multiplies the plant's mesh sizes and offsets, so one design serves both large and small
    // corners.
    float size;
};
const PlantSpot kPlantSpots[] = {
    {{-4.4f, 0, 7.9f}, 1.0f}, {{1.8f, 0, 8.0f}, 0.8f}, {{3.8f, 0, -0.4f}, 1.0f}, {{-3.8f, 0, -0.3f}, 0.9f}};

void Plants(eng::GameObject* root, int style) {
    int n = 0;
    for (const PlantSpot& s : kPlantSpots) {
        eng::GameObject* p = Group(root, "Plant" + std::to_string(n++), s.at);
        // Heights are scaled along with sizes, which keeps the pot on the floor. For a 0.7 high
        // pot at k = 0.8 the centre is 0.28 and the height 0.56, so it still starts at 0.
        const float k = s.size;
        switch (style) {
            case 0:
                Mesh(p, "Pot", MeshKind::Cylinder, {0, 0.2f * k, 0}, vec3(0.45f, 0.4f, 0.45f) * k, kPot);
                Mesh(p, "Sprout", MeshKind::Sphere, {0, 0.5f * k, 0}, vec3(0.3f, 0.35f, 0.3f) * k,
                     kLeafLight);
                Solid(p, {0, 0.3f, 0}, vec3(0.5f) * k);
                break;
            case 1:
                Mesh(p, "Pot", MeshKind::Cylinder, {0, 0.35f * k, 0}, vec3(0.7f) * k, kPot);
                Mesh(p, "Leaves", MeshKind::Sphere, {0, 1.05f * k, 0}, vec3(1.0f, 1.1f, 1.0f) * k, kLeaf);
                Mesh(p, "Top", MeshKind::Sphere, vec3(0.15f, 1.6f, -0.1f) * k, vec3(0.6f) * k, kLeafLight);
                Solid(p, {0, 0.4f, 0}, vec3(0.8f) * k);
                break;
            case 2:
                Mesh(p, "Pot", MeshKind::Box, {0, 0.4f * k, 0}, vec3(0.8f, 0.8f, 0.8f) * k, Hex(0xF4F1EC));
                Mesh(p, "Trunk", MeshKind::Cylinder, {0, 1.3f * k, 0}, vec3(0.16f, 1.2f, 0.16f) * k,
                     kDarkWood);
                Mesh(p, "Crown", MeshKind::Sphere, {0, 2.2f * k, 0}, vec3(1.3f, 1.2f, 1.3f) * k, kLeaf);
                Mesh(p, "Crown2", MeshKind::Sphere, vec3(0.4f, 2.5f, -0.2f) * k, vec3(0.8f) * k, kLeafLight);
                Mesh(p, "Crown3", MeshKind::Sphere, vec3(-0.4f, 2.0f, 0.2f) * k, vec3(0.8f) * k, kLeafLight);
                Solid(p, {0, 0.4f, 0}, vec3(0.9f) * k);
                break;
            default:
                Mesh(p, "Pot", MeshKind::Cylinder, {0, 0.45f * k, 0}, vec3(0.9f, 0.9f, 0.9f) * k,
                     Hex(0x3F6E8C));
                Mesh(p, "PotRim", MeshKind::Torus, {0, 0.9f * k, 0}, vec3(0.95f, 0.2f, 0.95f) * k, kGold);
                Mesh(p, "Trunk", MeshKind::Cylinder, {0, 1.4f * k, 0}, vec3(0.16f, 1.2f, 0.16f) * k,
                     kDarkWood);
                Mesh(p, "Crown", MeshKind::Sphere, {0, 2.3f * k, 0}, vec3(1.4f, 1.2f, 1.4f) * k, kLeaf);
                // Six blossoms circle the crown in 60 degree steps. The odd ones sit 0.25 higher
                // before scaling and take the paler pink, so height and colour alternate together.
                for (int i = 0; i < 6; ++i) {
                    const float a = float(i) * 1.0471976f;
                    Mesh(p, "Blossom", MeshKind::Sphere,
                         vec3(0.55f * std::cos(a), 2.4f + 0.25f * float(i % 2), 0.55f * std::sin(a)) * k,
                         vec3(0.32f) * k, i % 2 ? Hex(0xFFB7C9) : Hex(0xFF7A9A));
                }
                Solid(p, {0, 0.45f, 0}, vec3(1.0f) * k);
                break;
        }
    }
}

// --- Windows: two on the left wall.

void Windows(eng::GameObject* root, int style) {
    for (int i = 0; i < 2; ++i) {
        // The origin is at floor level and just inside the left wall's face, at z 1 and z 5. Local
        // y values are therefore heights above the floor, and +x points into the room, so a larger
        // x puts a part in front.
        eng::GameObject* w = Group(root, "Window" + std::to_string(i), {-5.02f, 0, 1.0f + 4.0f * float(i)});
        switch (style) {
            case 0:
                Mesh(w, "Frame", MeshKind::Box, {0.03f, 2.9f, 0}, {0.08f, 1.2f, 1.2f}, Hex(0xD9C2A6));
                // The frame is a solid plate, not a hollow one. The glass lies on its room side
                // and is 0.2 smaller, so the frame shows as a 0.1 rim.
                Mesh(w, "Glass", MeshKind::Box, {0.08f, 2.9f, 0}, {0.02f, 1.0f, 1.0f}, kGlass, true);
                break;
            case 1:
            // Shares the window of the look before it; the curtains, valance and rod are added
            // only for style 2.
            case 2:
                Mesh(w, "Frame", MeshKind::Box, {0.03f, 2.8f, 0}, {0.1f, 1.9f, 2.4f}, kCream);
                Mesh(w, "Glass", MeshKind::Box, {0.09f, 2.8f, 0}, {0.02f, 1.6f, 2.1f}, kGlass, true);
                Mesh(w, "Mullion", MeshKind::Box, {0.11f, 2.8f, 0}, {0.02f, 1.6f, 0.08f}, kCream);
                Mesh(w, "Sill", MeshKind::Box, {0.2f, 1.85f, 0}, {0.35f, 0.1f, 2.6f}, kCream);
                if (style == 2) {
                    Mesh(w, "CurtainL", MeshKind::Box, {0.25f, 2.7f, -1.25f}, {0.12f, 2.3f, 0.5f},
                         Hex(0xFF7A6B));
                    Mesh(w, "CurtainR", MeshKind::Box, {0.25f, 2.7f, 1.25f}, {0.12f, 2.3f, 0.5f},
                         Hex(0xFF7A6B));
                    Mesh(w, "Valance", MeshKind::Box, {0.25f, 3.85f, 0}, {0.16f, 0.3f, 3.0f}, Hex(0xE85D50));
                    Mesh(w, "Rod", MeshKind::Cylinder, {0.25f, 4.0f, 0}, {0.05f, 3.2f, 0.05f}, kGold, false,
                         {90, 0, 0});
                }
                break;
            default:
                Mesh(w, "Frame", MeshKind::Box, {0.03f, 2.7f, 0}, {0.1f, 2.3f, 2.4f}, Hex(0xFFFFFF));
                // The arch is a disc rolled to face the room, as wide as the frame and centred at
                // 3.85, where the frame ends (2.7 + 1.15). Its upper half makes the round top and
                // the lower half disappears into the frame, so a change to the frame's height has
                // to move this centre.
                Mesh(w, "Arch", MeshKind::Cylinder, {0.03f, 3.85f, 0}, {2.4f, 0.1f, 2.4f}, Hex(0xFFFFFF),
                     false, {0, 0, 90});
                Mesh(w, "Glass", MeshKind::Box, {0.09f, 2.7f, 0}, {0.02f, 2.0f, 2.1f}, kGlass, true);
                Mesh(w, "ArchGlass", MeshKind::Cylinder, {0.09f, 3.8f, 0}, {2.1f, 0.02f, 2.1f}, Hex(0xFFE7A3),
                     true, {0, 0, 90});
                Mesh(w, "Mullion", MeshKind::Box, {0.11f, 2.9f, 0}, {0.02f, 2.6f, 0.08f}, Hex(0xFFFFFF));
                Mesh(w, "Box", MeshKind::Box, {0.3f, 1.55f, 0}, {0.45f, 0.35f, 2.4f}, kWood);
                for (int f = 0; f < 5; ++f)
                    Mesh(w, "Bloom", MeshKind::Sphere, {0.35f, 1.8f, -0.9f + 0.45f * float(f)},
                         {0.3f, 0.3f, 0.3f}, f % 2 ? Hex(0xFFD35C) : Hex(0xFF7A9A));
                break;
        }
    }
}

// --- Door: in the back wall at the right.

void Leaf(eng::GameObject* d, const std::string& name, float x, float w, eng::Color color, bool pane) {
    // x is the leaf's centre and w its width. The front face is at z -0.1, so the pane and knob go
    // just beyond that to be seen from the room.
    Mesh(d, name, MeshKind::Box, {x, 1.55f, -0.05f}, {w, 3.1f, 0.1f}, color);
    if (pane) Mesh(d, name + "Pane", MeshKind::Box, {x, 2.2f, -0.11f}, {w * 0.65f, 1.2f, 0.02f}, kGlass);
    // The knob goes towards the middle of the doorway: right of centre it is moved left, otherwise
    // right, by 0.375 of the width. Leaves at -0.52 and 0.52 get knobs at -0.145 and 0.145, side
    // by side; the single 1.6 wide leaf at 0 gets its knob at 0.6.
    Mesh(d, name + "Knob", MeshKind::Sphere, {x + (x > 0 ? -0.3f : 0.3f) * (w / 0.8f), 1.5f, -0.14f},
         {0.14f, 0.14f, 0.14f}, kGold);
}

// The dark way out behind the leaves: an open door shows it, not the wall, and a
// visitor steps out of it.
void Opening(eng::GameObject* d, float w) {
    // The depth is exact. The frame is a solid box ending at z -0.06 and this panel fills -0.07 to
    // -0.06, so it covers the frame, while the leaf's front at -0.1 hides it when shut. Further
    // back it would vanish inside the frame.
    Mesh(d, "Opening", MeshKind::Box, {0, 1.55f, -0.065f}, {w, 3.1f, 0.01f}, Hex(0x3B271C));
}

void Door(eng::GameObject* d, int style) {
    // The width has to match the leaves chosen below: 1.6 for the single leaf, and 2.04 for the
    // pair, whose outer edges are at 0.52 + 0.5 = 1.02 on either side.
    Opening(d, style < 2 ? 1.6f : 2.04f);
    switch (style) {
        case 0:
            Mesh(d, "Frame", MeshKind::Box, {0, 1.65f, 0}, {1.9f, 3.3f, 0.12f}, Hex(0xD9C2A6));
            Leaf(d, "Leaf", 0.0f, 1.6f, Hex(0x8A6A50), false);
            break;
        case 1:
            Mesh(d, "Frame", MeshKind::Box, {0, 1.65f, 0}, {1.9f, 3.3f, 0.12f}, kCream);
            Leaf(d, "Leaf", 0.0f, 1.6f, kWood, true);
            Mesh(d, "Mat", MeshKind::RoundedPlate, {0, 0.02f, -0.9f}, {1.8f, 0.03f, 0.9f}, Hex(0x8EDFB4));
            break;
        // Both double doors are built here. Style 3 changes the colours and adds the awning and
        // topiaries; any other value past 1 gives the plainer pair.
        default:
            Mesh(d, "Frame", MeshKind::Box, {0, 1.7f, 0}, {2.3f, 3.4f, 0.12f}, style == 3 ? kGold : kCream);
            Leaf(d, "LeafL", -0.52f, 1.0f, style == 3 ? Hex(0x5B3A29) : Hex(0x4F8A6E), true);
            Leaf(d, "LeafR", 0.52f, 1.0f, style == 3 ? Hex(0x5B3A29) : Hex(0x4F8A6E), true);
            Mesh(d, "Mat", MeshKind::RoundedPlate, {0, 0.02f, -0.9f}, {2.2f, 0.03f, 1.0f},
                 style == 3 ? Hex(0x8E2F45) : Hex(0x8EDFB4));
            Mesh(d, "LanternL", MeshKind::Box, {-1.45f, 2.4f, -0.15f}, {0.25f, 0.4f, 0.25f}, kBulb, true);
            Mesh(d, "LanternR", MeshKind::Box, {1.45f, 2.4f, -0.15f}, {0.25f, 0.4f, 0.25f}, kBulb, true);
            if (style == 3) {
                Mesh(d, "Awning", MeshKind::Box, {0, 3.65f, -0.45f}, {2.8f, 0.12f, 1.0f}, Hex(0xE85D50),
                     false, {-20, 0, 0});
                // The stripes have the awning's tilt but are 0.01 thicker and 0.02 deeper, so they
                // wrap it and show on its faces instead of sharing them.
                for (int i = 0; i < 4; ++i)
                    Mesh(d, "AwningStripe", MeshKind::Box, {-1.05f + 0.7f * float(i), 3.66f, -0.46f},
                         {0.3f, 0.13f, 1.02f}, kCream, false, {-20, 0, 0});
                for (int s = 0; s < 2; ++s) {
                    const float x = s ? 1.5f : -1.5f;
                    // Each topiary has its own group, so it can carry its own obstacle. The door
                    // object gets none here.
                    eng::GameObject* t = Group(d, s ? "TopiaryR" : "TopiaryL", {x, 0, -0.6f});
                    Mesh(t, "Pot", MeshKind::Box, {0, 0.3f, 0}, {0.55f, 0.6f, 0.55f}, kCream);
                    Mesh(t, "Stem", MeshKind::Cylinder, {0, 0.85f, 0}, {0.08f, 0.6f, 0.08f}, kDarkWood);
                    Mesh(t, "Ball", MeshKind::Sphere, {0, 1.35f, 0}, {0.7f, 0.7f, 0.7f}, kLeaf);
                    Solid(t, {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
                }
            }
            break;
    }
}

// --- Sign: above the counter on the back wall. The long name's boards leave it room for the
// smallest screens, where its letters grow to stay legible.

void Sign(eng::GameObject* s, int style) {
    // The sign's origin is the middle of its board, and text and trimmings are laid out around it
    // towards -z, the side that is read.
    switch (style) {
        case 0:
            Mesh(s, "Board", MeshKind::Box, {0, 0, 0}, {2.6f, 0.7f, 0.08f}, kLightWood);
            Label(s, "BISTRO", {0, 0.02f, -0.1f}, 0.42f, Hex(0x5B3A29), Hex(0xFFE8C8));
            break;
        case 1:
            Mesh(s, "Board", MeshKind::Box, {0, 0, 0}, {3.0f, 0.85f, 0.08f}, Hex(0xFFF1DC));
            Mesh(s, "Frame", MeshKind::Box, {0, 0, 0.03f}, {3.2f, 1.05f, 0.06f}, kWood);
            // Nine bulbs 0.375 apart run from x -1.5 to 1.5, in two rows at 0.5 and -0.5. That
            // puts them on the wooden frame, outside the board's edge at 0.425.
            for (int i = 0; i < 9; ++i) {
                Mesh(s, "BulbTop", MeshKind::Sphere, {-1.5f + 0.375f * float(i), 0.5f, -0.08f},
                     {0.12f, 0.12f, 0.12f}, kBulb, true);
                Mesh(s, "BulbLow", MeshKind::Sphere, {-1.5f + 0.375f * float(i), -0.5f, -0.08f},
                     {0.12f, 0.12f, 0.12f}, kBulb, true);
            }
            Label(s, "BISTRO", {0, 0.02f, -0.12f}, 0.5f, Hex(0xE85D50), Hex(0xFFFFFF));
            break;
        case 2:
            // Stood up like the cushions: thin in y as modelled, its height in z.
            Mesh(s, "Board", MeshKind::RoundedPlate, {0, 0, 0}, {4.4f, 0.08f, 1.0f}, Hex(0x2B2140), false,
                 {90, 0, 0});
            Mesh(s, "TubeTop", MeshKind::Box, {0, 0.45f, -0.08f}, {3.6f, 0.05f, 0.05f}, Hex(0x5CF2FF), true);
            Mesh(s, "TubeLow", MeshKind::Box, {0, -0.45f, -0.08f}, {3.6f, 0.05f, 0.05f}, Hex(0x5CF2FF), true);
            // Layers step out from the board, whose face is at -0.04 once stood up: the
            // translucent glow at -0.06, the tubes at -0.08, then the letters at -0.14, so the
            // glow tints the board but doesn't cover the text.
            Mesh(s, "Glow", MeshKind::Box, {0, 0, -0.06f}, {4.3f, 1.0f, 0.02f}, Hex(0xFF5CC8, 0.18f), true);
            Label(s, "POCKET BISTRO", {0, 0.02f, -0.14f}, 0.4f, Hex(0xFF7AD9), Hex(0x5CF2FF));
            break;
        default:
            Mesh(s, "Board", MeshKind::Box, {0, 0, 0}, {4.3f, 1.0f, 0.08f}, Hex(0x1F3B2E));
            Mesh(s, "Frame", MeshKind::Box, {0, 0, 0.03f}, {4.55f, 1.25f, 0.06f}, kGold);
            Mesh(s, "Crest", MeshKind::Sphere, {0, 0.75f, -0.02f}, {0.45f, 0.45f, 0.12f}, kGold);
            Mesh(s, "LampL", MeshKind::Sphere, {-2.45f, 0.0f, -0.1f}, {0.22f, 0.22f, 0.22f}, kBulb, true);
            Mesh(s, "LampR", MeshKind::Sphere, {2.45f, 0.0f, -0.1f}, {0.22f, 0.22f, 0.22f}, kBulb, true);
            Label(s, "POCKET BISTRO", {0, 0.02f, -0.14f}, 0.42f, Hex(0xFFD35C), Hex(0x3A2A10));
            break;
    }
}

// Turns a look name into the style number the switches use. The order of HubContent's list is
// therefore tied to the case numbers: reordering it, or inserting a look in the middle, changes
// what is drawn. An unknown name gives 0, the same as the first look.
int IndexOf(const std::string& model, const std::string& look) {
    const std::vector<std::string>& all = HubContent::LooksOf(model);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == look) return int(i);
    return 0;
}

}  // namespace

void HubPieceLooks::Build(eng::GameObject* look, const std::string& model, const std::string& lookName,
                          eng::Color accent) {
    using Fn = std::function<void(eng::GameObject*, eng::Color)>;
    // Built once, on the first call, and kept. A new look for these four models needs an entry
    // here under its "model/look" key.
    static const std::map<std::string, Fn> table = {
        {"table/plain", TablePlain},         {"table/cloth", TableCloth},     {"table/bistro", TableBistro},
        {"table/deluxe", TableDeluxe},       {"floor/boards", FloorBoards},   {"floor/tiles", FloorTiles},
        {"floor/parquet", FloorParquet},     {"floor/marble", FloorMarble},   {"walls/plaster", WallsPlaster},
        {"walls/panels", WallsPanels},       {"walls/stripes", WallsStripes}, {"walls/brick", WallsBrick},
        {"counter/crates", CounterCrates},   {"counter/wood", CounterWood},   {"counter/tiled", CounterTiled},
        {"counter/display", CounterDisplay},
    };
    // A name such as "floor/tiles" finds its builder here and is done. This is the only path that
    // hands on the accent.
    if (auto it = table.find(model + "/" + lookName); it != table.end()) {
        it->second(look, accent);
        return;
    }
    // Models drawn by style number end up here. An unknown look of theirs falls back to style 0,
    // whereas an unknown look of a table, floor, walls or counter matches none of the tests below
    // and builds nothing, as does an unknown model.
    const int style = IndexOf(model, lookName);
    if (model == "lamps") Lamps(look, style);
    if (model == "plants") Plants(look, style);
    if (model == "windows") Windows(look, style);
    if (model == "door") Door(look, style);
    if (model == "sign") Sign(look, style);
}
