/*
 * Builds the hub's lab popup: a 3D set with a pot, and the canvas views that go with it.
 * BuildHubLab takes an existing lab panel, reads its numbers from LabTuning, and creates the set,
 * three views sharing one card, a swipe overlay and a mini-game layer. The small helpers above it
 * make meshes, labels and panels, while the template functions describe objects that can be
 * spawned repeatedly. Objects must exist before the two controllers are added, because the last
 * steps hand those controllers pointers to them. After that the builder keeps nothing, and the
 * controllers hold the references.
 */
#include "scenes/HubLab.h"

#include <cmath>
#include <string>

#include "core/DataController.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/GridLayout.h"
#include "engine/tween/Tw.h"
#include "hub/WorldAnchor.h"
#include "lab/AlchimyController.h"
#include "lab/CellAlchimy.h"
#include "lab/CellMinigame.h"
#include "lab/LabTuning.h"
#include "lab/MiniGameController.h"
#include "scenes/MeshPart.h"
#include "scenes/UiKit.h"

namespace {

using namespace UiKit::Palette;
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kTopMid{0.5f, 1.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
const eng::Color kOutlineText{0.42f, 0.26f, 0.15f, 0.55f};

// The last argument given to MeshPart is the inverse of unlit, so the two settings cannot be
// chosen separately through this helper.
eng::GameObject* Mesh(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                      glm::vec3 scale, eng::Color color, bool unlit = false) {
    return MeshPart(parent, name, kind, pos, scale, color, unlit, !unlit);
}

eng::GameObject* Group(eng::GameObject* parent, const std::string& name, glm::vec3 pos) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    return go;
}

eng::Panel* AddPanel(eng::GameObject* go, float alpha, bool blocks) {
    return go->AddComponentWith<eng::Panel>([&](eng::Panel& p) {
        p.alpha = alpha;
        p.blocksInput = blocks;
    });
}

// Places text relative to the parent's middle. The outline colour is set even when the outline is
// off, so a caller that wants another colour must overwrite it after this returns, as BuildHubLab
// does for the dish name.
eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 pos,
                 glm::vec2 size, float font, eng::Color color, bool outline = false) {
    eng::Text* t = UiKit::MakeText(parent, name, text, kMid, pos, size, font, color);
    t->outline = outline;
    t->outlineColor = kOutlineText;
    return t;
}

// A fresh pot: child 0 the lid (closed at local y 0.15), child 1 the opening
// effect (hidden until the lid flies off), then the body.
eng::Template PotTemplate() {
    // The spawn function captures nothing, so the template can be stored in a controller and run
    // long after the scene builder has returned.
    return eng::Template{
        "LabPot", [](eng::GameObject* parent) {
            eng::GameObject* pot = Group(parent, "Pot", {0, 0, 0});
            // Scales the whole pot, so the numbers below are in pot units: the lid's 0.15 becomes
            // 0.1875 in the parent's space.
            pot->transform.localScale = glm::vec3(1.25f);
            // The lid has to be created first and the effect group second, since creation order
            // gives them their child indices. A new part belongs after both, or code that picks
            // them by index gets the wrong object.
            eng::GameObject* lid = Group(pot, "Cap", {0, 0.15f, 0});
            Mesh(lid, "Plate", eng::MeshKind::Cylinder, {0, 0, 0}, {1.12f, 0.07f, 1.12f}, eng::Hex(0x8E6FC2));
            Mesh(lid, "Dome", eng::MeshKind::Sphere, {0, 0.03f, 0}, {0.92f, 0.32f, 0.92f},
                 eng::Hex(0xA184D6));
            Mesh(lid, "Knob", eng::MeshKind::Sphere, {0, 0.22f, 0}, glm::vec3(0.2f), eng::Hex(0xFFD35C));
            // The glow and the sparkles share this group, so switching the group on or off affects
            // both together.
            eng::GameObject* fx = Group(pot, "LastEffect", {0, 0.25f, 0});
            Mesh(fx, "Glow", eng::MeshKind::Sphere, {0, 0.1f, 0}, glm::vec3(1.1f), eng::Hex(0xFFF0A0, 0.35f),
                 true);
            fx->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
                p.style = eng::ParticleStyle::Sparkle;
                p.color = eng::Hex(0xFFE27A);
                p.loop = true;
                p.duration = 1.4f;
                p.size = 1.6f;
                p.count = 22;
            });
            fx->SetActive(false);
            Mesh(pot, "Body", eng::MeshKind::Sphere, {0, -0.42f, 0}, {1.2f, 0.95f, 1.2f}, eng::Hex(0x5E4A7A));
            Mesh(pot, "Band", eng::MeshKind::Cylinder, {0, -0.42f, 0}, {1.22f, 0.12f, 1.22f},
                 eng::Hex(0x8E6FC2));
            Mesh(pot, "Rim", eng::MeshKind::Torus, {0, 0.02f, 0}, {1.45f, 1.2f, 1.45f}, eng::Hex(0x7C62A8));
            Mesh(pot, "Brew", eng::MeshKind::Cylinder, {0, 0.0f, 0}, {0.98f, 0.03f, 0.98f},
                 eng::Hex(0x9BF2C0), true);
            for (int i = 0; i < 3; ++i) {
                // Spaces three legs 120 degrees apart, at 90, 210 and 330 degrees. With radius
                // 0.42 that gives x and z of about (0, 0.42), (-0.36, -0.21) and (0.36, -0.21):
                // one leg towards the back wall and two towards the front of the table.
                const float a = glm::radians(90.0f + 120.0f * float(i));
                Mesh(pot, "Leg" + std::to_string(i), eng::MeshKind::Cylinder,
                     {0.42f * std::cos(a), -0.86f, 0.42f * std::sin(a)}, {0.14f, 0.22f, 0.14f},
                     eng::Hex(0x4A3A60));
            }
            return pot;
        }};
}

// pos is the point the flask stands on, not its centre: the bulb's centre is raised by 0.22 *
// size, half of its 0.44 * size scale. Heights and widths all multiply by size, so the parts stay
// joined at any size.
void Flask(eng::GameObject* parent, const std::string& name, glm::vec3 pos, float size, eng::Color liquid) {
    eng::GameObject* f = Group(parent, name, pos);
    Mesh(f, "Bulb", eng::MeshKind::Sphere, {0, 0.22f * size, 0}, glm::vec3(0.44f * size), liquid);
    Mesh(f, "Neck", eng::MeshKind::Cylinder, {0, 0.5f * size, 0}, {0.14f * size, 0.3f * size, 0.14f * size},
         eng::Hex(0xDDF3FF));
    Mesh(f, "Cork", eng::MeshKind::Cylinder, {0, 0.68f * size, 0}, {0.16f * size, 0.08f * size, 0.16f * size},
         eng::Hex(0xC98B5B));
}

// The lab's 3D set: a lilac alcove with shelves of flasks, a worktable and the pot.
eng::GameObject* BuildLabSet(eng::Scene& scene, const LabTuning& t, eng::GameObject*& pot,
                             eng::GameObject*& mouth, eng::GameObject*& dishCentre) {
    // The set is a scene object of its own, not a child of the canvas. Its rest position, rotation
    // and scale come from the tuning, and the parts below are placed in its local space, so moving
    // the set moves everything together. The pot, its mouth and the dish centre go back through
    // the reference parameters.
    eng::GameObject* set = scene.CreateObject("LabSet");
    set->transform.localPosition = t.RestPosition;
    set->transform.SetLocalEulerAngles(t.RestRotation);
    set->transform.localScale = glm::vec3(t.RestScale);
    Mesh(set, "Wall", eng::MeshKind::Box, {0, 1.0f, 1.7f}, {8.0f, 7.0f, 0.1f}, eng::Hex(0xE7DAFF));
    Mesh(set, "WallTrim", eng::MeshKind::Box, {0, -0.55f, 1.64f}, {8.0f, 0.9f, 0.06f}, eng::Hex(0xC9A7FF));
    // Frame, glass and bars share one centre but step forward in z, 1.63, 1.6 and 1.56, so that
    // the wider frame does not cover the glass and the glass does not cover the bars. Smaller z is
    // nearer the viewer, as the wall is at 1.7 and the table front at -0.8.
    Mesh(set, "WindowFrame", eng::MeshKind::Cylinder, {0, 1.75f, 1.63f}, {1.7f, 0.04f, 1.7f},
         eng::Hex(0xFFF6E5));
    Mesh(set, "Window", eng::MeshKind::Cylinder, {0, 1.75f, 1.6f}, {1.45f, 0.04f, 1.45f}, eng::Hex(0xCFEFFF),
         true);
    Mesh(set, "WindowBar", eng::MeshKind::Box, {0, 1.75f, 1.56f}, {1.45f, 0.08f, 0.03f}, eng::Hex(0xFFF6E5));
    Mesh(set, "WindowPost", eng::MeshKind::Box, {0, 1.75f, 1.56f}, {0.08f, 1.45f, 0.03f}, eng::Hex(0xFFF6E5));
    // Tips the two flat cylinders by 90 degrees so their round faces point along z, out of the
    // wall. The lookup goes by name and its result is used unchecked, so renaming either part
    // above means changing this list too.
    for (const char* w : {"WindowFrame", "Window"})
        set->Find(w)->transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    for (int s = 0; s < 2; ++s) {
        // Index 0 is the left pair of shelves and 1 the right pair; the rows sit at y 0.55 and
        // 1.6.
        const float x = s == 0 ? -1.75f : 1.75f;
        for (int row = 0; row < 2; ++row) {
            const float y = 0.55f + 1.05f * float(row);
            Mesh(set, "Shelf" + std::to_string(s) + std::to_string(row), eng::MeshKind::Box, {x, y, 1.45f},
                 {1.5f, 0.08f, 0.45f}, eng::Hex(0xC98B5B));
            // The colour index (k + s + row) % 3 shifts the sequence from shelf to shelf: the
            // lower left shelf shows 0, 1, 2 and the lower right one 1, 2, 0. The size alternates
            // between 0.55 and 0.67 with k + row. The extra 0.04 in y is half the board's
            // thickness, which puts the flasks on its top face.
            const eng::Color colours[3] = {eng::Hex(0xFF9AA2), eng::Hex(0x8EDFB4), eng::Hex(0xFFD35C)};
            for (int k = 0; k < 3; ++k)
                Flask(set, "Flask" + std::to_string(s) + std::to_string(row) + std::to_string(k),
                      {x - 0.45f + 0.45f * float(k), y + 0.04f, 1.42f}, 0.55f + 0.12f * float((k + row) % 2),
                      colours[(k + s + row) % 3]);
        }
    }
    Mesh(set, "Floor", eng::MeshKind::Box, {0, -2.3f, -1.6f}, {12.0f, 0.1f, 9.0f}, eng::Hex(0xD9C4F0));
    Mesh(set, "TableTop", eng::MeshKind::Box, {0, -1.12f, 0.2f}, {4.6f, 0.18f, 2.1f}, eng::Hex(0xE9AE6E));
    Mesh(set, "TableFront", eng::MeshKind::Box, {0, -1.7f, -0.8f}, {4.4f, 1.0f, 0.1f}, eng::Hex(0xC98548));
    Mesh(set, "Mat", eng::MeshKind::Cylinder, {0, -1.02f, 0}, {1.7f, 0.03f, 1.7f}, eng::Hex(0xFFF6E6));
    Flask(set, "TableFlask", {-1.6f, -1.03f, -0.2f}, 0.8f, eng::Hex(0x8CCBFF));
    Mesh(set, "Book", eng::MeshKind::Box, {1.55f, -0.96f, -0.1f}, {0.8f, 0.14f, 0.6f}, eng::Hex(0xFF7A6B));
    // Slightly narrower and thinner than the cover but 0.02 longer in z, so the pages show just at
    // the front and back edges.
    Mesh(set, "BookPages", eng::MeshKind::Box, {1.55f, -0.96f, -0.1f}, {0.74f, 0.1f, 0.62f},
         eng::Hex(0xFFF6E5));

    // Comes from the same template that is later given to the controller as DishPrefabs, so the
    // first pot and those spawned from that template are built alike.
    pot = PotTemplate().Spawn(set);
    // An empty marker that belongs to the set rather than to the pot, so it stays put when the pot
    // itself is moved. The mini-game's flight target follows it.
    mouth = Group(set, "PotMouth", {0, 0.1f, 0});
    dishCentre = Group(set, "CenterSpawnDish", {0, 0.35f, -0.15f});
    // The set starts hidden; the controller receives it as SceneObject.
    set->SetActive(false);
    return set;
}

// A requirement of the collecting view: icon card, the mastery level needed underneath.
eng::Template RequirementTemplate() {
    // Spawns one card with its CellAlchimy component already wired. The empty icon and the "0" are
    // starting values, and the component holds the references needed to replace them.
    return eng::Template{
        "LabRequirement", [](eng::GameObject* parent) {
            eng::Image* card =
                UiKit::MakeCard(parent, "CellAlchimy", kMid, {0, 0}, {200, 230}, eng::Color(1.0f), 30.0f);
            // Neither the card nor its panel takes input, so a requirement card does not catch
            // taps.
            card->raycastTarget = false;
            eng::GameObject* go = card->gameObject();
            auto* panel = AddPanel(go, 1.0f, false);
            eng::Image* icon = UiKit::MakeIcon(go, "Icon", "", kMid, {0, 28}, 130);
            eng::Image* down =
                UiKit::MakeImage(go, "ContainerDown", kMid, {0, -80}, {156, 62}, Butter, "", 31.0f);
            down->raycastTarget = false;
            UiKit::MakeIcon(down->gameObject(), "Star", UiKit::Emoji(0x2B50), kMid, {-38, 2}, 40);
            eng::Text* level =
                Label(down->gameObject(), "TextCountLevel", "0", {24, 2}, {84, 60}, UiKit::kMinText, Cocoa);
            // ContainerDown is the whole lower badge, so hiding that object takes the star and the
            // level text with it.
            go->AddComponentWith<CellAlchimy>([&](CellAlchimy& c) {
                c.Icon = icon;
                c.TextCountLevel = level;
                c.CanvasCell = panel;
                c.ContainerDown = down->gameObject();
            });
            return go;
        }};
}

// A mini-game ingredient: white plate (the tap target), the blinking outline, the icon.
eng::Template MiniGameCellTemplate() {
    return eng::Template{"MiniGameCell", [](eng::GameObject* parent) {
                             eng::Image* plate = UiKit::MakeImage(parent, "MiniGameCell", kMid, {0, 0},
                                                                  {150, 150}, eng::Color(1.0f), "ui:circle");
                             plate->shadow = true;
                             eng::GameObject* go = plate->gameObject();
                             AddPanel(go, 1.0f, true);
                             eng::Image* outline = UiKit::MakeImage(go, "Oultline", kMid, {0, 0}, {150, 150},
                                                                    Butter, "ui:circle");
                             // The outline covers the whole plate, so it must not be a raycast
                             // target or it would take the taps meant for the plate.
                             outline->raycastTarget = false;
                             // Makes the outline follow the plate's size instead of the fixed 150
                             // given at creation.
                             outline->gameObject()->GetComponent<eng::RectTransform>()->Stretch();
                             outline->gameObject()->SetActive(false);
                             eng::Image* icon = UiKit::MakeIcon(go, "Icon", "", kMid, {0, 0}, 112);
                             go->AddComponentWith<CellMinigame>([&](CellMinigame& c) {
                                 c.Icon = icon;
                                 c.Oultline = outline->gameObject();
                             });
                             return go;
                         }};
}

eng::GameObject* Twinkle(eng::GameObject* parent, const std::string& name, glm::vec2 pos, float size,
                         float delay) {
    eng::Image* star = UiKit::MakeIcon(parent, name, "ui:star", kMid, pos, size);
    star->color = Butter;
    eng::tw::Scale(star->gameObject(), glm::vec3(0.55f), 0.6f)
        .SetDelay(delay)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutSine);
    return star->gameObject();
}

// The swipe hint: the finger glides up and down over the pot while "ActiveSwipe" is set.
void AddSwipeHint(eng::GameObject* labObj) {
    // The animator sits on the lab object, not on the overlay, so the finger is found by a path
    // that starts at the lab.
    auto* anim = labObj->AddComponent<eng::Animator>();
    eng::AnimationClip idle;
    // Idle has no pose function, so it leaves the finger as the last swipe frame set it.
    idle.name = "Idle";
    idle.length = 1.0f;
    anim->AddState(std::move(idle));
    eng::AnimationClip swipe;
    swipe.name = "Swipe";
    swipe.length = 1.4f;
    swipe.pose = [](eng::GameObject& lab, float time) {
        // Looked up by name on each pose call, and a missing finger just skips the frame. Renaming
        // "Vinirka" or "SwipeFinger" would therefore stop the hint without any error.
        eng::GameObject* finger = lab.Find("Vinirka/SwipeFinger");
        if (!finger) return;
        // Turns the time into a 0 to 1 share of the clip. The 1.4 must stay equal to the clip
        // length above.
        const float u = time / 1.4f;
        // Up in the first 60%, a short rest, then back to the start.
        const float k = u < 0.6f ? eng::EaseValue(eng::Ease::InOutSine, u / 0.6f) : 1.0f;
        auto* rt = finger->GetComponent<eng::RectTransform>();
        // Moves from -220 to 220. At 0.42 seconds u is 0.3, the eased value is 0.5 and the finger
        // is at 0; from 0.84 seconds it rests at 220. It travels upwards only, and the return is a
        // jump when the clip starts over.
        rt->anchoredPosition.y = -220.0f + 440.0f * k;
        // Fades the finger while it rests at the top, from opaque at 0.84 seconds to invisible at
        // 1.26. It is still invisible when the clip ends, which hides the jump back to the bottom.
        // The max keeps alpha from going below zero in the last tenth.
        if (auto* img = finger->GetComponent<eng::Image>())
            img->color.a = u < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (u - 0.6f) / 0.3f);
    };
    anim->AddState(std::move(swipe));
    // Picks the state by name, so the returned strings must match the names of the two states
    // added above.
    anim->selector = [](const eng::Animator& a) {
        return std::string(a.GetBool("ActiveSwipe") ? "Swipe" : "Idle");
    };
}

eng::Button* Pill(eng::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 pos,
                  glm::vec2 size, eng::Color color, float font) {
    return UiKit::MakeButton(parent, name, text, kMid, pos, size, color, font);
}

}  // namespace

// Expects labPanel to hold a child named "Card", which becomes the parent of the three views. Call
// it once for a lab panel, since it adds new objects and components on each call.
void BuildHubLab(eng::Scene& scene, eng::GameObject* canvas, eng::Panel* labPanel) {
    (void)canvas;
    const LabTuning& tuning = LabTuning::Content();
    eng::GameObject* labObj = labPanel->gameObject();
    eng::GameObject* card = labObj->Find("Card");
    // The glow is optional: a panel without one is accepted.
    if (eng::GameObject* glow = labObj->Find("Card/Glow")) glow->SetActive(false);

    eng::GameObject *pot = nullptr, *mouth = nullptr, *dishCentre = nullptr;
    eng::GameObject* set = BuildLabSet(scene, tuning, pot, mouth, dishCentre);

    // Collecting view.
    eng::GameObject* startObj = UiKit::MakeFill(card, "StartContainer");
    // The three views each fill the same card, and their panels start at alpha 0 without blocking
    // input. They overlap, so a view that is faded out must also stop taking input, or it could
    // catch taps meant for another.
    eng::Panel* start = AddPanel(startObj, 0.0f, false);
    Label(startObj, "Caption", "Master these ingredients", {0, 222}, {900, 70}, 44, Cocoa);
    eng::GameObject* grid = UiKit::MakeRect(startObj, "GridStart", kMid, {0, 45}, {920, 240});
    AddPanel(grid, 1.0f, false);
    // Four 200-wide cards and three gaps of 30 make 890, and 15 of padding on both sides gives the
    // grid's width of 920. The height works the same way: 230 plus twice 5 is 240. Change these
    // numbers together.
    grid->AddComponentWith<eng::GridLayout>([](eng::GridLayout& g) {
        g.cellSize = {200, 230};
        g.spacing = {30, 0};
        g.padding = {15, 5};
        g.constraint = eng::GridLayout::FixedColumnCount;
        g.constraintCount = 4;
    });
    // Text and font size come from the controller's own constants, so the button starts out
    // looking the way the controller defines its locked state.
    eng::Button* create = Pill(startObj, "StartMiniGameButton", AlchimyController::kLockedText, {0, -185},
                               {860, 150}, Green, AlchimyController::kLockedFont);
    // A small rect at the button's centre that serves as the origin of the sparkles. Their spread
    // comes from the effect's size, not from this rect.
    eng::GameObject* effectObj =
        UiKit::MakeRect(create->gameObject(), "EffectButton", kMid, {0, 0}, {10, 10});
    auto* effect = effectObj->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Sparkle;
        p.color = eng::Hex(0xFFF3B0);
        p.loop = true;
        p.duration = 1.2f;
        p.size = 520.0f;
        p.count = 18;
    });
    effectObj->SetActive(false);
    // Has the same position and size as the create button, so the star positions below are offsets
    // from the button's centre. Its edges are at 430 and 75, which puts the stars around the
    // corners. If the button moves, move this too.
    eng::GameObject* bliks = UiKit::MakeRect(startObj, "Bliks", kMid, {0, -185}, {860, 150});
    Twinkle(bliks, "Blik0", {-420, 60}, 64, 0.0f);
    Twinkle(bliks, "Blik1", {430, -50}, 54, 0.3f);
    Twinkle(bliks, "Blik2", {380, 78}, 40, 0.5f);
    Twinkle(bliks, "Blik3", {-380, -70}, 44, 0.2f);
    bliks->SetActive(false);
    eng::Image* bubble =
        UiKit::MakeCard(startObj, "Bubble", kMid, {0, 560}, {470, 96}, eng::Color(1.0f), 48.0f);
    bubble->raycastTarget = false;
    UiKit::MakeIcon(bubble->gameObject(), "Icon", UiKit::Emoji(0x2728), kMid, {-175, 2}, 64);
    Label(bubble->gameObject(), "Text", "Ready to brew!", {30, 2}, {360, 90}, 44, Coral);
    bubble->gameObject()->SetActive(false);

    // Brewing view.
    eng::GameObject* timerObj = UiKit::MakeFill(card, "TimerContainer");
    eng::Panel* timer = AddPanel(timerObj, 0.0f, false);
    Label(timerObj, "Caption", "Your dish is brewing", {0, 215}, {900, 70}, 46, Cocoa);
    eng::Image* clock =
        UiKit::MakeImage(timerObj, "TimerPill", kMid, {0, 70}, {560, 170}, eng::Hex(0xF3E9FF), "", 85.0f);
    clock->raycastTarget = false;
    // Shows the full brewing time from the start, formatted by the controller's own function so
    // the first text has the same form as later ones.
    eng::Text* timerText =
        Label(clock->gameObject(), "TimerText", AlchimyController::TimeText(AlchimyController::kBrewSeconds),
              {0, 4}, {540, 160}, 110, eng::Hex(0x7C62A8));
    eng::Button* openNow = Pill(timerObj, "OpenNowButton", "Open now", {-230, -165}, {420, 150}, Green, 52);
    // The price is written into the label once, here. The controller gets the same tuning value as
    // DiamondCost below, so the two must keep coming from one source.
    eng::Button* openDiamond =
        Pill(timerObj, "OpenDiamondButton", "Open for " + std::to_string(tuning.DiamondCost), {230, -165},
             {420, 150}, Sky, 52);
    // Relies on the button's label being its first child, and shifts it left to make room for the
    // diamond icon.
    if (auto* l = openDiamond->gameObject()->Child(0)->GetComponent<eng::RectTransform>())
        l->anchoredPosition.x = -36.0f;
    // Far enough right that the price does not touch it.
    UiKit::MakeIcon(openDiamond->gameObject(), "Diamond", UiKit::Emoji(0x1F48E), kMid, {156, 2}, 64);

    // Opened-dish view.
    eng::GameObject* finishObj = UiKit::MakeFill(card, "FinishContainer");
    eng::Panel* finish = AddPanel(finishObj, 0.0f, false);
    Label(finishObj, "Caption", "New dish discovered!", {0, 215}, {900, 70}, 48, Coral);
    eng::Text* dishName = Label(finishObj, "DishName", "", {0, 85}, {900, 130}, 96, Ink, true);
    // Replaces the brown outline that Label sets with a nearly opaque white one.
    dishName->outlineColor = eng::Color(1.0f, 1.0f, 1.0f, 0.9f);
    eng::Button* next =
        Pill(finishObj, "FinishNextButton", "Take the dish", {0, -165}, {640, 150}, Green, 56);

    // Parented to the card rather than to one of the three views, so it can be shown while they
    // are all faded out.
    eng::Text* done = Label(card, "FinishedLabel", "Every dish discovered!", {0, 60}, {900, 120}, 64, Coral);
    Label(done->gameObject(), "More", "New recipes are on their way.", {0, -110}, {900, 70}, 44, Cocoa);
    done->gameObject()->SetActive(false);

    // The swipe overlay.
    eng::GameObject* vinObj = UiKit::MakeFill(labObj, "Vinirka");
    // The overlay is hidden twice, by alpha 0 and by being inactive, so showing it takes both an
    // active object and a raised alpha.
    eng::Panel* vinirka = AddPanel(vinObj, 0.0f, false);
    eng::Image* dim =
        UiKit::MakeImage(vinObj, "Dim", kMid, {0, 0}, {0, 0}, eng::Color(0.16f, 0.09f, 0.22f, 0.38f));
    // The image was created with zero size, so without this stretch the dim layer would cover
    // nothing. The mini-game's dim layer needs the same step.
    dim->gameObject()->GetComponent<eng::RectTransform>()->Stretch();
    eng::Image* hintCard =
        UiKit::MakeCard(vinObj, "HintCard", {0.5f, 0.0f}, {0, 330}, {900, 300}, Cream, 48.0f);
    hintCard->raycastTarget = false;
    Label(hintCard->gameObject(), "Text", "Swipe up or down", {0, 84}, {820, 80}, 60, Ink);
    Label(hintCard->gameObject(), "More", "to lift the lid", {0, 10}, {820, 60}, UiKit::kMinText, Cocoa);
    UiKit::MakeIcon(hintCard->gameObject(), "Arrows", UiKit::Emoji(0x2195), kMid, {0, -88}, 76);
    // The name is part of the path used by the swipe clip, and y -220 is the height where that
    // clip begins.
    eng::Image* finger = UiKit::MakeIcon(vinObj, "SwipeFinger", UiKit::Emoji(0x1F446), kMid, {0, -220}, 180);
    (void)finger;
    vinObj->SetActive(false);
    AddSwipeHint(labObj);

    // The mini-game, over the whole lab.
    eng::GameObject* mgObj = UiKit::MakeFill(labObj, "MiniGameContainer");
    // A child of the lab object, not of the card, so hiding or fading the card leaves the
    // mini-game untouched.
    eng::Panel* mgPanel = AddPanel(mgObj, 0.0f, false);
    eng::Image* mgDim =
        UiKit::MakeImage(mgObj, "Dim", kMid, {0, 0}, {0, 0}, eng::Color(0.16f, 0.09f, 0.22f, 0.22f));
    mgDim->gameObject()->GetComponent<eng::RectTransform>()->Stretch();
    eng::Image* downImage = UiKit::MakeCard(mgObj, "DownImageCell", kBottomLeft, {540, 545}, {1000, 1050},
                                            eng::Color(1.0f), 56.0f);
    // Starts as fully transparent white. The controller receives the image as DownImageCell and
    // can raise its alpha.
    downImage->color = eng::Rgba(255, 255, 255, 0);
    eng::Image* tray = UiKit::MakeImage(mgObj, "SlotTray", kBottomLeft, {540, 950}, {780, 200},
                                        eng::Hex(0xF3E9FF), "", 100.0f);
    tray->raycastTarget = false;
    eng::Image* ribbon = UiKit::MakeCard(mgObj, "Ribbon", kBottomLeft, {540, 1080}, {680, 120}, Lilac, 60.0f);
    ribbon->raycastTarget = false;
    Label(ribbon->gameObject(), "Title", "Find the ingredients!", {0, 4}, {660, 110}, 56, White, true);
    eng::GameObject* back = UiKit::MakeRect(mgObj, "GridMiniGameBack", kBottomLeft, {540, 950}, {720, 170});
    // The scatter is centred in the card's free part, between its bottom edge and the slot tray.
    const glm::vec2 centre{540, 440};
    // The card reaches from y 20 to 1070 and the tray starts at 850, so the middle of the free
    // part is 435, close to the 440 used here.
    eng::GameObject* front = UiKit::MakeRect(mgObj, "GridMiniGame", kBottomLeft, centre, {720, 170});
    // Both grids get the same layout, so a slot has the same offset in the tray as in the front
    // grid. Four cells of 150 and three gaps of 40 fill the width of 720 exactly.
    for (eng::GameObject* g : {back, front})
        g->AddComponentWith<eng::GridLayout>([](eng::GridLayout& l) {
            l.cellSize = {150, 150};
            l.spacing = {40, 0};
            l.padding = {0, 10};
            l.constraint = eng::GridLayout::FixedColumnCount;
            l.constraintCount = 4;
        });
    eng::GameObject* centrePos = UiKit::MakeRect(mgObj, "CenterPos", kBottomLeft, centre, {10, 10});
    std::vector<eng::Ref<eng::GameObject>> positions;
    // Creates one marker for each scatter entry, as an offset from the centre: an entry of (-100,
    // 50) lands at (440, 490). The number of positions follows the tuning, and an empty list gives
    // none.
    for (size_t i = 0; i < tuning.Scatter.size(); ++i)
        positions.push_back(UiKit::MakeRect(mgObj, "RandomPos" + std::to_string(i), kBottomLeft,
                                            centre + tuning.Scatter[i], {10, 10}));
    auto* mgEffect = centrePos->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Burst;
        p.color = eng::Hex(0xFFE27A);
        p.duration = 0.8f;
        p.size = 420.0f;
        p.count = 22;
    });
    // Gives the flying ingredients an end point on the canvas that is tied to the 3D pot mouth.
    // The position set here is a starting value for the anchor to work from.
    eng::GameObject* lastPos = UiKit::MakeRect(mgObj, "LastPos", kBottomLeft, {540, 1250}, {10, 10});
    lastPos->AddComponentWith<WorldAnchor>([&](WorldAnchor& a) {
        a.Target = mouth;
        a.BobHeight = 0.0f;  // a flight target, not a floating bubble
    });

    // Added once its grids, markers and effect exist, since the setup function copies those
    // pointers. CellAlchimy here is the tappable ingredient template; the field of the same name
    // in the other controller takes the requirement card.
    mgObj->AddComponentWith<MiniGameController>([&](MiniGameController& m) {
        m.CurrentContainer = mgPanel;
        m.CellAlchimy = MiniGameCellTemplate();
        m.GridMiniGameBack = back;
        m.GridMiniGame = front;
        m.CenterPos = centrePos;
        m.RandomPos = positions;
        m.Effect = mgEffect;
        m.LastPos = lastPos;
        m.DownImageCell = downImage;
        m.IntoPotScale = tuning.IntoPotScale;
    });

    // Comes last because it refers to objects from the set, the three views and the overlay. It
    // shares the lab object with the animator. Neither controller is handed a pointer to the other
    // here.
    labObj->AddComponentWith<AlchimyController>([&](AlchimyController& a) {
        a.GridStart = grid;
        a.CellAlchimy = RequirementTemplate();
        a.StartMiniGameButton = create;
        a.FinishNextButton = next;
        a.StartContainer = start;
        a.TimerContainer = timer;
        a.FinishContainer = finish;
        a.SceneObject = set;
        a.DishPrefabs = PotTemplate();
        a.CurrentDishObject = pot;
        a.Bubble = bubble->gameObject();
        a.EffectButton = effect;
        a.Bliks = bliks;
        a.TimerText = timerText;
        a.OpenNowButton = openNow;
        a.OpenDiamondButton = openDiamond;
        a.Vinirka = vinirka;
        a.CenterSpawnDish = dishCentre;
        a.FinishedLabel = done->gameObject();
        a.DishNameText = dishName;
        a.DiamondCost = tuning.DiamondCost;
        a.SwipeDistance = tuning.SwipeDistance;
        a.BrewY = tuning.BrewY;
        a.BrewZ = tuning.BrewZ;
        a.BrewRotation = tuning.BrewRotation;
    });
}
