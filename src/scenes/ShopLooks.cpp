/*
 * Assembles plates, tip banks and kitchen backdrops out of primitive meshes tinted from a shop
 * row. Each public builder makes a group named after the row, compares the row's Look with the
 * known names, lets one function add the parts, and returns the group; an unmatched Look gets
 * Classic, Jar or Cosy. Parts are placed in the group's local space, where a smaller z is nearer
 * the camera, so details are layered by small steps in z. Backdrop parts are unlit, while plates
 * and banks are lit apart from one highlight. Nothing is kept between calls.
 */
#include "scenes/ShopLooks.h"

#include <string>

#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "scenes/MeshPart.h"
#include "scenes/UiKit.h"

namespace {

namespace P = UiKit::Palette;
using eng::MeshKind;

// Blends red, green and blue linearly and keeps a's alpha. t is not clamped: 0 gives a, 1 gives
// b's colour.
eng::Color Mix(eng::Color a, eng::Color b, float t) {
    return eng::Color(glm::vec3(a) * (1.0f - t) + glm::vec3(b) * t, a.a);
}
// Blends towards a warm brown, not black, so shades stay soft: white at t = 0.18 becomes about
// (0.87, 0.85, 0.84).
eng::Color Darker(eng::Color c, float t) {
    return Mix(c, eng::Color(0.25f, 0.15f, 0.1f, 1.0f), t);
}
// Blends towards white with c's alpha kept: a channel of 0.5 at t = 0.4 becomes 0.7.
eng::Color Lighter(eng::Color c, float t) {
    return Mix(c, eng::Color(1.0f), t);
}

// Shorthand over MeshPart for a lit, unrotated part unless the last two arguments say otherwise.
eng::GameObject* Part(eng::GameObject* parent, const std::string& name, MeshKind kind, glm::vec3 pos,
                      glm::vec3 scale, eng::Color color, bool unlit = false,
                      glm::vec3 euler = glm::vec3(0.0f)) {
    return MeshPart(parent, name, kind, pos, scale, color, unlit, false, euler);
}

// A round piece lying in the plate's face (its axis towards the camera).
eng::GameObject* Face(eng::GameObject* parent, const std::string& name, MeshKind kind, glm::vec3 pos, float d,
                      float depth, eng::Color color) {
    // Turning by -90 degrees about x lays the mesh's y axis along z, so the middle scale number
    // becomes the thickness towards the camera and d the width across.
    return Part(parent, name, kind, pos, {d, depth, d}, color, false, {-90.0f, 0.0f, 0.0f});
}

eng::GameObject* Group(eng::GameObject* parent, const std::string& name) {
    return eng::CreateObject(name, parent);
}

// --- Plates ---------------------------------------------------------------

void Classic(eng::GameObject* g, eng::Color c) {
    Face(g, "Base", MeshKind::RoundedPlate, {0, 0, 0}, 1.0f, 0.14f, c);
    Face(g, "Well", MeshKind::Cylinder, {0, 0, 0.0f}, 0.6f, 0.02f, Lighter(c, 0.4f));
}

void Ceramic(eng::GameObject* g, eng::Color c) {
    Face(g, "Base", MeshKind::RoundedPlate, {0, 0, 0}, 1.0f, 0.16f, c);
    // Glaze, rim and shine sit at -0.07, -0.08 and -0.1, each nearer the camera than the one
    // before, so the later ones show on top.
    Face(g, "Glaze", MeshKind::Cylinder, {0, 0, -0.07f}, 0.7f, 0.02f, Lighter(c, 0.55f));
    Face(g, "Rim", MeshKind::Torus, {0, 0, -0.08f}, 0.96f, 0.05f, P::White);
    // Unlit, so the highlight stays white whatever the scene's lighting does.
    Part(g, "Shine", MeshKind::Sphere, {-0.22f, 0.24f, -0.1f}, {0.16f, 0.08f, 0.02f}, eng::Color(1.0f), true,
         {0.0f, 0.0f, 40.0f});
}

void Sunburst(eng::GameObject* g, eng::Color c) {
    Face(g, "Base", MeshKind::RoundedPlate, {0, 0, 0}, 1.0f, 0.14f, c);
    Face(g, "Core", MeshKind::Cylinder, {0, 0, -0.07f}, 0.42f, 0.02f, Lighter(c, 0.6f));
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is a quarter of pi, so eight rays make a full turn; i = 2 lands at the top, (0,
        // 0.36). An even count keeps the two colours alternating where the ring closes.
        const float a = float(i) * 0.785398f;
        Part(g, "Ray" + std::to_string(i), MeshKind::Sphere,
             {0.36f * std::cos(a), 0.36f * std::sin(a), -0.08f}, {0.1f, 0.1f, 0.04f},
             i % 2 ? P::White : P::Peach);
    }
}

void Slate(eng::GameObject* g, eng::Color c) {
    // A square plate: boxes already face the camera, so they skip Face and give their depth as z.
    Part(g, "Base", MeshKind::Box, {0, 0, 0}, {0.94f, 0.94f, 0.1f}, c);
    Part(g, "Inset", MeshKind::Box, {0, 0, -0.055f}, {0.74f, 0.74f, 0.02f}, Lighter(c, 0.35f));
    // A diagonal streak. At 45 degrees it spans about 0.72 each way, which keeps it inside the
    // 0.74 inset.
    Part(g, "Glaze", MeshKind::Box, {0, 0, -0.07f}, {0.9f, 0.12f, 0.01f}, Darker(c, 0.15f), false,
         {0.0f, 0.0f, 45.0f});
    // i % 2 picks the side and i / 2 the height, one stud per corner: i = 2 gives (-0.36, 0.36),
    // the top left.
    for (int i = 0; i < 4; ++i)
        Part(g, "Stud" + std::to_string(i), MeshKind::Sphere,
             {i % 2 ? 0.36f : -0.36f, i / 2 ? 0.36f : -0.36f, -0.06f}, {0.07f, 0.07f, 0.04f}, P::White);
}

void Waves(eng::GameObject* g, eng::Color c) {
    Face(g, "Base", MeshKind::RoundedPlate, {0, 0, 0}, 1.0f, 0.14f, c);
    // The disc is 0.56 across and the rings 0.66 and 0.88, so the three nest without hiding each
    // other.
    Face(g, "Sea", MeshKind::Cylinder, {0, 0, -0.065f}, 0.56f, 0.02f, Lighter(c, 0.45f));
    Face(g, "Foam", MeshKind::Torus, {0, 0, -0.075f}, 0.88f, 0.035f, P::White);
    Face(g, "Deep", MeshKind::Torus, {0, 0, -0.075f}, 0.66f, 0.03f, Darker(c, 0.25f));
}

void Gilded(eng::GameObject* g, eng::Color c) {
    // Here the base is always cream and the row's colour goes to the trim, so BuildPlate's alt
    // tint changes the trim alone.
    Face(g, "Base", MeshKind::RoundedPlate, {0, 0, 0}, 1.0f, 0.14f, P::Cream);
    Face(g, "Band", MeshKind::Torus, {0, 0, -0.07f}, 0.94f, 0.08f, c);
    Face(g, "Inner", MeshKind::Torus, {0, 0, -0.075f}, 0.6f, 0.025f, Darker(c, 0.1f));
    Part(g, "Crest", MeshKind::Sphere, {0, 0.4f, -0.09f}, {0.08f, 0.08f, 0.04f}, Darker(c, 0.2f));
}

// --- Banks ----------------------------------------------------------------

void Jar(eng::GameObject* g, eng::Color c) {
    // A height of 1.1 around y = 0 puts the foot at -0.55, the level that the header promises for
    // banks.
    Part(g, "Glass", MeshKind::Cylinder, {0, 0, 0}, {0.9f, 1.1f, 0.9f},
         eng::Color(glm::vec3(c) * 0.93f, 0.55f));
    Part(g, "Lid", MeshKind::Cylinder, {0, 0.62f, 0}, {0.95f, 0.16f, 0.95f}, eng::Hex(0xC98B4F));
    eng::GameObject* coins = Group(g, "Coins");
    // The glass reaches z = -0.45 at the front; -0.5 keeps the picture just outside it.
    coins->transform.localPosition = {0, -0.1f, -0.5f};
    coins->AddComponentWith<eng::Billboard>([](eng::Billboard& b) {
        b.material.mainTexture = eng::Sprite{"emoji:1F4B0"};
        b.size = {0.7f, 0.7f};
    });
}

void Piggy(eng::GameObject* g, eng::Color c) {
    const eng::Color dark = Darker(c, 0.18f);
    Part(g, "Body", MeshKind::Sphere, {0, -0.05f, 0}, {1.1f, 0.86f, 0.86f}, c);
    Face(g, "Snout", MeshKind::Cylinder, {0, -0.04f, -0.45f}, 0.32f, 0.12f, dark);
    // s is -1 and then 1, mirroring the face, ears and legs across x = 0. The ears' tilt takes the
    // opposite sign of s, so both lean outwards.
    for (int s = -1; s <= 1; s += 2) {
        Part(g, "Nostril", MeshKind::Sphere, {0.06f * float(s), -0.04f, -0.52f}, {0.06f, 0.08f, 0.03f},
             P::Ink);
        Part(g, "Eye", MeshKind::Sphere, {0.18f * float(s), 0.17f, -0.38f}, {0.08f, 0.1f, 0.04f}, P::Ink);
        Part(g, "Ear", MeshKind::Cone, {0.27f * float(s), 0.42f, -0.05f}, {0.22f, 0.22f, 0.12f}, dark, false,
             {0.0f, 0.0f, -20.0f * float(s)});
        // f does the same from front to back, which makes four legs from the two loops.
        for (int f = -1; f <= 1; f += 2)
            Part(g, "Leg", MeshKind::Cylinder, {0.3f * float(s), -0.46f, 0.18f * float(f)},
                 {0.18f, 0.2f, 0.18f}, dark);
    }
    Part(g, "Slot", MeshKind::Box, {0, 0.37f, 0.05f}, {0.3f, 0.04f, 0.08f}, P::Ink);
    // The coin's lower edge is at 0.5 - 0.12 = 0.38 and the slot's top at 0.39, so the coin looks
    // half dropped in.
    Face(g, "Coin", MeshKind::Cylinder, {0, 0.5f, 0.05f}, 0.24f, 0.05f, eng::Hex(0xFFD34D));
}

void HoneyPot(eng::GameObject* g, eng::Color c) {
    const eng::Color dark = Darker(c, 0.25f);
    Part(g, "Pot", MeshKind::Sphere, {0, -0.12f, 0}, {1.0f, 0.86f, 1.0f}, c);
    // As wide as the pot's widest point, so the band stays outside the curved side over its whole
    // height.
    Part(g, "Label", MeshKind::Cylinder, {0, -0.1f, 0}, {1.0f, 0.2f, 1.0f}, P::Cream);
    Part(g, "Rim", MeshKind::Torus, {0, 0.3f, 0}, {0.62f, 0.3f, 0.62f}, dark);
    Part(g, "Lid", MeshKind::Cylinder, {0, 0.38f, 0}, {0.66f, 0.08f, 0.66f}, eng::Hex(0xB8794C));
    Part(g, "Knob", MeshKind::Sphere, {0, 0.46f, 0}, {0.16f, 0.12f, 0.16f}, eng::Hex(0xB8794C));
    // Drips stand at x = -0.2, 0 and 0.2; i % 2 makes the middle one longer, 0.1 against 0.07.
    for (int i = 0; i < 3; ++i)
        Part(g, "Drip" + std::to_string(i), MeshKind::Capsule, {-0.2f + 0.2f * float(i), 0.16f, -0.36f},
             {0.09f, 0.07f + 0.03f * float(i % 2), 0.06f}, dark);
    Part(g, "Dipper", MeshKind::Cylinder, {0.22f, 0.62f, 0.05f}, {0.05f, 0.6f, 0.05f}, eng::Hex(0xB8794C),
         false, {0.0f, 0.0f, -25.0f});
    // Placed at the stick's upper end: half of 0.6 tilted by 25 degrees from (0.22, 0.62) reaches
    // about (0.35, 0.89). Move the stick and this has to follow.
    Part(g, "DipperHead", MeshKind::Sphere, {0.34f, 0.88f, 0.05f}, {0.14f, 0.14f, 0.14f}, eng::Hex(0xD9A06E));
}

void Chest(eng::GameObject* g, eng::Color c) {
    const eng::Color gold = eng::Hex(0xFFD34D);
    Part(g, "Body", MeshKind::Box, {0, -0.28f, 0}, {1.0f, 0.56f, 0.66f}, c);
    // The capsule lies on its side: after the 90 degree turn its y scale runs along the chest's
    // width and its x scale becomes the height, giving a low rounded lid.
    Part(g, "Lid", MeshKind::Capsule, {0, 0.05f, 0}, {0.33f, 0.52f, 0.66f}, Darker(c, 0.12f), false,
         {0.0f, 0.0f, 90.0f});
    // The bands are 0.7 deep against the body's 0.66, so they stand out in front at z = -0.36
    // where the wood ends at -0.33.
    for (int s = -1; s <= 1; s += 2)
        Part(g, "Band", MeshKind::Box, {0.3f * float(s), -0.12f, -0.01f}, {0.1f, 0.96f, 0.7f}, gold);
    Part(g, "Lock", MeshKind::Box, {0, -0.08f, -0.35f}, {0.2f, 0.22f, 0.05f}, gold);
    Part(g, "Keyhole", MeshKind::Box, {0, -0.1f, -0.38f}, {0.04f, 0.09f, 0.02f}, P::Ink);
    for (int i = 0; i < 3; ++i)
        Face(g, "Coin" + std::to_string(i), MeshKind::Cylinder,
             {-0.3f + 0.28f * float(i), 0.34f + 0.04f * float(i % 2), -0.1f}, 0.2f, 0.05f, gold);
    Part(g, "Gem", MeshKind::Sphere, {0.12f, 0.4f, 0.05f}, {0.14f, 0.14f, 0.14f}, P::Sky);
}

void Cat(eng::GameObject* g, eng::Color c) {
    const eng::Color pink = eng::Hex(0xFF9AA2), gold = eng::Hex(0xFFD34D);
    // The sizes fit a capsule mesh two units tall: a y scale of 0.33 reaches 0.33 down from -0.22,
    // to the bank's foot at -0.55.
    Part(g, "Body", MeshKind::Capsule, {0, -0.22f, 0}, {0.82f, 0.33f, 0.7f}, c);
    Part(g, "Head", MeshKind::Sphere, {0, 0.32f, -0.02f}, {0.66f, 0.58f, 0.58f}, c);
    for (int s = -1; s <= 1; s += 2) {
        Part(g, "Ear", MeshKind::Cone, {0.2f * float(s), 0.64f, 0}, {0.2f, 0.2f, 0.14f}, c);
        Part(g, "EarIn", MeshKind::Cone, {0.2f * float(s), 0.63f, -0.05f}, {0.11f, 0.12f, 0.06f}, pink);
        Part(g, "Eye", MeshKind::Capsule, {0.13f * float(s), 0.35f, -0.29f}, {0.05f, 0.03f, 0.03f}, P::Ink,
             false, {0.0f, 0.0f, 90.0f});
    }
    Part(g, "Nose", MeshKind::Sphere, {0, 0.26f, -0.31f}, {0.06f, 0.045f, 0.03f}, pink);
    // Left out of the mirrored loop above because just one paw is raised; the negative tilt leans
    // it outwards.
    Part(g, "Paw", MeshKind::Capsule, {0.38f, 0.4f, -0.08f}, {0.15f, 0.17f, 0.15f}, c, false,
         {0.0f, 0.0f, -15.0f});
    Part(g, "Collar", MeshKind::Torus, {0, 0.05f, -0.02f}, {0.56f, 0.3f, 0.5f}, P::Coral);
    Part(g, "Bell", MeshKind::Sphere, {0, 0.0f, -0.27f}, {0.11f, 0.11f, 0.11f}, gold);
    // Held in front of the belly, whose surface reaches z = -0.35.
    Face(g, "Coin", MeshKind::Cylinder, {0, -0.28f, -0.38f}, 0.36f, 0.06f, gold);
}

// --- Backdrops --------------------------------------------------------------

struct Room {
    eng::GameObject* g;
    bool room;
};

void Wall(eng::GameObject* g, eng::Color c) {
    // Spans x from -6.5 to 6.5 with its front face at 14 - 0.25 = 13.75. Wall patterns need a
    // smaller z, hence the 13.74 used below.
    Part(g, "Wall", MeshKind::Box, {0.0f, 6.4f, 14.0f}, {13.0f, 7.0f, 0.5f}, c, true);
}

void Awning(const Room& r, eng::Color a, eng::Color b) {
    if (!r.room) return;
    // Stripes are as wide as their spacing, 1.6, so they join without gaps from -5.6 to 5.6. Seven
    // of them start and end on colour a.
    for (int i = 0; i < 7; ++i)
        Part(r.g, "Awning" + std::to_string(i), MeshKind::Box, {-4.8f + 1.6f * float(i), 9.0f, 1.5f},
             {1.6f, 0.5f, 0.3f}, i % 2 == 0 ? a : b, true);
}

void Floor(const Room& r, eng::Color c) {
    if (!r.room) return;
    // An upright slab facing the camera, with its front at z = 5.75; floor patterns sit at 5.7 to
    // show against it.
    Part(r.g, "Floor", MeshKind::Box, {0.0f, -3.3f, 6.0f}, {12.0f, 13.0f, 0.5f}, c, true);
}

void Cosy(const Room& r, eng::Color c) {
    eng::GameObject* g = r.g;
    Wall(g, c);
    for (int i = 0; i < 9; ++i)
        Part(g, "WallStripe" + std::to_string(i), MeshKind::Box, {-5.2f + 1.3f * float(i), 7.2f, 13.74f},
             {0.45f, 5.0f, 0.05f}, Darker(c, 0.03f), true);
    Part(g, "Splash", MeshKind::Box, {0.0f, 5.2f, 13.7f}, {13.0f, 1.4f, 0.1f}, eng::Hex(0xFFF8EE), true);
    // A checkerboard: cells with an even row + col get a tile, 36 of 72, and the cream splashback
    // shows through the others. Tiles of 0.46 on a 0.5 pitch leave thin joints.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 24; ++col)
            if ((row + col) % 2 == 0)
                Part(g, "SplashTile", MeshKind::Box,
                     {-5.75f + 0.5f * float(col), 4.75f + 0.45f * float(row), 13.6f}, {0.46f, 0.41f, 0.05f},
                     eng::Hex(0xCDEBE4), true);
    // Covers the splashback's top edge, which lies at 5.2 + 0.7 = 5.9.
    Part(g, "Rail", MeshKind::Box, {0.0f, 5.95f, 13.5f}, {13.0f, 0.12f, 0.2f}, eng::Hex(0xD89466), true);
    Awning(r, eng::Hex(0xFF7A6B), eng::Color(1.0f));
    Floor(r, eng::Hex(0xF3D9B8));
    // The same checkerboard on the floor, with tiles as large as the 1.8 pitch so their corners
    // meet.
    if (r.room)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 6; ++col)
                if ((row + col) % 2 == 0)
                    Part(g, "Tile", MeshKind::Box,
                         {-4.5f + 1.8f * float(col), -8.7f + 1.8f * float(row), 5.7f}, {1.8f, 1.8f, 0.1f},
                         eng::Hex(0xEBCBA4), true);
}

void Seaside(const Room& r, eng::Color c) {
    eng::GameObject* g = r.g;
    Wall(g, c);
    for (int i = 0; i < 6; ++i)
        Part(g, "Plank" + std::to_string(i), MeshKind::Box, {0.0f, 6.3f + 0.62f * float(i), 13.74f},
             {13.0f, 0.08f, 0.05f}, Lighter(c, 0.5f), true);
    Part(g, "Splash", MeshKind::Box, {0.0f, 5.2f, 13.7f}, {13.0f, 1.4f, 0.1f}, P::White, true);
    for (int i = 0; i < 14; ++i)
        Part(g, "Wave" + std::to_string(i), MeshKind::Sphere, {-6.0f + 0.92f * float(i), 4.75f, 13.62f},
             {0.9f, 0.7f, 0.05f}, i % 2 ? eng::Hex(0x5FA8D3) : eng::Hex(0x8CCBFF), true);
    // Turned on its side, a capsule scaled to 6.5 runs the wall's full width of 13.
    Part(g, "Rope", MeshKind::Capsule, {0.0f, 5.95f, 13.5f}, {0.12f, 6.5f, 0.12f}, eng::Hex(0xE9C9A0), true,
         {0.0f, 0.0f, 90.0f});
    Part(g, "LifeRing", MeshKind::Torus, {-4.55f, 7.9f, 13.6f}, {1.1f, 0.6f, 1.1f}, P::Coral, true,
         {-90.0f, 0.0f, 0.0f});
    // Four bands go round the ring: i = 0 left, 1 top, 2 right, 3 bottom, each 0.44 from its
    // centre and nearer the camera than the ring.
    for (int i = 0; i < 4; ++i)
        Part(g, "RingBand" + std::to_string(i), MeshKind::Box,
             {-4.55f + (i % 2 ? 0.0f : (i ? 0.44f : -0.44f)),
              7.9f + (i % 2 ? (i == 1 ? 0.44f : -0.44f) : 0.0f), 13.52f},
             {0.2f, 0.2f, 0.05f}, P::White, true);
    Awning(r, eng::Hex(0x5FA8D3), eng::Color(1.0f));
    Floor(r, eng::Hex(0xF6E3B4));
    // i % 3 steps the height through -8.8, -7.7 and -6.6, then starts over, so the shells look
    // scattered.
    if (r.room)
        for (int i = 0; i < 6; ++i)
            Part(g, "Shell" + std::to_string(i), MeshKind::Sphere,
                 {-4.6f + 1.8f * float(i), -8.8f + 1.1f * float(i % 3), 5.7f}, {0.5f, 0.38f, 0.05f},
                 i % 2 ? eng::Hex(0xFFC2B0) : eng::Hex(0xFFE3D3), true);
}

void Garden(const Room& r, eng::Color c) {
    eng::GameObject* g = r.g;
    Wall(g, c);
    // Alternating tilts of 30 and -30 degrees make neighbouring strips lean towards or away from
    // each other.
    for (int i = 0; i < 10; ++i)
        Part(g, "Lattice" + std::to_string(i), MeshKind::Box, {-6.0f + 1.4f * float(i), 7.7f, 13.74f},
             {0.08f, 5.2f, 0.05f}, Lighter(c, 0.6f), true, {0.0f, 0.0f, i % 2 ? 30.0f : -30.0f});
    Part(g, "Splash", MeshKind::Box, {0.0f, 5.2f, 13.7f}, {13.0f, 1.4f, 0.1f}, eng::Hex(0x6CC38A), true);
    // Bushes 1.2 wide stand 1.08 apart, so they overlap into one hedge, and they hide the
    // splashback's top edge.
    for (int i = 0; i < 12; ++i)
        Part(g, "Hedge" + std::to_string(i), MeshKind::Sphere, {-6.0f + 1.08f * float(i), 5.55f, 13.62f},
             {1.2f, 0.9f, 0.05f}, i % 2 ? eng::Hex(0x4FAE73) : eng::Hex(0x79CC7E), true);
    Part(g, "Branch", MeshKind::Capsule, {-4.4f, 8.7f, 13.5f}, {0.12f, 1.4f, 0.12f}, eng::Hex(0x8A5A3B), true,
         {0.0f, 0.0f, 70.0f});
    // Hand-placed around the branch; drawn at z = 13.45 so they lie over it at 13.5.
    const glm::vec2 blossoms[] = {{-5.4f, 8.5f},  {-4.8f, 8.95f}, {-4.1f, 8.6f},
                                  {-3.5f, 9.05f}, {-4.5f, 8.2f},  {-3.9f, 8.2f}};
    for (size_t i = 0; i < std::size(blossoms); ++i)
        Part(g, "Blossom" + std::to_string(i), MeshKind::Sphere, {blossoms[i].x, blossoms[i].y, 13.45f},
             {0.42f, 0.42f, 0.05f}, i % 2 ? eng::Hex(0xFF9AB8) : eng::Color(1.0f), true);
    Awning(r, eng::Hex(0xFF9AB8), eng::Color(1.0f));
    Floor(r, eng::Hex(0xCFE8B0));
    // Stones switch sides with i % 2 and shift a little with i % 3: i = 4 lands at (-1.2, -1.6).
    if (r.room)
        for (int i = 0; i < 7; ++i)
            Part(g, "Stone" + std::to_string(i), MeshKind::Sphere,
                 {(i % 2 ? 1.6f : -1.6f) + 0.4f * float(i % 3), -9.2f + 1.9f * float(i), 5.7f},
                 {1.3f, 0.9f, 0.05f}, eng::Hex(0xE6DCC8), true);
}

void Night(const Room& r, eng::Color c) {
    eng::GameObject* g = r.g;
    Wall(g, c);
    const glm::vec2 stars[] = {{-5.8f, 9.4f}, {-3.2f, 9.5f}, {-0.9f, 9.2f}, {0.4f, 9.6f},  {2.2f, 9.3f},
                               {4.6f, 9.5f},  {-5.0f, 6.6f}, {5.3f, 6.7f},  {-1.6f, 8.9f}, {1.2f, 8.8f}};
    // Stars 0, 3, 6 and 9 are the large ones, 0.2 across against 0.12.
    for (size_t i = 0; i < std::size(stars); ++i)
        Part(g, "Star" + std::to_string(i), MeshKind::Sphere, {stars[i].x, stars[i].y, 13.7f},
             glm::vec3(i % 3 ? 0.12f : 0.2f, i % 3 ? 0.12f : 0.2f, 0.05f), P::Butter, true);
    Part(g, "Moon", MeshKind::Sphere, {-4.6f, 8.1f, 13.7f}, {1.0f, 1.0f, 0.05f}, eng::Hex(0xFFF2B8), true);
    // Cuts the moon to a crescent: a disc in the wall's own colour, slightly nearer and shifted up
    // and right. It has to keep both the wall's colour and its unlit shading or the disc shows.
    Part(g, "MoonShade", MeshKind::Sphere, {-4.3f, 8.25f, 13.65f}, {0.85f, 0.85f, 0.05f}, c, true);
    Part(g, "Cord", MeshKind::Capsule, {0.0f, 9.15f, 12.0f}, {0.05f, 6.6f, 0.05f}, eng::Hex(0x3A2E5A), true,
         {0.0f, 0.0f, 90.0f});
    const eng::Color bulbs[] = {P::Butter, P::Coral, P::Mint, P::Sky, P::Lilac};
    // Bulbs hang 0.2 below the cord and cycle through the five colours, so the sixth is Butter
    // again.
    for (int i = 0; i < 11; ++i)
        Part(g, "Bulb" + std::to_string(i), MeshKind::Sphere, {-5.5f + 1.1f * float(i), 8.95f, 11.9f},
             {0.24f, 0.3f, 0.24f}, bulbs[i % 5], true);
    Part(g, "Splash", MeshKind::Box, {0.0f, 5.2f, 13.7f}, {13.0f, 1.4f, 0.1f}, eng::Hex(0x3A2E5A), true);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 13; ++col)
            if ((row + col) % 2 == 0)
                Part(g, "SplashTile", MeshKind::Box,
                     {-6.0f + 1.0f * float(col), 4.85f + 0.7f * float(row), 13.6f}, {0.9f, 0.62f, 0.05f},
                     eng::Hex(0x4FAE9A), true);
    Part(g, "Rail", MeshKind::Box, {0.0f, 5.95f, 13.5f}, {13.0f, 0.12f, 0.2f}, eng::Hex(0xFFD36E), true);
    Awning(r, eng::Hex(0xB23A48), eng::Hex(0xFFD36E));
    Floor(r, eng::Hex(0x8E7FB8));
    if (r.room)
        for (int i = 0; i < 6; ++i)
            Part(g, "Board" + std::to_string(i), MeshKind::Box, {-4.5f + 1.8f * float(i), -3.3f, 5.7f},
                 {0.06f, 13.0f, 0.1f}, eng::Hex(0x6F62A8), true);
}

void Lodge(const Room& r, eng::Color c) {
    eng::GameObject* g = r.g;
    Wall(g, c);
    for (int i = 0; i < 4; ++i)
        Part(g, "Beam" + std::to_string(i), MeshKind::Box, {-4.9f + 3.27f * float(i), 7.6f, 13.72f},
             {0.36f, 4.2f, 0.1f}, eng::Hex(0x8A5A3B), true);
    Part(g, "CrossBeam", MeshKind::Box, {0.0f, 9.5f, 13.7f}, {13.0f, 0.4f, 0.1f}, eng::Hex(0x7A4E33), true);
    // The window is a stack of layers, from the frame at z = 13.6 through the sky at 13.55 to the
    // snow at 13.48. The sky is 0.2 smaller each way, leaving a 0.1 border of frame.
    Part(g, "Frame", MeshKind::Box, {-4.6f, 8.0f, 13.6f}, {1.3f, 1.0f, 0.06f}, eng::Hex(0x7A4E33), true);
    Part(g, "Sky", MeshKind::Box, {-4.6f, 8.0f, 13.55f}, {1.1f, 0.8f, 0.04f}, eng::Hex(0xBFE6FF), true);
    Part(g, "Peak", MeshKind::Cone, {-4.75f, 7.92f, 13.5f}, {0.8f, 0.55f, 0.02f}, eng::Hex(0x7E8FA0), true);
    Part(g, "Snow", MeshKind::Cone, {-4.75f, 8.12f, 13.48f}, {0.34f, 0.18f, 0.02f}, eng::Color(1.0f), true);
    Part(g, "Peak2", MeshKind::Cone, {-4.35f, 7.85f, 13.49f}, {0.6f, 0.42f, 0.02f}, eng::Hex(0x9AAE8A), true);
    Part(g, "Splash", MeshKind::Box, {0.0f, 5.2f, 13.7f}, {13.0f, 1.4f, 0.1f}, eng::Hex(0xB9AFA0), true);
    // Odd stones are raised by 0.55 into a second row. The darker shade follows i % 3 instead, so
    // it falls in both rows.
    for (int i = 0; i < 12; ++i)
        Part(g, "Stone" + std::to_string(i), MeshKind::Sphere,
             {-6.0f + 1.1f * float(i), 4.85f + (i % 2 ? 0.55f : 0.0f), 13.6f}, {0.95f, 0.55f, 0.05f},
             i % 3 ? eng::Hex(0xD8CFC0) : eng::Hex(0xA99C8A), true);
    Part(g, "Rail", MeshKind::Capsule, {0.0f, 5.95f, 13.5f}, {0.2f, 6.5f, 0.2f}, eng::Hex(0x8A5A3B), true,
         {0.0f, 0.0f, 90.0f});
    Awning(r, eng::Hex(0x4F8A5B), eng::Hex(0xB23A48));
    Floor(r, eng::Hex(0xC98A5B));
    // Planks of 0.9 on a 1.8 pitch leave equal strips of the floor's own colour between them.
    if (r.room)
        for (int i = 0; i < 7; ++i)
            Part(g, "Plank" + std::to_string(i), MeshKind::Box, {-5.4f + 1.8f * float(i), -3.3f, 5.7f},
                 {0.9f, 13.0f, 0.1f}, eng::Hex(0xB8794C), true);
}

}  // namespace

namespace ShopLooks {

eng::GameObject* BuildPlate(eng::GameObject* parent, const Shop& row, bool alt) {
    eng::GameObject* g = Group(parent, row.Name);
    // Tinted before the look is chosen, so each plate style receives the alternate shade without
    // knowing about it.
    const eng::Color c = alt ? Darker(row.Colour, 0.05f) : row.Colour;
    // Matching is exact and case-sensitive. A new look needs a branch here, or it ends up as
    // Classic.
    if (row.Look == "ceramic")
        Ceramic(g, c);
    else if (row.Look == "sunburst")
        Sunburst(g, c);
    else if (row.Look == "slate")
        Slate(g, c);
    else if (row.Look == "waves")
        Waves(g, c);
    else if (row.Look == "gilded")
        Gilded(g, c);
    else
        Classic(g, c);
    return g;
}

eng::GameObject* BuildBank(eng::GameObject* parent, const Shop& row) {
    eng::GameObject* g = Group(parent, row.Name);
    // A new bank has to keep the shared size and foot level, since callers can't tell which look
    // they got.
    if (row.Look == "piggy")
        Piggy(g, row.Colour);
    else if (row.Look == "honeypot")
        HoneyPot(g, row.Colour);
    else if (row.Look == "chest")
        Chest(g, row.Colour);
    else if (row.Look == "cat")
        Cat(g, row.Colour);
    else
        Jar(g, row.Colour);
    return g;
}

eng::GameObject* BuildBackdrop(eng::GameObject* parent, const Shop& row, bool room) {
    eng::GameObject* g = Group(parent, row.Name);
    // Bundles the flag with the group so the looks needn't pass both to Awning and Floor.
    const Room r{g, room};
    if (row.Look == "seaside")
        Seaside(r, row.Colour);
    else if (row.Look == "garden")
        Garden(r, row.Colour);
    else if (row.Look == "night")
        Night(r, row.Colour);
    else if (row.Look == "lodge")
        Lodge(r, row.Colour);
    else
        Cosy(r, row.Colour);
    return g;
}

}  // namespace ShopLooks
