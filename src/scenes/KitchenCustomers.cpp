/*
 * Builds the customers out of primitive meshes and hands them out as spawnable templates. A
 * template picks colours from the palettes into a Look and calls BuildCustomer, which stacks legs,
 * clothes, arms, head and hair under a "Model" node and hangs the order bubble beside it. Movement
 * comes from pose functions that set the model and its arms from a time value, and a selector
 * chooses the clip from two integers on the Animator. The clips find the arms by path, and the
 * tray's resting point is worked out from the finished arm, so names, build order and the carry
 * angles must stay in step. References to the swappable parts end up in the Level component on the
 * root.
 */
#include "scenes/KitchenCustomers.h"

#include <array>
#include <cmath>
#include <string>

#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/input/Color.h"
#include "engine/input/Image.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "kitchen/ArmScript.h"
#include "kitchen/Level.h"
#include "kitchen/WorldImage.h"
#include "scenes/KitchenLayout.h"

namespace {

constexpr float kPi = 3.14159265f;

using KitchenCustomers::kHeadR;
using KitchenCustomers::Look;

// Soft, friendly colours; skin tones from light to deep.
const std::array<eng::Color, 5> kSkins = {eng::Hex(0xFFDBC2), eng::Hex(0xF1C29B), eng::Hex(0xD9A073),
                                          eng::Hex(0xA86F48), eng::Hex(0x7A4E33)};
const std::array<eng::Color, 6> kHairs = {eng::Hex(0x3B2619), eng::Hex(0x7A4A22), eng::Hex(0xE8B75A),
                                          eng::Hex(0xC9552E), eng::Hex(0x2B2B38), eng::Hex(0xB5B0AA)};
// Serves both the shirt and the accent colour. The accent is taken three places further on than
// the shirt, so the two differ as long as the size does not divide 3 and no colour is repeated.
const std::array<eng::Color, 7> kShirts = {eng::Hex(0x8CCBFF), eng::Hex(0xFF9E8A), eng::Hex(0x8EDFB4),
                                           eng::Hex(0xC9A7FF), eng::Hex(0xFFD36E), eng::Hex(0xFF8FB8),
                                           eng::Hex(0x7FD6D0)};
const std::array<eng::Color, 4> kPants = {eng::Hex(0x4E5C8C), eng::Hex(0x5B4636), eng::Hex(0x3F6B5A),
                                          eng::Hex(0x6A4E7E)};

eng::GameObject* Group(eng::GameObject* parent, const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    return go;
}

// A picture in the world driven as an image (sprite, colour, enabled).
eng::Image* WorldPicture(eng::GameObject* parent, const std::string& name, glm::vec3 pos, float size,
                         const std::string& sprite = "") {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    auto* board = go->AddComponent<eng::Billboard>();
    board->size = glm::vec2(size);
    board->material.unlit = true;
    auto* image = go->AddComponent<eng::Image>();
    image->sprite = eng::Sprite{sprite};
    // The picture is not a pointer target itself; drops on an order are taken by the box collider
    // on the order object.
    image->raycastTarget = false;
    // The same size goes to the Billboard and to WorldImage, so change both together.
    go->AddComponentWith<WorldImage>([&](WorldImage& w) { w.size = glm::vec2(size); });
    return image;
}

// Scales the three colour channels and keeps alpha; 0.88 gives a shade 12% darker. Nothing is
// clamped, so a factor above 1 can leave the 0 to 1 range.
eng::Color Darker(eng::Color c, float f) {
    return eng::Color(c.r * f, c.g * f, c.b * f, c.a);
}

// Linear blend: t = 0 gives a, t = 1 gives b, and the cheeks use 0.5 for the midpoint. The result
// is opaque whatever alpha the inputs have, and t is not clamped.
eng::Color Mix(eng::Color a, eng::Color b, float t) {
    return eng::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

// A mesh laid along the x axis (capsules and cylinders stand along y).
eng::MeshRenderer* Bar(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                       float length, float thick, eng::Color color, float tilt = 0.0f, bool unlit = false) {
    // The length goes into the y scale because the mesh is still upright here; the 90 degree turn
    // about z below then lays it down. Tilt is added to that turn, so 0 is level and a positive
    // value lifts the +x end.
    eng::MeshRenderer* m =
        KitchenLayout::MakeMesh(parent, name, kind, pos, {thick, length, thick}, color, unlit);
    m->gameObject()->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f + tilt});
    return m;
}

}  // namespace

// Torso variants; the Level shows one of them.
std::vector<eng::Ref<eng::GameObject>> KitchenCustomers::BuildClothes(eng::GameObject* body, const Look& l,
                                                                      int only) {
    // The counter goes up on each wanted() call, even when everything is built, because the
    // increment is evaluated before the "only < 0" test. The order of the blocks therefore defines
    // the variant numbers: with only = 2 the calls see 0, 1, 2 and just the dress is made. A
    // negative value builds all variants and a number past the last one gives an empty list.
    int index = -1;
    auto wanted = [&] { return ++index == only || only < 0; };
    std::vector<eng::Ref<eng::GameObject>> out;
    const float w = l.width;
    // Width stretches x and z but not y, so a broad figure gets thicker without getting taller.
    const glm::vec3 torso{1.18f * w, 0.78f, 0.82f * w};
    // Half of the torso's 0.82 depth, negative because the figure faces -z. At width 1.15 it is
    // about -0.47, and smaller values lie further out towards the viewer.
    const float front = -0.41f * w;  // the torso's front surface
    // Each variant starts hidden and is listed in build order, so with all of them built the list
    // index equals the variant number.
    auto add = [&](eng::GameObject* g) {
        g->SetActive(false);
        out.emplace_back(g);
    };
    if (wanted()) {  // tee with a round collar and a pocket
        eng::GameObject* g = Group(body, "ClothTee");
        KitchenLayout::MakeMesh(g, "Shirt", eng::MeshKind::Capsule, {0.0f, 1.25f, 0.0f}, torso, l.shirt);
        KitchenLayout::MakeMesh(g, "Collar", eng::MeshKind::Torus, {0.0f, 1.98f, -0.02f}, {0.85f, 0.5f, 0.7f},
                                eng::Color(1.0f));
        KitchenLayout::MakeMesh(g, "Pocket", eng::MeshKind::Box, {0.26f * w, 1.55f, front},
                                {0.22f, 0.2f, 0.04f}, Darker(l.shirt, 0.88f));
        add(g);
    }
    if (wanted()) {  // hoodie with a kangaroo pocket and strings
        eng::GameObject* g = Group(body, "ClothHoodie");
        // The hoodie is 5% thicker than the plain torso, so its surface lies beyond "front". That
        // is why its pocket and strings are moved out by a further 0.03 and 0.02; without that
        // they would sink into the cloth.
        KitchenLayout::MakeMesh(g, "Hoodie", eng::MeshKind::Capsule, {0.0f, 1.25f, 0.0f},
                                torso * glm::vec3(1.05f, 1.0f, 1.05f), l.accent);
        KitchenLayout::MakeMesh(g, "Hood", eng::MeshKind::Torus, {0.0f, 1.95f, 0.12f}, {1.25f, 0.8f, 1.0f},
                                Darker(l.accent, 0.85f));
        KitchenLayout::MakeMesh(g, "Pocket", eng::MeshKind::Capsule, {0.0f, 1.1f, front - 0.03f},
                                {0.2f, 0.32f, 0.05f}, Darker(l.accent, 0.88f))
            ->gameObject()
            ->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        KitchenLayout::MakeMesh(g, "StringL", eng::MeshKind::Capsule, {-0.12f, 1.68f, front - 0.02f},
                                {0.05f, 0.16f, 0.05f}, eng::Color(1.0f));
        KitchenLayout::MakeMesh(g, "StringR", eng::MeshKind::Capsule, {0.12f, 1.68f, front - 0.02f},
                                {0.05f, 0.16f, 0.05f}, eng::Color(1.0f));
        add(g);
    }
    if (wanted()) {  // dress with a white collar and a bow
        eng::GameObject* g = Group(body, "ClothDress");
        KitchenLayout::MakeMesh(g, "Top", eng::MeshKind::Capsule, {0.0f, 1.4f, 0.0f},
                                {1.05f * w, 0.62f, 0.76f * w}, l.shirt);
        KitchenLayout::MakeMesh(g, "Skirt", eng::MeshKind::Cone, {0.0f, 0.75f, 0.0f},
                                {1.45f * w, 1.1f, 1.1f * w}, l.shirt);
        KitchenLayout::MakeMesh(g, "Collar", eng::MeshKind::Torus, {0.0f, 1.96f, -0.02f},
                                {0.95f, 0.55f, 0.75f}, eng::Color(1.0f));
        KitchenLayout::MakeMesh(g, "BowL", eng::MeshKind::Sphere, {-0.09f, 1.82f, front - 0.06f},
                                {0.16f, 0.12f, 0.06f}, l.accent);
        KitchenLayout::MakeMesh(g, "BowR", eng::MeshKind::Sphere, {0.09f, 1.82f, front - 0.06f},
                                {0.16f, 0.12f, 0.06f}, l.accent);
        add(g);
    }
    if (wanted()) {  // overalls over a shirt
        eng::GameObject* g = Group(body, "ClothOveralls");
        KitchenLayout::MakeMesh(g, "Shirt", eng::MeshKind::Capsule, {0.0f, 1.25f, 0.0f}, torso, l.shirt);
        KitchenLayout::MakeMesh(g, "Bib", eng::MeshKind::Box, {0.0f, 1.2f, front + 0.02f},
                                {0.62f * w, 0.62f, 0.06f}, l.pants);
        KitchenLayout::MakeMesh(g, "StrapL", eng::MeshKind::Box, {-0.26f * w, 1.7f, front + 0.03f},
                                {0.1f, 0.42f, 0.05f}, l.pants);
        KitchenLayout::MakeMesh(g, "StrapR", eng::MeshKind::Box, {0.26f * w, 1.7f, front + 0.03f},
                                {0.1f, 0.42f, 0.05f}, l.pants);
        KitchenLayout::MakeMesh(g, "ButtonL", eng::MeshKind::Sphere, {-0.24f * w, 1.5f, front - 0.03f},
                                glm::vec3(0.09f), eng::Hex(0xFFD36E));
        KitchenLayout::MakeMesh(g, "ButtonR", eng::MeshKind::Sphere, {0.24f * w, 1.5f, front - 0.03f},
                                glm::vec3(0.09f), eng::Hex(0xFFD36E));
        add(g);
    }
    if (wanted()) {  // striped sweater
        eng::GameObject* g = Group(body, "ClothStripes");
        KitchenLayout::MakeMesh(g, "Sweater", eng::MeshKind::Capsule, {0.0f, 1.25f, 0.0f}, torso,
                                eng::Hex(0xFFF8EE));
        // Stripes sit at heights 1.05, 1.33 and 1.61. They are a touch wider than the torso (1.19
        // against 1.18) so they show through its surface, and the top one is shrunk to 0.97
        // because the capsule narrows towards the shoulders.
        for (int i = 0; i < 3; ++i)
            KitchenLayout::MakeMesh(
                g, "Stripe" + std::to_string(i), eng::MeshKind::Cylinder,
                {0.0f, 1.05f + 0.28f * float(i), 0.0f},
                {1.19f * w * (i == 2 ? 0.97f : 1.0f), 0.12f, 0.83f * w * (i == 2 ? 0.97f : 1.0f)}, l.accent);
        add(g);
    }
    if (wanted()) {  // shirt with a bow tie
        eng::GameObject* g = Group(body, "ClothBowTie");
        KitchenLayout::MakeMesh(g, "Shirt", eng::MeshKind::Capsule, {0.0f, 1.25f, 0.0f}, torso,
                                eng::Color(1.0f));
        // Slightly thicker than the shirt so it covers it, but only 0.86 as tall and set lower,
        // which leaves the white shirt visible at the top.
        KitchenLayout::MakeMesh(g, "Vest", eng::MeshKind::Capsule, {0.0f, 1.18f, 0.0f},
                                torso * glm::vec3(1.02f, 0.86f, 1.02f), l.pants);
        // Turned upside down, the white cone points downwards and reads as the V-shaped neck of
        // the vest.
        KitchenLayout::MakeMesh(g, "Opening", eng::MeshKind::Cone, {0.0f, 1.72f, front - 0.01f},
                                {0.32f, 0.4f, 0.04f}, eng::Color(1.0f))
            ->gameObject()
            ->transform.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        // The two cones are turned a quarter turn in opposite directions so their points meet in
        // the middle and form the bow.
        KitchenLayout::MakeMesh(g, "TieL", eng::MeshKind::Cone, {-0.08f, 1.88f, front - 0.06f},
                                {0.16f, 0.16f, 0.05f}, l.accent)
            ->gameObject()
            ->transform.SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
        KitchenLayout::MakeMesh(g, "TieR", eng::MeshKind::Cone, {0.08f, 1.88f, front - 0.06f},
                                {0.16f, 0.16f, 0.05f}, l.accent)
            ->gameObject()
            ->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        add(g);
    }
    return out;
}

// Hair variants on the head; the Level shows one of them.
std::vector<eng::Ref<eng::GameObject>> KitchenCustomers::BuildHair(eng::GameObject* head, const Look& l,
                                                                   int only) {
    // Uses the same numbering as the clothes: the order of the blocks is the variant number, and a
    // negative "only" builds them all. Inserting a block in the middle renumbers the ones after
    // it.
    int index = -1;
    auto wanted = [&] { return ++index == only || only < 0; };
    std::vector<eng::Ref<eng::GameObject>> out;
    const float d = kHeadR * 2.0f;
    auto add = [&](eng::GameObject* g) {
        g->SetActive(false);
        out.emplace_back(g);
    };
    // A cap of hair over the crown, leaving the face open.
    auto crown = [&](eng::GameObject* g, float drop = 0.0f) {
        // Wider than the skull but shifted up and back, so the forehead and eyes stay clear. A
        // positive drop lowers the cap of hair and a negative one raises it.
        KitchenLayout::MakeMesh(g, "Top", eng::MeshKind::Sphere, {0.0f, 0.16f - drop, 0.07f},
                                {d * 1.06f, d * 0.78f, d * 1.02f}, l.hair);
    };
    if (wanted()) {
        eng::GameObject* g = Group(head, "HairShort");
        crown(g);
        KitchenLayout::MakeMesh(g, "Fringe", eng::MeshKind::Sphere, {0.2f, 0.36f, -0.44f},
                                {0.72f, 0.3f, 0.36f}, l.hair)
            ->gameObject()
            ->transform.SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
        add(g);
    }
    if (wanted()) {
        eng::GameObject* g = Group(head, "HairBun");
        crown(g);
        KitchenLayout::MakeMesh(g, "Bun", eng::MeshKind::Sphere, {0.0f, 0.74f, 0.12f}, glm::vec3(0.5f),
                                l.hair);
        KitchenLayout::MakeMesh(g, "Band", eng::MeshKind::Torus, {0.0f, 0.56f, 0.1f}, {0.62f, 0.5f, 0.62f},
                                l.accent);
        add(g);
    }
    if (wanted()) {
        eng::GameObject* g = Group(head, "HairTails");
        crown(g);
        KitchenLayout::MakeMesh(g, "TailL", eng::MeshKind::Sphere, {-0.74f, -0.12f, 0.12f},
                                {0.36f, 0.6f, 0.36f}, l.hair);
        KitchenLayout::MakeMesh(g, "TailR", eng::MeshKind::Sphere, {0.74f, -0.12f, 0.12f},
                                {0.36f, 0.6f, 0.36f}, l.hair);
        KitchenLayout::MakeMesh(g, "TieL", eng::MeshKind::Sphere, {-0.66f, 0.16f, 0.08f}, glm::vec3(0.16f),
                                l.accent);
        KitchenLayout::MakeMesh(g, "TieR", eng::MeshKind::Sphere, {0.66f, 0.16f, 0.08f}, glm::vec3(0.16f),
                                l.accent);
        add(g);
    }
    if (wanted()) {
        eng::GameObject* g = Group(head, "HairBeanie");
        // This variant has no crown underneath: the hat takes over its place with nearly the same
        // size, and it uses the accent colour rather than the hair colour.
        KitchenLayout::MakeMesh(g, "Hat", eng::MeshKind::Sphere, {0.0f, 0.3f, 0.06f},
                                {d * 1.07f, d * 0.8f, d * 1.0f}, l.accent);
        KitchenLayout::MakeMesh(g, "Rim", eng::MeshKind::Cylinder, {0.0f, 0.37f, 0.04f},
                                {d * 1.08f, 0.16f, d * 1.02f}, Darker(l.accent, 0.82f));
        KitchenLayout::MakeMesh(g, "Pompom", eng::MeshKind::Sphere, {0.0f, 0.82f, 0.08f}, glm::vec3(0.32f),
                                eng::Color(1.0f));
        add(g);
    }
    if (wanted()) {
        eng::GameObject* g = Group(head, "HairCap");
        // The hair is lowered by 0.04, to a height of 0.12, so that it stays under the cap and
        // shows below its edge.
        crown(g, 0.04f);
        KitchenLayout::MakeMesh(g, "Cap", eng::MeshKind::Sphere, {0.0f, 0.38f, 0.05f},
                                {d * 1.04f, d * 0.7f, d * 1.0f}, l.shirt);
        KitchenLayout::MakeMesh(g, "Brim", eng::MeshKind::Cylinder, {0.0f, 0.33f, -0.48f},
                                {0.95f, 0.06f, 0.6f}, Darker(l.shirt, 0.8f));
        add(g);
    }
    if (wanted()) {  // long hair framing the face
        eng::GameObject* g = Group(head, "HairLong");
        crown(g);
        KitchenLayout::MakeMesh(g, "Back", eng::MeshKind::Sphere, {0.0f, -0.3f, 0.3f},
                                {d * 1.16f, d * 1.3f, 0.8f}, l.hair);
        KitchenLayout::MakeMesh(g, "FringeL", eng::MeshKind::Sphere, {-0.22f, 0.38f, -0.42f},
                                {0.6f, 0.26f, 0.32f}, l.hair)
            ->gameObject()
            ->transform.SetLocalEulerAngles({0.0f, 0.0f, 14.0f});
        KitchenLayout::MakeMesh(g, "FringeR", eng::MeshKind::Sphere, {0.22f, 0.38f, -0.42f},
                                {0.6f, 0.26f, 0.32f}, l.hair)
            ->gameObject()
            ->transform.SetLocalEulerAngles({0.0f, 0.0f, -14.0f});
        add(g);
    }
    if (wanted()) {  // curls
        eng::GameObject* g = Group(head, "HairCurly");
        crown(g, -0.02f);
        for (int i = 0; i < 7; ++i) {
            // Spreads seven curls over the top of the head, from 9 degrees (i = 0) to 171 degrees
            // (i = 6). The middle one, i = 3, is at 90 degrees and lands at x = 0, y = 0.68.
            // Stopping short of 0 and 180 keeps the end curls a little above the ears.
            const float a = kPi * (0.05f + 0.9f * float(i) / 6.0f);
            KitchenLayout::MakeMesh(g, "Curl" + std::to_string(i), eng::MeshKind::Sphere,
                                    {0.66f * std::cos(a), 0.1f + 0.58f * std::sin(a), 0.02f},
                                    glm::vec3(0.36f), l.hair);
        }
        add(g);
    }
    return out;
}

namespace {

// A bubble over the head: the item icon on a disc, with its salt, check and grill marks.
eng::Image* BuildBubble(eng::GameObject* order, int i) {
    // The index only goes into the name; every bubble is created on the same spot, so spacing them
    // out is left to whoever shows the order.
    eng::Image* icon = WorldPicture(order, "Bubble" + std::to_string(i), {0.0f, 0.05f, -0.1f}, 0.74f);
    eng::GameObject* bubble = icon->gameObject();
    // Children 0..2 are the marks, in this order; each sits on a small white badge.
    auto mark = [&](const char* name, glm::vec3 pos, float size, const std::string& sprite, eng::Color ring) {
        eng::Image* m = WorldPicture(bubble, name, pos, size, sprite);
        // Larger z is further from the viewer, so the badge lies behind the mark and the ring
        // behind the badge. For a mark of size 0.34 the badge is about 0.38 and the ring about
        // 0.44, which leaves a thin coloured rim visible.
        KitchenLayout::MakeFlatShape(m->gameObject(), "Badge", {0.0f, 0.0f, 0.015f}, glm::vec2(size * 1.12f),
                                     "ui:circle", eng::Color(1.0f));
        KitchenLayout::MakeFlatShape(m->gameObject(), "Ring", {0.0f, 0.0f, 0.02f}, glm::vec2(size * 1.3f),
                                     "ui:circle", ring);
        m->gameObject()->SetActive(false);
        return m;
    };
    mark("Salt", {0.3f, -0.3f, -0.06f}, 0.34f, "", eng::Hex(0x8CCBFF));
    mark("Check", {-0.3f, -0.3f, -0.07f}, 0.36f, "emoji:2705", eng::Hex(0x6CCB7E));
    mark("Grill", {0.3f, 0.3f, -0.06f}, 0.34f, "emoji:1F525", eng::Hex(0xFF8A5C));
    // The disc stays after the marks so the marks keep child indices 0..2.
    eng::GameObject* disc = Group(bubble, "Disc", {0.0f, 0.0f, 0.05f});
    KitchenLayout::MakeFlatShape(disc, "Face", glm::vec3(0.0f), glm::vec2(0.86f), "ui:circle",
                                 eng::Hex(0xFFF3DF));
    // Being 0.06 wider than the face and 0.01 behind it, this disc shows as a 0.03 border all
    // round.
    KitchenLayout::MakeFlatShape(disc, "Edge", {0.0f, 0.0f, 0.01f}, glm::vec2(0.92f), "ui:circle",
                                 eng::Hex(0xF2D3AE));
    bubble->SetActive(false);
    return icon;
}

// Sine between -1 and 1 that repeats every "period" seconds; for example Wave(0.6, 2.4) is a
// quarter of the way through and gives 1. The period must not be zero.
float Wave(float t, float period) {
    return std::sin(t * 2.0f * kPi / period);
}

// The arm is looked up by its path below the model, and a path that is not found is skipped
// silently, so renaming "Body", "ArmL" or "ArmR" stops the movement without an error. Angles are
// absolute, so repeated calls do not add up.
void PoseArm(eng::GameObject& model, const char* arm, float pitch, float roll = 0.0f) {
    if (eng::GameObject* a = model.Find(arm)) a->transform.SetLocalEulerAngles({pitch, 0.0f, roll});
}

// Overwrites the height and the whole rotation but leaves x, z and scale alone, so the scale that
// BuildCustomer sets for the figure's height survives the animation.
void PoseModel(eng::GameObject& model, float lift, float lean = 0.0f) {
    model.transform.localPosition.y = lift;
    model.transform.SetLocalEulerAngles({0.0f, 0.0f, lean});
}

// Each clip sets the model and both arms on every call. Keep that up in new clips: anything a clip
// leaves out would stay as the previous clip posed it.
void AddClips(eng::Animator* anim) {
    using KitchenCustomers::kCarryPitch;
    using KitchenCustomers::kLeave1Finish;
    using KitchenCustomers::kLeave1Grab;
    using KitchenCustomers::kLeave1Length;
    using KitchenCustomers::kLeave2Finish;
    using KitchenCustomers::kLeave2Grab;
    using KitchenCustomers::kLeave2Length;
    anim->AddState({"Idle",
                    2.4f,
                    true,
                    [](eng::GameObject& m, float t) {
                        // Adding 1 keeps the breathing lift between 0 and 0.04, so the figure does
                        // not dip below its resting height.
                        PoseModel(m, 0.02f * (Wave(t, 2.4f) + 1.0f));
                        PoseArm(m, "Body/ArmL", 3.0f * Wave(t, 2.4f), -6.0f);
                        PoseArm(m, "Body/ArmR", -3.0f * Wave(t, 2.4f), 6.0f);
                    },
                    {}});
    anim->AddState({"Walk",
                    0.5f,
                    true,
                    [](eng::GameObject& m, float t) {
                        // The absolute value of a 1 second sine repeats every 0.5 seconds, the
                        // length of the clip, so the bounce starts and ends at 0 and loops without
                        // a jump. The arms make one full swing in that time, in opposite
                        // directions.
                        PoseModel(m, 0.1f * std::fabs(Wave(t, 1.0f)), 3.0f * Wave(t, 1.0f));
                        PoseArm(m, "Body/ArmL", 28.0f * Wave(t, 0.5f), -6.0f);
                        PoseArm(m, "Body/ArmR", -28.0f * Wave(t, 0.5f), 6.0f);
                    },
                    {}});
    // Reach for the tray, take it, lift it.
    anim->AddState({"Leave1",
                    kLeave1Length,
                    false,
                    [](eng::GameObject& m, float t) {
                        // Reach runs from 0 to 1 and is complete exactly when the grab event
                        // fires; lift then runs from 0 to 1 over the next 0.4 seconds. Moving the
                        // grab time moves both phases with it.
                        const float reach = std::min(t / kLeave1Grab, 1.0f);
                        const float lift = t > kLeave1Grab ? std::min((t - kLeave1Grab) / 0.4f, 1.0f) : 0.0f;
                        PoseModel(m, 0.0f, 0.0f);
                        // Bends the body forward about x, which PoseModel cannot do. It has to
                        // come after PoseModel, which would reset the rotation. The bend reaches
                        // 10 degrees at the grab and fades out as the tray is lifted.
                        m.transform.SetLocalEulerAngles({10.0f * reach * (1.0f - lift), 0.0f, 0.0f});
                        // The pitch is 55 at the grab (reach 1, lift 0) and ends at 55 +
                        // (kCarryPitch - 55) = kCarryPitch, the pose the Carry clip holds, so the
                        // right arm does not jump when the clips change.
                        PoseArm(m, "Body/ArmR", 55.0f * reach + (kCarryPitch - 55.0f) * lift, 6.0f);
                        PoseArm(m, "Body/ArmL", 10.0f * reach, -6.0f);
                    },
                    {{kLeave1Grab, ArmScript::kGrabEvent}, {kLeave1Finish, ArmScript::kFinishEvent}}});
    // A happy hop and a wave, then the tray.
    anim->AddState({"Leave2",
                    kLeave2Length,
                    false,
                    [](eng::GameObject& m, float t) {
                        // Half a sine wave: the hop peaks at 0.35 after 0.25 seconds and is back
                        // at 0 after 0.5.
                        const float hop = t < 0.5f ? 0.35f * std::sin(kPi * t / 0.5f) : 0.0f;
                        // The reach starts when the hop ends and is complete at the grab event.
                        // This needs kLeave2Grab to be greater than 0.5, since the difference is
                        // the divisor.
                        const float reach =
                            t > 0.5f ? std::min((t - 0.5f) / (kLeave2Grab - 0.5f), 1.0f) : 0.0f;
                        PoseModel(m, hop);
                        // The raised left arm swings 25 degrees either way around -150, and the
                        // swing dies down as the other arm reaches for the tray.
                        PoseArm(m, "Body/ArmL", 0.0f, -150.0f + 25.0f * Wave(t, 0.35f) * (1.0f - reach));
                        PoseArm(m, "Body/ArmR", kCarryPitch * reach, 6.0f);
                    },
                    {{kLeave2Grab, ArmScript::kGrabEvent}, {kLeave2Finish, ArmScript::kFinishEvent}}});
    // Walking off with the tray held out in front.
    anim->AddState({"Carry",
                    0.5f,
                    true,
                    [](eng::GameObject& m, float t) {
                        PoseModel(m, 0.08f * std::fabs(Wave(t, 1.0f)));
                        // The right arm is held still at the same pitch and roll that TrayHold
                        // uses to place the tray; if they differ, the tray is no longer level or
                        // centred.
                        PoseArm(m, "Body/ArmR", kCarryPitch, 6.0f);
                        PoseArm(m, "Body/ArmL", 28.0f * Wave(t, 0.5f), -6.0f);
                    },
                    {}});
    anim->defaultState = "Idle";
    anim->selector = [](const eng::Animator& a) -> std::string {
        // A value of 1 or 2 means the customer is leaving and takes priority over Stay; with any
        // other value Stay decides between walking and standing.
        const int r = a.GetInteger("Random");
        if (r == 1 || r == 2) {
            const std::string leave = r == 1 ? "Leave1" : "Leave2";
            const float length = r == 1 ? kLeave1Length : kLeave2Length;
            // The leave clip plays once and then gives way to Carry. Carry has to be tested by
            // name as well: once it is running, the current state is no longer the leave clip, and
            // without that test the selector would go back and start the leave clip again.
            // Example: Random = 1 gives Leave1 until its time reaches kLeave1Length, then Carry
            // for as long as Random stays 1 or 2.
            if (a.CurrentState() == "Carry" || (a.CurrentState() == leave && a.StateTime() >= length))
                return "Carry";
            return leave;
        }
        return a.GetInteger("Stay") == 1 ? "Walk" : "Idle";
    };
}

// The point on the hand the taken tray eases into, placed with the arm in its
// carrying pose: there the tray is level, centred in front of the body and
// shown small, so it never hides the face nor pokes out in front of the room.
eng::GameObject* TrayHold(eng::GameObject* root, eng::GameObject* model, eng::GameObject* hand) {
    using namespace KitchenCustomers;
    eng::GameObject* arm = hand->Parent();
    // The arm is only borrowed: it is put into the carry pose, the point is placed in world space,
    // and the rotation is restored at the end. As the point is a child of the hand it keeps its
    // offset, and returns to the chosen place whenever a clip brings the arm to this pose.
    const glm::quat rest = arm->transform.localRotation;
    arm->transform.SetLocalEulerAngles({kCarryPitch, 0.0f, 6.0f});
    eng::GameObject* hold = Group(hand, "TrayHold");
    // The carry position is given in the model's own space, so it scales with the figure's height.
    hold->transform.SetPosition(model->transform.TransformPoint({kCarryX, kCarryY, kCarryZ}));
    // Takes the root's rotation instead of the hand's, which cancels the tilt of the arm and
    // leaves the tray level.
    hold->transform.SetRotation(root->transform.Rotation());
    // Dividing by the hand's world scale cancels what it inherits, so trays look equally big on
    // all figures. With a hand scale of 0.93 the local scale is kCarryScale / 0.93, which
    // multiplies back to kCarryScale. The hand's scale must not be zero on any axis.
    hold->transform.localScale = glm::vec3(kCarryScale) / hand->transform.LossyScale();
    arm->transform.localRotation = rest;
    return hold;
}

// The root holds what must stay put (collider, shadow, order), while the Model node below it takes
// the height scale and the animation. The arms must exist before TrayHold runs, and Level comes
// last because it receives references to nearly everything built here.
eng::GameObject* BuildCustomer(eng::GameObject* parent, const Look& l, const std::string& name) {
    eng::GameObject* root = eng::CreateObject(name, parent);
    auto* collider = root->AddComponent<eng::BoxCollider>();
    collider->size = {1.9f, 3.3f, 1.4f};
    // Half of the 3.3 height, so the box starts at the root's feet, y = 0. It sits on the unscaled
    // root and is therefore the same for all figures.
    collider->center = {0.0f, 1.65f, 0.0f};

    // Soft shadow where the figure meets the counter, so it sits in the room.
    KitchenLayout::MakeFlatShape(root, "Shadow", {0.0f, 0.95f, 0.55f}, {2.3f * l.width, 1.0f}, "ui:shadow",
                                 eng::Color(1.0f, 1.0f, 1.0f, 0.5f))
        ->faceCamera = true;

    eng::GameObject* model = Group(root, "Model");
    model->transform.localScale = glm::vec3(l.height);
    eng::GameObject* body = Group(model, "Body");
    KitchenLayout::MakeMesh(body, "LegL", eng::MeshKind::Capsule, {-0.22f, 0.42f, 0.0f},
                            {0.32f, 0.42f, 0.32f}, l.pants);
    KitchenLayout::MakeMesh(body, "LegR", eng::MeshKind::Capsule, {0.22f, 0.42f, 0.0f}, {0.32f, 0.42f, 0.32f},
                            l.pants);
    std::vector<eng::Ref<eng::GameObject>> clothes = KitchenCustomers::BuildClothes(body, l);

    eng::GameObject* hand = nullptr;
    // First pass is the left arm, second the right. The arm node is the shoulder, with sleeve and
    // fist hanging below it, so rotating the node swings the whole arm.
    for (int side = -1; side <= 1; side += 2) {
        eng::GameObject* arm =
            Group(body, side < 0 ? "ArmL" : "ArmR", {0.56f * float(side) * l.width, 1.72f, 0.02f});
        KitchenLayout::MakeMesh(arm, "Sleeve", eng::MeshKind::Capsule, {0.0f, -0.3f, 0.0f},
                                {0.3f, 0.34f, 0.3f}, l.shirt);
        KitchenLayout::MakeMesh(arm, "Fist", eng::MeshKind::Sphere, {0.0f, -0.68f, 0.0f}, glm::vec3(0.27f),
                                l.skin);
        // Only the right arm gets a hand, as it is the one that carries the tray. The second pass
        // always sets it, so it is not null when TrayHold uses it.
        if (side > 0) hand = Group(arm, "Hand", {0.0f, -0.75f, -0.1f});
    }

    // A big round head with a simple, friendly face.
    const float R = kHeadR;
    eng::GameObject* head = Group(body, "Head", {0.0f, 2.42f, 0.0f});
    KitchenLayout::MakeMesh(head, "Skull", eng::MeshKind::Sphere, glm::vec3(0.0f), glm::vec3(R * 2.0f),
                            l.skin);
    KitchenLayout::MakeMesh(head, "EarL", eng::MeshKind::Sphere, {-R * 0.97f, -0.02f, 0.02f},
                            {0.2f, 0.27f, 0.16f}, l.skin);
    KitchenLayout::MakeMesh(head, "EarR", eng::MeshKind::Sphere, {R * 0.97f, -0.02f, 0.02f},
                            {0.2f, 0.27f, 0.16f}, l.skin);
    const eng::Color ink = eng::Hex(0x2E1E16);
    eng::MeshRenderer* eyeL = KitchenLayout::MakeMesh(
        head, "EyeL", eng::MeshKind::Sphere, {-0.21f, 0.02f, -R * 0.9f}, {0.16f, 0.22f, 0.1f}, ink, true);
    eng::MeshRenderer* eyeR = KitchenLayout::MakeMesh(
        head, "EyeR", eng::MeshKind::Sphere, {0.21f, 0.02f, -R * 0.9f}, {0.16f, 0.22f, 0.1f}, ink, true);
    // Shines close with the eyes.
    std::vector<eng::Ref<eng::MeshRenderer>> others{eng::Ref<eng::MeshRenderer>(eyeR)};
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.21f * float(side);
        // A light rim round each eye keeps it readable on every skin tone.
        others.emplace_back(KitchenLayout::MakeMesh(head, side < 0 ? "EyeWhiteL" : "EyeWhiteR",
                                                    eng::MeshKind::Sphere, {x, 0.02f, -R * 0.87f},
                                                    {0.22f, 0.28f, 0.1f}, eng::Hex(0xFFFDF8), true));
        // Depth orders the layers of the eye: white at 0.87 R, pupil at 0.9 R, shine and spark at
        // 0.98 R, each nearer to the viewer. All of them go into the list so that they can be
        // handled together with the eyes.
        others.emplace_back(KitchenLayout::MakeMesh(head, side < 0 ? "ShineL" : "ShineR",
                                                    eng::MeshKind::Sphere, {x + 0.035f, 0.08f, -R * 0.98f},
                                                    glm::vec3(0.07f), eng::Color(1.0f), true));
        others.emplace_back(KitchenLayout::MakeMesh(head, side < 0 ? "SparkL" : "SparkR",
                                                    eng::MeshKind::Sphere, {x - 0.03f, -0.04f, -R * 0.98f},
                                                    glm::vec3(0.035f), eng::Color(1.0f), true));
        // The opposite tilts raise the outer end of each brow, which keeps the look friendly;
        // swapping the signs would make it a frown.
        Bar(head, side < 0 ? "BrowL" : "BrowR", eng::MeshKind::Capsule, {x * 1.05f, 0.25f, -R * 0.86f}, 0.07f,
            0.05f, Darker(l.hair, 0.9f), side < 0 ? -10.0f : 10.0f, true);
        KitchenLayout::MakeMesh(head, side < 0 ? "CheekL" : "CheekR", eng::MeshKind::Sphere,
                                {0.36f * float(side), -0.15f, -R * 0.78f}, {0.2f, 0.12f, 0.08f},
                                Mix(l.skin, eng::Hex(0xFF7F98), 0.5f), true);
    }
    KitchenLayout::MakeMesh(head, "Nose", eng::MeshKind::Sphere, {0.0f, -0.07f, -R * 0.98f},
                            {0.1f, 0.08f, 0.08f}, Darker(l.skin, 0.9f));
    // The smile: short strokes along an arc.
    eng::GameObject* mouth = Group(head, "Mouth", {0.0f, -0.1f, -R * 0.93f});
    for (int i = 0; i < 5; ++i) {
        // Runs from about 220 to 320 degrees, the bottom of a circle, so the ends sit higher than
        // the middle. For i = 2 the angle is 270 degrees and the stroke lies at x = 0, y = -0.15.
        const float a = kPi * (1.22f + 0.56f * (float(i) / 4.0f));
        const float r = 0.15f;
        // The direction along the circle is the angle plus a quarter turn. The middle stroke gets
        // 270 + 90 = 360 degrees, which is level.
        const float tangent = glm::degrees(a) + 90.0f;
        Bar(mouth, "Smile" + std::to_string(i), eng::MeshKind::Capsule,
            {r * std::cos(a), r * std::sin(a), 0.0f}, 0.035f, 0.045f, eng::Hex(0x9C3246), tangent, true);
    }
    std::vector<eng::Ref<eng::GameObject>> hair = KitchenCustomers::BuildHair(head, l);

    // The Animator goes on the model, not the root, because the clips look up "Body/ArmL" and
    // "Body/ArmR" from there.
    auto* anim = model->AddComponent<eng::Animator>();
    AddClips(anim);
    eng::GameObject* hold = TrayHold(root, model, hand);
    model->AddComponentWith<ArmScript>([&](ArmScript& a) { a.Arm = hold; });

    // The order: a rounded speech bubble; the Level widens "Back" to the order's length.
    eng::GameObject* order = Group(root, "Order", {0.0f, KitchenLayout::kBubbleY, -0.9f});
    eng::Billboard* back = KitchenLayout::MakeFlatShape(order, "Back", {0.0f, 0.0f, 0.1f}, {1.0f, 1.12f},
                                                        "ui:round", eng::Color(1.0f));
    // Edge and drop shadow are children of "Back", so they stretch along when it is widened. Both
    // are larger and further back, which leaves only their rims in view.
    KitchenLayout::MakeFlatShape(back->gameObject(), "Edge", {0.0f, 0.0f, 0.02f}, {1.06f, 1.2f}, "ui:round",
                                 eng::Hex(0xF0C99C));
    KitchenLayout::MakeFlatShape(back->gameObject(), "Drop", {0.0f, -0.07f, 0.04f}, {1.1f, 1.25f}, "ui:round",
                                 eng::Color(0.0f, 0.0f, 0.0f, 0.12f));
    // The second cone is bigger (0.41 against 0.34) and 0.02 further back, so it outlines the
    // first. Turned by 160 degrees, both point down and slightly to the left.
    for (int k = 0; k < 2; ++k) {
        eng::MeshRenderer* tail = KitchenLayout::MakeMesh(
            order, k == 0 ? "Tail" : "TailEdge", eng::MeshKind::Cone,
            {-0.2f, -0.6f, 0.13f + 0.02f * float(k)}, glm::vec3(0.34f + 0.07f * float(k), 0.32f, 0.02f),
            k == 0 ? eng::Color(1.0f) : eng::Hex(0xF0C99C), true);
        tail->castShadow = false;
        tail->gameObject()->transform.SetLocalEulerAngles({0.0f, 0.0f, 160.0f});
    }
    std::vector<eng::Ref<eng::Image>> bubbles;
    const int count = GameContent::Get().Kitchen.BubblesPerCustomer;
    for (int i = 0; i < count; ++i) bubbles.emplace_back(BuildBubble(order, i));
    // A finger lets go of a dish on the bubble that shows the order: it takes
    // drops for the customer (the Level widens it with the bubble).
    auto* bubbleArea = order->AddComponent<eng::BoxCollider>();
    bubbleArea->size = {1.0f, 1.2f, 0.2f};
    // Hidden only as a whole; the bubbles inside are switched off separately, so showing an order
    // takes activating both.
    order->SetActive(false);

    // The lists keep build order, so an index into HairSkin or ClothSkin is the variant number
    // from BuildHair or BuildClothes. The left eye is passed on its own, and OtherEyes holds the
    // right eye with the whites, shines and sparks of both.
    root->AddComponentWith<Level>([&](Level& lv) {
        lv.HairSkin = hair;
        lv.ClothSkin = clothes;
        lv.IconBubble = bubbles;
        lv.Anim = anim;
        lv.GridIcon = order;
        lv.SkinEmoji = eyeL;
        lv.OtherEyes = others;
    });
    return root;
}

}  // namespace

std::vector<eng::Template> KitchenCustomers::MakeCustomerTemplates() {
    // Six figures; each spawn also varies the colours so a queue never looks cloned.
    struct Shape {
        const char* name;
        float width, height;
    };
    // Width affects the torso, arms and shadow, while height scales the whole model, so the two
    // multiply: the round figure's body ends up 1.15 * 0.97, about 1.12 times as wide as the base.
    static const std::array<Shape, 6> shapes = {{{"CustomerSlim", 0.9f, 1.0f},
                                                 {"CustomerRound", 1.15f, 0.97f},
                                                 {"CustomerTall", 0.95f, 1.03f},
                                                 {"CustomerSmall", 1.0f, 0.93f},
                                                 {"CustomerBroad", 1.1f, 1.01f},
                                                 {"CustomerSoft", 1.05f, 0.98f}}};
    std::vector<eng::Template> out;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const Shape shape = shapes[s];
        // Shape and index are captured by value, since the template is called long after the loop
        // variables are gone.
        out.push_back({shape.name, [shape, s](eng::GameObject* parent) {
                           // One counter is shared by all six templates, because they come from
                           // the same lambda. It counts spawns over the whole run and is not reset
                           // between calls to MakeCustomerTemplates.
                           static unsigned spawnCount = 0;
                           const unsigned k = spawnCount++ + unsigned(s) * 3u;
                           // The different steps and palette sizes keep the colours from repeating
                           // together. The first spawn, from shape 0, has k = 0: skin 0, hair 1,
                           // shirt 0, accent 3, pants 0. If the next comes from shape 2, k = 1 + 6
                           // = 7: skin 2, hair 0, shirt 2, accent 5, pants 1. The modulo keeps
                           // each index in range even if the counter wraps.
                           Look l{kSkins[k % kSkins.size()],
                                  kHairs[(k * 5 + 1) % kHairs.size()],
                                  kShirts[(k * 3 + s) % kShirts.size()],
                                  kShirts[(k * 3 + s + 3) % kShirts.size()],
                                  kPants[(k + s) % kPants.size()],
                                  shape.width,
                                  shape.height};
                           // Every spawned object is called "Customer"; the shape's own name only
                           // identifies the template.
                           return BuildCustomer(parent, l, "Customer");
                       }});
    }
    return out;
}
