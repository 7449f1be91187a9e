/*
 * Builds the walking, sitting and eating visitors out of simple meshes, as templates for five body
 * shapes. Spawning from a template creates a root with a nav agent, a shadow, a jointed model with
 * seven sets of hair, outfit and face, and a hidden meal, then adds the animator and last the Bot
 * that receives them. The clips share one Rig, which holds the joints they turn. Control runs
 * through integers on the animator: a selector picks the clip from the stay value, and the clips
 * read the seat and meal positions from others each time they are sampled.
 */
#include "scenes/VisitorFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/input/Color.h"
#include "engine/nav/NavAgent.h"
#include "engine/object/GameObject.h"
#include "hub/Bot.h"
#include "hub/VisitorTuning.h"
#include "scenes/KitchenCustomers.h"
#include "scenes/KitchenLayout.h"

namespace {

using KitchenCustomers::kHeadR;
using KitchenCustomers::Look;
constexpr float kPi = 3.14159265f;
// Figure units (the kitchen's): hips, thigh and shin lengths.
constexpr float kHipY = 0.86f, kThigh = 0.42f, kThighR = 0.16f;
constexpr float kSitDown = 0.35f;  // seconds to sit down or stand up
constexpr int kVariants = 7;       // per slot: every hair style, outfits and faces round-robin

const std::array<eng::Color, 5> kSkinTones = {eng::Hex(0xFFDBC2), eng::Hex(0xF1C29B), eng::Hex(0xD9A073),
                                              eng::Hex(0xA86F48), eng::Hex(0x7A4E33)};
const std::array<eng::Color, 6> kHairs = {eng::Hex(0x3B2619), eng::Hex(0x7A4A22), eng::Hex(0xE8B75A),
                                          eng::Hex(0xC9552E), eng::Hex(0x2B2B38), eng::Hex(0xB5B0AA)};
const std::array<eng::Color, 8> kShirts = {eng::Hex(0x8CCBFF), eng::Hex(0xFF9E8A), eng::Hex(0x8EDFB4),
                                           eng::Hex(0xC9A7FF), eng::Hex(0xFFD36E), eng::Hex(0xFF8FB8),
                                           eng::Hex(0x7FD6D0), eng::Hex(0xF4A261)};
const std::array<eng::Color, 4> kPants = {eng::Hex(0x4E5C8C), eng::Hex(0x5B4636), eng::Hex(0x3F6B5A),
                                          eng::Hex(0x6A4E7E)};
const std::array<eng::Color, 5> kPlates = {eng::Hex(0xFFFFFF), eng::Hex(0xFFF1DC), eng::Hex(0xDDF3FF),
                                           eng::Hex(0xFFE3EC), eng::Hex(0xE8F7E4)};

eng::Color Darker(eng::Color c, float f) {
    return eng::Color(c.r * f, c.g * f, c.b * f, c.a);
}
// Blends from a at t = 0 to b at t = 1; the result is opaque whatever the alphas of the inputs.
eng::Color Mix(eng::Color a, eng::Color b, float t) {
    return eng::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

// An empty pivot: whatever hangs under it turns and moves with it, which is how the joints below
// work.
eng::GameObject* Group(eng::GameObject* parent, const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    return go;
}

eng::MeshRenderer* Part(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                        glm::vec3 scale, eng::Color color, bool unlit = false) {
    return KitchenLayout::MakeMesh(parent, name, kind, pos, scale, color, unlit);
}

// A short stroke along the x axis, turned by `tilt` degrees (brows, mouths).
void Stroke(eng::GameObject* parent, const std::string& name, glm::vec3 pos, float length, float thick,
            eng::Color color, float tilt) {
    // The capsule's long axis is y, so 90 degrees lay it along x and the tilt is added on top.
    // Strokes are thin marks on the skin, hence unlit and without a shadow.
    eng::MeshRenderer* m =
        Part(parent, name, eng::MeshKind::Capsule, pos, {thick, length, thick}, color, true);
    m->castShadow = false;
    m->gameObject()->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f + tilt});
}

// Face variants on the head (front towards -z): eyes, brows, mouth and extras.
eng::GameObject* BuildFace(eng::GameObject* head, int style, const Look& l) {
    const float R = kHeadR;
    const eng::Color ink = eng::Hex(0x2E1E16);
    const eng::Color lip = eng::Hex(0x9C3246);
    eng::GameObject* g = Group(head, "Face" + std::to_string(style));
    // White, pupil and shine each sit a little further towards -z than the one before, so that no
    // layer is buried in the one behind it. The factor h stretches only the height of the white
    // and the pupil; the shine keeps its size.
    auto eyes = [&](float h) {
        for (int side = -1; side <= 1; side += 2) {
            const float x = 0.21f * float(side);
            Part(g, side < 0 ? "EyeWhiteL" : "EyeWhiteR", eng::MeshKind::Sphere, {x, 0.02f, -R * 0.87f},
                 {0.22f, 0.28f * h, 0.1f}, eng::Hex(0xFFFDF8), true);
            Part(g, side < 0 ? "EyeL" : "EyeR", eng::MeshKind::Sphere, {x, 0.02f, -R * 0.9f},
                 {0.16f, 0.22f * h, 0.1f}, ink, true);
            Part(g, side < 0 ? "ShineL" : "ShineR", eng::MeshKind::Sphere, {x + 0.035f, 0.08f, -R * 0.98f},
                 glm::vec3(0.07f), eng::Color(1.0f), true);
        }
    };
    // The tilt changes sign with the side, so the two brows mirror each other.
    auto brows = [&](float lift, float tilt) {
        for (int side = -1; side <= 1; side += 2)
            Stroke(g, side < 0 ? "BrowL" : "BrowR", {0.22f * float(side), 0.25f + lift, -R * 0.86f}, 0.07f,
                   0.05f, Darker(l.hair, 0.9f), side < 0 ? -tilt : tilt);
    };
    // Five strokes along the bottom of a circle around y = -0.1, from about 220 to 320 degrees,
    // each turned along the tangent. For width 0.15 the middle stroke (i = 2) is at 270 degrees,
    // so it lies flat at x = 0, y = -0.25. A larger width makes the mouth both wider and deeper.
    auto smile = [&](float width) {
        for (int i = 0; i < 5; ++i) {
            const float a = kPi * (1.22f + 0.56f * (float(i) / 4.0f));
            Stroke(g, "Smile" + std::to_string(i),
                   {width * std::cos(a), -0.1f + width * std::sin(a), -R * 0.93f}, 0.035f, 0.045f, lip,
                   glm::degrees(a) + 90.0f);
        }
    };
    auto cheeks = [&] {
        for (int side = -1; side <= 1; side += 2)
            Part(g, side < 0 ? "CheekL" : "CheekR", eng::MeshKind::Sphere,
                 {0.36f * float(side), -0.15f, -R * 0.78f}, {0.2f, 0.12f, 0.08f},
                 Mix(l.skin, eng::Hex(0xFF7F98), 0.5f), true);
    };
    // Styles wrap around after six, while the group's name keeps the raw number. The first shape
    // asks for styles 2 to 8 and gets the cases 2, 3, 4, 5, 0, 1, 2, so with seven variants the
    // first and the last share a face type.
    switch (style % 6) {
        case 0:  // friendly smile
            eyes(1.0f);
            brows(0.0f, 10.0f);
            smile(0.15f);
            cheeks();
            break;
        case 1:  // big open grin
            eyes(1.0f);
            brows(0.04f, 14.0f);
            Part(g, "Mouth", eng::MeshKind::Sphere, {0.0f, -0.22f, -R * 0.9f}, {0.26f, 0.14f, 0.08f}, lip,
                 true);
            Part(g, "Tongue", eng::MeshKind::Sphere, {0.0f, -0.26f, -R * 0.93f}, {0.12f, 0.06f, 0.05f},
                 eng::Hex(0xFF8FA3), true);
            cheeks();
            break;
        case 2:  // happy closed eyes
            for (int side = -1; side <= 1; side += 2) {
                // Two short strokes per eye, leaning against each other, form an arch that reads
                // as a closed lid.
                Stroke(g, side < 0 ? "LidL1" : "LidR1", {0.21f * float(side) - 0.05f, 0.04f, -R * 0.9f},
                       0.06f, 0.05f, ink, 35.0f);
                Stroke(g, side < 0 ? "LidL2" : "LidR2", {0.21f * float(side) + 0.05f, 0.04f, -R * 0.9f},
                       0.06f, 0.05f, ink, -35.0f);
            }
            brows(0.04f, 6.0f);
            smile(0.17f);
            cheeks();
            break;
        case 3:  // round glasses
            eyes(0.9f);
            for (int side = -1; side <= 1; side += 2) {
                eng::MeshRenderer* rim = Part(g, side < 0 ? "RimL" : "RimR", eng::MeshKind::Torus,
                                              {0.22f * float(side), 0.02f, -R * 0.93f}, {0.36f, 0.36f, 0.36f},
                                              eng::Hex(0x4A2F1E), true);
                // The quarter turn about x stands the ring upright, facing the front of the head.
                rim->gameObject()->transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            }
            Stroke(g, "Bridge", {0.0f, 0.05f, -R * 0.97f}, 0.05f, 0.03f, eng::Hex(0x4A2F1E), 0.0f);
            smile(0.13f);
            break;
        case 4:  // freckles and a small smile
            eyes(1.0f);
            brows(0.0f, 4.0f);
            smile(0.11f);
            for (int i = 0; i < 6; ++i) {
                // Freckles 0 to 2 go on one cheek and 3 to 5 on the other, 0.07 apart: i = 0 lands
                // at -0.37, i = 4 at 0.3. Odd ones sit 0.03 higher, which breaks up the row.
                const float x = (i % 3 - 1) * 0.07f + (i < 3 ? -0.3f : 0.3f);
                Part(g, "Freckle" + std::to_string(i), eng::MeshKind::Sphere,
                     {x, -0.12f + 0.03f * float(i % 2), -R * 0.86f}, glm::vec3(0.035f), Darker(l.skin, 0.7f),
                     true);
            }
            break;
        default:  // surprised
            eyes(1.15f);
            brows(0.09f, -6.0f);
            Part(g, "Mouth", eng::MeshKind::Torus, {0.0f, -0.22f, -R * 0.92f}, {0.14f, 0.14f, 0.14f}, lip,
                 true)
                ->gameObject()
                ->transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            cheeks();
            break;
    }
    // Seven faces are built onto the same head and would overlap, so each starts hidden.
    g->SetActive(false);
    return g;
}

// The joints the clips move, and where the figure sits.
struct Rig {
    // Plain pointers into the visitor's own object tree, which owns the objects. The clips use
    // them without a null check, so BuildVisitor has to fill in all of them before the first clip
    // is sampled.
    eng::Animator* anim = nullptr;
    eng::GameObject* hipL = nullptr;
    eng::GameObject* hipR = nullptr;
    eng::GameObject* kneeL = nullptr;
    eng::GameObject* kneeR = nullptr;
    eng::GameObject* armL = nullptr;
    eng::GameObject* armR = nullptr;
    eng::GameObject* head = nullptr;
    eng::GameObject* meal = nullptr;
    eng::GameObject* shadow = nullptr;
    float scale = 0.5f;

    // The seat relative to the visitor's root. Animator parameters are integers, so positions
    // travel as thousandths: 450 means 0.45.
    glm::vec3 Seat() const {
        return glm::vec3(float(anim->GetInteger(Bot::kSeatX)), float(anim->GetInteger(Bot::kSeatY)),
                         float(anim->GetInteger(Bot::kSeatZ))) /
               1000.0f;
    }
    // Sitting by `k` (0 standing on the point, 1 on the seat).
    void Sit(eng::GameObject& model, float k) {
        const glm::vec3 seat = Seat();
        // The model's origin is at the feet, so it is shifted until the hips rest one thigh radius
        // above the seat. With scale 0.5, shape height 1 and a seat at 0.45, the origin goes to
        // 0.45 + (0.16 - 0.86) * 0.5 = 0.10 and the hips to 0.10 + 0.43 = 0.53, which is the seat
        // plus 0.08.
        const float seatedY = seat.y + (kThighR - kHipY) * scale;
        model.transform.localPosition = glm::vec3(seat.x * k, seatedY * k, seat.z * k);
        // Clears the sway left by the walk. Each clip calls Sit first and adds its own motion
        // afterwards; in the other order this reset would wipe out the bobbing, the sway and the
        // leg swing.
        model.transform.SetLocalEulerAngles(glm::vec3(0.0f));
        // The thighs turn forward by 90 degrees and the knees back by the same amount, so the
        // shins stay vertical at every k.
        hipL->transform.SetLocalEulerAngles({90.0f * k, 0.0f, 0.0f});
        hipR->transform.SetLocalEulerAngles({90.0f * k, 0.0f, 0.0f});
        kneeL->transform.SetLocalEulerAngles({-90.0f * k, 0.0f, 0.0f});
        kneeR->transform.SetLocalEulerAngles({-90.0f * k, 0.0f, 0.0f});
        // The shadow hangs on the root, not on the model, so it has to follow separately; its
        // height stays just above the floor while the body rises or sinks.
        shadow->transform.localPosition = {seat.x * k, 0.02f, seat.z * k};
    }
    // Angles in degrees about x, where positive swings an arm forward. The spread has opposite
    // signs so that both arms lean away from the body.
    void Arms(float left, float right, float spread = 6.0f) {
        armL->transform.SetLocalEulerAngles({left, 0.0f, -spread});
        armR->transform.SetLocalEulerAngles({right, 0.0f, spread});
    }
    void ShowMeal(bool on) {
        // The clips call this on every sample, so the object is touched only when its state really
        // changes.
        if (meal->ActiveSelf() != on) meal->SetActive(on);
    }
};

void AddClips(eng::Animator* anim, std::shared_ptr<Rig> rig, float walkCycle) {
    // One walk cycle is a single step, and the clip loops over two, left and right. It must be
    // above zero, because the phase is divided by the stride.
    const float stride = walkCycle * 2.0f;
    anim->AddState({"Idle",
                    2.4f,
                    true,
                    [rig](eng::GameObject& m, float t) {
                        // The sine's period equals the clip's length of 2.4 seconds, so the loop
                        // closes without a jump.
                        const float w = std::sin(t * 2.0f * kPi / 2.4f);
                        rig->Sit(m, 0.0f);
                        // Shifted by one so that the breathing moves between 0 and 0.02 and never
                        // pushes the feet below the floor.
                        m.transform.localPosition.y = 0.01f * (w + 1.0f);
                        rig->Arms(3.0f * w, -3.0f * w);
                        rig->head->transform.SetLocalEulerAngles({0.0f, 0.0f, 2.0f * w});
                        rig->ShowMeal(false);
                    },
                    {}});
    anim->AddState({"Walk",
                    stride,
                    true,
                    [rig, stride](eng::GameObject& m, float t) {
                        const float ph = t * 2.0f * kPi / stride;
                        const float s = std::sin(ph);
                        rig->Sit(m, 0.0f);
                        // Two bobs per stride: highest, at 0.035, when the legs pass each other (s
                        // = 0), and down to 0 when they are furthest apart.
                        m.transform.localPosition.y = 0.035f * std::fabs(std::cos(ph));
                        m.transform.SetLocalEulerAngles({0.0f, 0.0f, 3.0f * s});
                        rig->hipL->transform.SetLocalEulerAngles({28.0f * s, 0.0f, 0.0f});
                        rig->hipR->transform.SetLocalEulerAngles({-28.0f * s, 0.0f, 0.0f});
                        // A knee bends only while its own thigh swings back. At s = -1 the left
                        // thigh is at -28 degrees with the knee at -40, while the right thigh is
                        // at 28 with a straight knee. The arms below swing against the leg on
                        // their own side.
                        rig->kneeL->transform.SetLocalEulerAngles({-40.0f * std::max(0.0f, -s), 0.0f, 0.0f});
                        rig->kneeR->transform.SetLocalEulerAngles({-40.0f * std::max(0.0f, s), 0.0f, 0.0f});
                        rig->Arms(-30.0f * s, 30.0f * s);
                        rig->head->transform.SetLocalEulerAngles({0.0f, 0.0f, -2.0f * s});
                        rig->ShowMeal(false);
                    },
                    {}});
    // Sits down, then eats: the right hand goes to the mouth now and then.
    anim->AddState({"Sit",
                    36000.0f,
                    false,
                    [rig](eng::GameObject& m, float t) {
                        // Runs from 0 to 1 in the first 0.35 seconds and then stays at 1; the
                        // cubic eases both ends of the movement. The clip lasts ten hours and does
                        // not loop, so a seated visitor does not sit down a second time while
                        // eating.
                        const float k = std::min(t / kSitDown, 1.0f);
                        rig->Sit(m, k * k * (3.0f - 2.0f * k));
                        // The negative half of the sine is cut off, so the hand moves for 0.8
                        // seconds and rests for 0.8. At t = 0.4 the bite is 1 and the right arm
                        // reaches 60 + 80 = 140 degrees; at rest it returns to 60. The head nods
                        // forward with it.
                        const float bite = std::max(0.0f, std::sin(t * 2.0f * kPi / 1.6f));
                        rig->Arms(55.0f * k, (60.0f + 80.0f * bite * bite) * k, 10.0f);
                        rig->head->transform.SetLocalEulerAngles({-8.0f * bite * k, 0.0f, 0.0f});
                        const glm::vec3 seat = rig->Seat();
                        // The meal is placed relative to the root, so it stays on the table while
                        // the model sinks onto the seat. The height counts from the root and not
                        // from the seat, whereas the forward distance is added to the seat's z.
                        rig->meal->transform.localPosition = {
                            seat.x, float(rig->anim->GetInteger(Bot::kMealHeight)) / 1000.0f,
                            seat.z + float(rig->anim->GetInteger(Bot::kMealForward)) / 1000.0f};
                        // Appears after 0.28 seconds, shortly before the visitor is fully seated.
                        rig->ShowMeal(t >= kSitDown * 0.8f);
                    },
                    {}});
    anim->AddState({"Rise",
                    kSitDown,
                    false,
                    [rig](eng::GameObject& m, float t) {
                        // The sitting curve played backwards, starting fully seated. Sit still
                        // reads the seat parameters here, so they must keep their values until the
                        // rise is over, or the figure jumps.
                        const float k = 1.0f - std::min(t / kSitDown, 1.0f);
                        rig->Sit(m, k * k * (3.0f - 2.0f * k));
                        rig->Arms(40.0f * k, 40.0f * k);
                        rig->ShowMeal(false);
                    },
                    {}});
    anim->defaultState = "Idle";
    // Stay 3 sits, 1 and 2 walk, and other values idle, but the way out of Sit leads through Rise.
    // When stay goes from 3 to 1, Rise holds for 0.35 seconds and only then does Walk begin; going
    // back to 3 in the middle of it returns to Sit at once.
    anim->selector = [](const eng::Animator& a) -> std::string {
        const int stay = a.GetInteger(Bot::kStayParam);
        if (stay == 3) return "Sit";
        const std::string& cur = a.CurrentState();
        if (cur == "Sit" || (cur == "Rise" && a.StateTime() < kSitDown)) return "Rise";
        return stay == 1 || stay == 2 ? "Walk" : "Idle";
    };
}

// The height scales the whole model evenly, its breadth included. The width goes on top of that,
// into the distance between the arms, the outfit and the shadow.
struct Shape {
    const char* name;
    float width, height;
};

// The number k only selects colours and styles, without any randomness, so the same k gives the
// same set of looks each time.
eng::GameObject* BuildVisitor(eng::GameObject* parent, const VisitorTuning& tuning,
                              const std::vector<eng::Sprite>& dishes, const Shape& shape, unsigned k) {
    eng::GameObject* root = eng::CreateObject("Visitor", parent);
    // The agent first: the Bot takes it at its creation step.
    root->AddComponentWith<eng::NavAgent>([&](eng::NavAgent& a) {
        a.speed = tuning.Speed;
        a.acceleration = tuning.Acceleration;
        a.radius = tuning.Radius;
        a.height = tuning.Height;
    });
    // Shared because the clips capture it and go on using it after this function has returned.
    auto rig = std::make_shared<Rig>();
    rig->scale = tuning.FigureScale;
    eng::Billboard* shadow = KitchenLayout::MakeFlatShape(root, "Shadow", {0.0f, 0.02f, 0.0f},
                                                          glm::vec2(1.5f * tuning.FigureScale * shape.width),
                                                          "ui:shadow", eng::Color(1.0f, 1.0f, 1.0f, 0.45f));
    // The shadow is turned flat onto the ground, and following the camera would stand it up again.
    shadow->faceCamera = false;
    shadow->gameObject()->transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    rig->shadow = shadow->gameObject();

    const eng::Color skin = kSkinTones[k % kSkinTones.size()];
    const eng::Color pants = kPants[(k * 3 + 1) % kPants.size()];
    eng::GameObject* model = Group(root, "Model");
    model->transform.localScale = glm::vec3(tuning.FigureScale * shape.height);
    // The parts face -z like the kitchen's customers; the figure walks along +z.
    eng::GameObject* figure = Group(model, "Figure");
    figure->transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    eng::GameObject* body = Group(figure, "Body");

    for (int side = -1; side <= 1; side += 2) {
        eng::GameObject* hip = Group(body, side < 0 ? "HipL" : "HipR", {0.22f * float(side), kHipY, 0.0f});
        // Each part hangs below its pivot, so turning the hip or knee swings it from the top. The
        // thigh is 0.16 longer than the distance from hip to knee, to overlap at the joints and
        // leave no gap when they bend.
        Part(hip, "Thigh", eng::MeshKind::Capsule, {0.0f, -kThigh * 0.5f, 0.0f},
             {0.32f, kThigh + 0.16f, 0.32f}, pants);
        eng::GameObject* knee = Group(hip, "Knee", {0.0f, -kThigh, 0.0f});
        Part(knee, "Shin", eng::MeshKind::Capsule, {0.0f, -0.18f, 0.0f}, {0.28f, 0.42f, 0.28f}, pants);
        Part(knee, "Shoe", eng::MeshKind::Sphere, {0.0f, -0.36f, -0.07f}, {0.32f, 0.2f, 0.46f},
             eng::Hex(0x4A2F1E));
        (side < 0 ? rig->hipL : rig->hipR) = hip;
        (side < 0 ? rig->kneeL : rig->kneeR) = knee;
    }
    for (int side = -1; side <= 1; side += 2) {
        // The pivot is the shoulder, and broader shapes push it outwards: 0.56 * 1.15 = 0.644 for
        // the round one.
        eng::GameObject* arm =
            Group(body, side < 0 ? "ArmL" : "ArmR", {0.56f * float(side) * shape.width, 1.72f, 0.02f});
        Part(arm, "Arm", eng::MeshKind::Capsule, {0.0f, -0.3f, 0.0f}, {0.26f, 0.62f, 0.26f}, skin);
        Part(arm, "Fist", eng::MeshKind::Sphere, {0.0f, -0.66f, 0.0f}, glm::vec3(0.27f), skin);
        (side < 0 ? rig->armL : rig->armR) = arm;
    }
    eng::GameObject* head = Group(body, "Head", {0.0f, 2.42f, 0.0f});
    rig->head = head;
    Part(head, "Skull", eng::MeshKind::Sphere, glm::vec3(0.0f), glm::vec3(kHeadR * 2.0f), skin);
    Part(head, "EarL", eng::MeshKind::Sphere, {-kHeadR * 0.97f, -0.02f, 0.02f}, {0.2f, 0.27f, 0.16f}, skin);
    Part(head, "EarR", eng::MeshKind::Sphere, {kHeadR * 0.97f, -0.02f, 0.02f}, {0.2f, 0.27f, 0.16f}, skin);
    Part(head, "Nose", eng::MeshKind::Sphere, {0.0f, -0.07f, -kHeadR * 0.98f}, {0.1f, 0.08f, 0.08f},
         Darker(skin, 0.9f));

    // Slots: 0 hair, 1 outfit, 2 face; variant v of each slot has its own colours.
    std::vector<SkinBot> skins;
    for (int v = 0; v < kVariants; ++v) {
        // Steps of 5 through six hair colours and of 3 through eight shirts visit every colour
        // before repeating. For k = 1 and v = 2, u is 3: hair 16 % 6 = 4, shirt 10 % 8 = 2 and
        // second shirt 14 % 8 = 6. The offset of 4 is half the palette, so the two shirt colours
        // of a look always differ.
        const unsigned u = unsigned(v) + k;
        const Look look{skin,
                        kHairs[(u * 5 + 1) % kHairs.size()],
                        kShirts[(u * 3 + k) % kShirts.size()],
                        kShirts[(u * 3 + k + 4) % kShirts.size()],
                        pants,
                        shape.width,
                        1.0f};
        // The order of the pushes is the order of the slots, so hair, clothes and face must not
        // change places.
        SkinBot s;
        for (auto& part : KitchenCustomers::BuildHair(head, look, v % KitchenCustomers::kHairStyles))
            s.Skin.push_back(part);
        for (auto& part : KitchenCustomers::BuildClothes(body, look, int(u) % KitchenCustomers::kClothStyles))
            s.Skin.push_back(part);
        s.Skin.emplace_back(BuildFace(head, int(u + 2u), look));
        skins.push_back(std::move(s));
    }

    // The dishes, on the table in front of the seat while sitting.
    eng::GameObject* meal = Group(root, "Meal");
    rig->meal = meal;
    std::vector<EatActive> eats;
    // One entry per dish in the order of the list, plate first and food second, so an index into
    // the dishes also fits Eats. Both objects start inactive, as does the group around them; a
    // dish is seen only when the group and its own objects are active.
    for (size_t d = 0; d < dishes.size(); ++d) {
        EatActive e;
        eng::MeshRenderer* plate =
            Part(meal, "Plate" + std::to_string(d), eng::MeshKind::Cylinder, {0.0f, 0.015f, 0.0f},
                 {0.46f, 0.03f, 0.46f}, kPlates[(d + k) % kPlates.size()]);
        plate->gameObject()->SetActive(false);
        e.Eats.emplace_back(plate->gameObject());
        eng::Billboard* food =
            KitchenLayout::MakeFlatShape(meal, "Dish" + std::to_string(d), {0.0f, 0.2f, 0.0f},
                                         glm::vec2(0.38f), dishes[d].id, eng::Color(1.0f));
        food->gameObject()->SetActive(false);
        e.Eats.emplace_back(food->gameObject());
        eats.push_back(std::move(e));
    }
    meal->SetActive(false);

    auto* anim = model->AddComponent<eng::Animator>();
    // The sitting clip and Seat read their parameters through this pointer, so it is set before
    // the clips are added.
    rig->anim = anim;
    AddClips(anim, rig, tuning.WalkCycle);
    anim->SetInteger(Bot::kStayParam, 0);
    // Added last, when the agent, the looks, the dishes and the animator all exist. The two
    // vectors are moved into the Bot and are empty for any code placed after this.
    root->AddComponentWith<Bot>([&](Bot& b) {
        b.Skins = std::move(skins);
        b.Eats = std::move(eats);
        b.Anim = anim;
    });
    return root;
}

}  // namespace

std::vector<eng::Template> VisitorFigures::MakeTemplates(const VisitorTuning& tuning,
                                                         const std::vector<eng::Sprite>& dishes) {
    static const std::array<Shape, 5> shapes = {{{"VisitorSlim", 0.9f, 1.0f},
                                                 {"VisitorRound", 1.15f, 0.96f},
                                                 {"VisitorTall", 0.95f, 1.06f},
                                                 {"VisitorSmall", 1.0f, 0.9f},
                                                 {"VisitorBroad", 1.1f, 1.0f}}};
    std::vector<eng::Template> out;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const Shape shape = shapes[s];
        // Dishes and shape are copied into the template, but the tuning is held by reference: it
        // has to outlive the templates, and its values are read anew at each spawn. The index s
        // becomes the colour number, so reordering the table of shapes also changes their skin,
        // hair and clothes.
        out.push_back({shape.name, [&tuning, dishes, shape, s](eng::GameObject* parent) {
                           return BuildVisitor(parent, tuning, dishes, shape, unsigned(s));
                       }});
    }
    return out;
}
