/*
 * Builds a fixed demonstration scene: a 3D kitchen counter first, then an interface on a canvas.
 * The helpers above BuildSampleScene each create an object or add one component and return it
 * where the caller may need it, so most elements are a Ui rect wrapped in Img or Label. Values
 * such as coins, energy and progress are literals, and the buttons get no listeners. Parents must
 * be created before their children, and among siblings the later one lies on top.
 */
#include "scenes/SampleScene.h"

#include <string>

#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Slider.h"
#include "engine/input/Text.h"
#include "engine/input/Text3D.h"
#include "engine/physics/Camera.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Hex;

// Position and scale are relative to the parent when one is given, otherwise to the scene.
GameObject* Mesh(eng::Scene& s, const char* name, eng::MeshKind kind, glm::vec3 pos, glm::vec3 scale,
                 Color color, GameObject* parent = nullptr, bool rim = false) {
    GameObject* g = s.CreateObject(name, parent);
    g->transform.localPosition = pos;
    g->transform.localScale = scale;
    auto* m = g->AddComponent<eng::MeshRenderer>();
    m->mesh = kind;
    m->material.color = color;
    // The material is touched only when a rim is wanted; other meshes keep the default.
    if (rim) m->material.SetInt("_RimEnabled", 1);
    return g;
}

// The emoji id goes in as the billboard's texture, and one size serves for both sides, so items
// are square.
GameObject* Item(eng::Scene& s, const char* name, const char* emoji, glm::vec3 pos, float size) {
    GameObject* g = s.CreateObject(name);
    g->transform.localPosition = pos;
    auto* b = g->AddComponent<eng::Billboard>();
    b->material.mainTexture.id = emoji;
    b->size = {size, size};
    return g;
}

// With equal anchors, size is the plain width and height. With anchors apart it is added to the
// span between them: the top bar runs from 0 to 1 with -60, so it is 60 narrower than its parent.
GameObject* Ui(eng::Scene& s, const char* name, GameObject* parent, glm::vec2 aMin, glm::vec2 aMax,
               glm::vec2 pos, glm::vec2 size) {
    GameObject* g = s.CreateObject(name, parent);
    auto* rt = g->AddComponent<eng::RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

eng::Image* Img(GameObject* g, const char* sprite, Color c, float radius = 0.0f, bool shadow = false) {
    auto* i = g->AddComponent<eng::Image>();
    i->sprite.id = sprite;
    i->color = c;
    i->cornerRadius = radius;
    i->shadow = shadow;
    return i;
}

// The outline colour is set even when the outline is off. Callers that want another colour change
// it on the returned text, as the title and the play label do.
eng::Text* Label(GameObject* g, const std::string& text, float size, Color c,
                 eng::Text::Align a = eng::Text::Center, bool outline = false) {
    auto* t = g->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->align = a;
    t->outline = outline;
    t->outlineColor = Hex(0x8A4B2A);
    return t;
}

void Effect(GameObject* g, eng::ParticleStyle style, Color c, float size, int count, float duration) {
    // Fields first: the effect starts when it is enabled, right as it is added.
    g->AddComponentWith<eng::ParticleEffect>([&](eng::ParticleEffect& fx) {
        fx.style = style;
        fx.color = c;
        fx.size = size;
        fx.count = count;
        fx.duration = duration;
        // Looping keeps the effects going for as long as the scene is shown; duration is then the
        // length of one round.
        fx.loop = true;
        fx.playOnEnable = true;
    });
}

const Color kInk = Hex(0x5A3A28);

}  // namespace

void BuildSampleScene(eng::Scene& s) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->transform.localPosition = {0.0f, 9.0f, -9.6f};
    // From a height of 9, a view tilted down by 40 degrees meets y = 0 about 10.7 units ahead,
    // near z = 1.1, which is close to the middle of the counter.
    cam->transform.SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
    auto* c = cam->AddComponent<eng::Camera>();
    c->fieldOfView = 50.0f;
    c->clearColor = Hex(0xFFE2C4);

    // Back wall with a tiled band, the counter and its top.
    Mesh(s, "Wall", eng::MeshKind::Box, {0.0f, 2.0f, 4.2f}, {16.0f, 8.0f, 0.4f}, Hex(0xFCEBD6));
    // With a box of unit size the wall's front face is at z = 4.0 and the tiles reach from 3.9 to
    // 4.0, so the band lies on the wall without sharing its visible face.
    Mesh(s, "Tiles", eng::MeshKind::Box, {0.0f, 0.9f, 3.95f}, {16.0f, 1.6f, 0.1f}, Hex(0x9FD8CB));
    Mesh(s, "Counter", eng::MeshKind::Box, {0.0f, -0.8f, 0.6f}, {9.0f, 1.6f, 6.0f}, Hex(0xD9925B));
    // Slightly larger than the counter and sunk 0.05 into it, so it overhangs and leaves no seam.
    // Its surface is at y = 0.15, the level to keep in mind when placing dishes.
    Mesh(s, "CounterTop", eng::MeshKind::Box, {0.0f, 0.05f, 0.6f}, {9.4f, 0.2f, 6.3f}, Hex(0xF6D7AE));

    // Dishes with items on them.
    Mesh(s, "Plate", eng::MeshKind::RoundedPlate, {-1.6f, 0.22f, -0.2f}, {1.7f, 0.22f, 1.7f}, Hex(0xFFFFFF));
    Item(s, "Tomato", "emoji:1F345", {-1.6f, 0.85f, -0.2f}, 1.1f);
    Mesh(s, "Plate2", eng::MeshKind::RoundedPlate, {0.1f, 0.22f, -1.5f}, {1.7f, 0.22f, 1.7f}, Hex(0xFFF6E8));
    Item(s, "Burger", "emoji:1F354", {0.1f, 0.9f, -1.5f}, 1.2f);
    Mesh(s, "Tray", eng::MeshKind::Tray, {1.9f, 0.28f, -0.2f}, {2.0f, 0.3f, 1.4f}, Hex(0x7CC4E4));
    Item(s, "Cheese", "emoji:1F9C0", {1.5f, 0.85f, -0.2f}, 0.9f);
    Item(s, "Egg", "emoji:1F95A", {2.35f, 0.8f, -0.2f}, 0.8f);

    // A pot on the back of the counter, steaming.
    GameObject* pot = Mesh(s, "Pot", eng::MeshKind::Cylinder, {-2.2f, 0.75f, 2.0f}, {1.5f, 1.2f, 1.5f},
                           Hex(0xE8625A), nullptr, true);
    // A child of the pot, so its numbers are multiplied by the pot's scale: 0.5 * 1.2 puts it 0.6
    // above the pot's centre, at y = 1.35, and 1.08 * 1.5 makes it 1.62 wide, a little more than
    // the pot.
    Mesh(s, "PotRim", eng::MeshKind::Torus, {0.0f, 0.5f, 0.0f}, {1.08f, 0.4f, 1.08f}, Hex(0xC9463F), pot);
    GameObject* steam = s.CreateObject("Steam");
    // Steam is placed in scene coordinates, not under the pot, so moving the pot means moving this
    // as well. At y = 1.6 it starts just above the rim.
    steam->transform.localPosition = {-2.2f, 1.6f, 2.0f};
    Effect(steam, eng::ParticleStyle::Smoke, Color(1.0f), 1.4f, 10, 2.2f);

    Mesh(s, "Jar", eng::MeshKind::Capsule, {0.2f, 0.9f, 2.3f}, {0.7f, 0.8f, 0.7f}, Hex(0xFFC857), nullptr,
         true);
    // Also a separate object, standing on the same x and z as the jar.
    Mesh(s, "Lid", eng::MeshKind::Cone, {0.2f, 1.95f, 2.3f}, {0.55f, 0.45f, 0.55f}, Hex(0x8E5BD0));
    Mesh(s, "Orange", eng::MeshKind::Sphere, {1.5f, 0.6f, 1.8f}, {0.9f, 0.9f, 0.9f}, Hex(0xFF9F43), nullptr,
         true);
    Mesh(s, "Crate", eng::MeshKind::Box, {3.0f, 0.6f, 2.1f}, {1.2f, 0.9f, 1.0f}, Hex(0xB97A4A));
    GameObject* sparkle = s.CreateObject("Sparkle");
    sparkle->transform.localPosition = {0.1f, 1.1f, -1.6f};
    Effect(sparkle, eng::ParticleStyle::Sparkle, Hex(0xFFF3A0), 1.8f, 8, 1.4f);

    GameObject* tip = s.CreateObject("TipText");
    // Shares x and z with the tomato and floats about one unit above it.
    tip->transform.localPosition = {-1.6f, 1.8f, -0.2f};
    auto* t3 = tip->AddComponent<eng::Text3D>();
    t3->text = "+25";
    t3->size = 0.55f;
    t3->color = Hex(0xFFD447);
    t3->outlineColor = Hex(0x8A4B2A);

    // UI.
    GameObject* canvasGo = s.CreateObject("Canvas");
    canvasGo->AddComponent<eng::Canvas>();

    GameObject* top = Ui(s, "TopBar", canvasGo, {0, 1}, {1, 1}, {0, -100}, {-60, 150});
    Img(top, "", Hex(0xFFF8EE), 48.0f, true);
    GameObject* coins = Ui(s, "Coins", top, {0, 0.5f}, {0, 0.5f}, {220, 0}, {340, 96});
    Img(coins, "ui:pill", Hex(0xFBE3B8));
    Img(Ui(s, "CoinIcon", coins, {0, 0.5f}, {0, 0.5f}, {48, 0}, {92, 92}), "ui:coin", Color(1.0f));
    // Stretched over the pill but 100 narrower and moved 40 to the right, which leaves the left
    // end to the icon.
    Label(Ui(s, "CoinText", coins, {0, 0}, {1, 1}, {40, 0}, {-100, 0}), "1,250", 54, kInk);
    GameObject* energy = Ui(s, "Energy", top, {1, 0.5f}, {1, 0.5f}, {-220, 0}, {340, 96});
    Img(energy, "ui:pill", Hex(0xD9F2E4));
    Img(Ui(s, "EnergyIcon", energy, {0, 0.5f}, {0, 0.5f}, {48, 0}, {86, 86}), "emoji:26A1", Color(1.0f));
    Label(Ui(s, "EnergyText", energy, {0, 0}, {1, 1}, {40, 0}, {-100, 0}), "24/30", 54, kInk);
    GameObject* lvl = Ui(s, "Level", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    Img(lvl, "ui:star", Hex(0xFFC93C));
    // The text goes on the star's own object, so it uses the same rect and needs no child.
    Label(lvl, "7", 50, Color(1.0f), eng::Text::Center, true);

    GameObject* title = Ui(s, "Title", canvasGo, {0.5f, 1}, {0.5f, 1}, {0, -300}, {1000, 150});
    Label(title, "Pocket Bistro", 112, Hex(0xFFFFFF), eng::Text::Center, true)->outlineColor = Hex(0xD9653B);

    // Order card: the customer wants these.
    GameObject* order = Ui(s, "Order", canvasGo, {0, 1}, {0, 1}, {250, -520}, {400, 200});
    Img(order, "", Color(1.0f), 40.0f, true);
    Img(Ui(s, "Want1", order, {0, 0.5f}, {0, 0.5f}, {100, 10}, {120, 120}), "emoji:1F354", Color(1.0f));
    Img(Ui(s, "Want2", order, {0, 0.5f}, {0, 0.5f}, {240, 10}, {120, 120}), "emoji:1F9C0", Color(1.0f));
    GameObject* okMark = Ui(s, "Done", order, {0, 0.5f}, {0, 0.5f}, {310, -40}, {60, 60});
    Img(okMark, "ui:circle", Hex(0x4CC38A));
    // Stretched with -18 on both sides, so the tick is 42 by 42 inside the circle of 60.
    Img(Ui(s, "Check", okMark, {0, 0}, {1, 1}, {0, 0}, {-18, -18}), "ui:check", Color(1.0f));
    GameObject* timer = Ui(s, "Patience", order, {0, 0.5f}, {0, 0.5f}, {360, 70}, {70, 70});
    Img(timer, "ui:circle", Hex(0xF1E4D3));
    auto* ring = Img(Ui(s, "Ring", timer, {0, 0}, {1, 1}, {0, 0}, {-12, -12}), "ui:circle", Hex(0xFF8A5B));
    // A radial fill of 0.68 shows about 245 of the 360 degrees, like a patience clock that has
    // partly run down.
    ring->fillMethod = eng::Image::Radial360;
    ring->fillAmount = 0.68f;

    // A reward with rays behind it.
    GameObject* reward = Ui(s, "Reward", canvasGo, {1, 1}, {1, 1}, {-200, -540}, {160, 160});
    // Created before the gift so that the rays lie behind it; the confetti comes after and falls
    // in front. The rect is tiny because the effect's reach comes from its own size value.
    GameObject* rays = Ui(s, "Rays", reward, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Effect(rays, eng::ParticleStyle::SunRays, Color(1.0f, 0.93f, 0.55f, 0.9f), 190.0f, 12, 4.0f);
    Img(Ui(s, "Gift", reward, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "emoji:1F381", Color(1.0f));
    GameObject* burst = Ui(s, "Burst", reward, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Effect(burst, eng::ParticleStyle::Confetti, Color(1.0f), 260.0f, 24, 2.0f);

    // Bottom sheet: progress, a big play button and small round buttons.
    GameObject* sheet = Ui(s, "Sheet", canvasGo, {0, 0}, {1, 0}, {0, 250}, {-60, 440});
    Img(sheet, "", Hex(0xFFF8EE), 56.0f, true);
    GameObject* bar = Ui(s, "Progress", sheet, {0.5f, 1}, {0.5f, 1}, {0, -80}, {820, 56});
    Img(bar, "ui:pill", Hex(0xF1E0CC));
    GameObject* fill = Ui(s, "Fill", bar, {0, 0}, {0.6f, 1}, {0, 0}, {0, 0});
    // With the pivot on the left edge, a change of width leaves the left end where it is and the
    // bar grows to the right.
    fill->GetComponent<eng::RectTransform>()->pivot = {0, 0.5f};
    Img(fill, "ui:pill", Hex(0xFFB03B));
    auto* slider = bar->AddComponent<eng::Slider>();
    slider->fillRect = fill->GetComponent<eng::RectTransform>();
    slider->value = 0.62f;
    for (int i = 0; i < 3; ++i) {
        // The stars stand at 300, 530 and 760 along the 820 wide bar; the first two are gold and
        // the third is grey.
        GameObject* st = Ui(s, "Star", bar, {0, 0.5f}, {0, 0.5f}, {300.0f + 230.0f * i, 0}, {84, 84});
        Img(st, "ui:star", i < 2 ? Hex(0xFFC93C) : Hex(0xE3D3C0));
    }
    GameObject* play = Ui(s, "PlayButton", sheet, {0.5f, 0}, {0.5f, 0}, {0, 190}, {560, 150});
    Img(play, "ui:pill", Hex(0x5CCB7A), 0.0f, true);
    play->AddComponent<eng::Button>();
    Label(Ui(s, "PlayText", play, {0, 0}, {1, 1}, {0, 6}, {0, 0}), "Play", 84, Color(1.0f), eng::Text::Center,
          true)
        ->outlineColor = Hex(0x2F8A4C);
    const char* icons[] = {"emoji:1F6D2", "emoji:1F3C6", "emoji:2699-FE0F"};
    const char* labels[] = {"Shop", "Rank", "Settings"};
    for (int i = 0; i < 3; ++i) {
        // Shop goes left and Rank right of the play button. That button reaches 280 from the
        // centre and a round one starts at 390 - 75 = 315, so 35 units stay free between them.
        const float x = i == 0 ? -390.0f : i == 1 ? 390.0f : 0.0f;
        if (i == 2) continue;  // settings sits in the corner
        GameObject* b = Ui(s, labels[i], sheet, {0.5f, 0}, {0.5f, 0}, {x, 190}, {150, 150});
        Img(b, "ui:circle", Hex(0xFFE1A8), 0.0f, true);
        b->AddComponent<eng::Button>();
        Img(Ui(s, "Icon", b, {0, 0}, {1, 1}, {0, 8}, {-44, -44}), icons[i], Color(1.0f));
        Label(Ui(s, "Caption", b, {0.5f, 0}, {0.5f, 0}, {0, -10}, {200, 50}), labels[i], 36, kInk);
    }
    // The sheet ends at 250 + 220 = 470 above the bottom edge and this button begins at 560 - 55 =
    // 505, so it clears the sheet. It takes the third icon, which the loop skipped.
    GameObject* gear = Ui(s, "SettingsButton", canvasGo, {1, 0}, {1, 0}, {-90, 560}, {110, 110});
    Img(gear, "ui:round", Hex(0xFFFFFF), 30.0f, true);
    gear->AddComponent<eng::Button>();
    Img(Ui(s, "Gear", gear, {0, 0}, {1, 1}, {0, 0}, {-30, -30}), icons[2], Color(1.0f));
    // Mirrors the gear on the left side, but has no Button component, so it is only a picture.
    GameObject* locked = Ui(s, "Locked", canvasGo, {0, 0}, {0, 0}, {90, 560}, {110, 110});
    Img(locked, "ui:round", Hex(0xB9A894), 30.0f, true);
    Img(Ui(s, "Lock", locked, {0, 0}, {1, 1}, {0, 0}, {-44, -44}), "ui:lock", Color(1.0f));
}
