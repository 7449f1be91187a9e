/*
 * Builds the money side of the scenes: the save object, the top bar with its energy panel, and the
 * tips jar with its panel. The builders create the objects first and then hand pointers to them to
 * controller components, which run the behaviour afterwards. The kitchen and the hub share
 * BuildTopBar; only the kitchen keeps the bar's root. Siblings are drawn in hierarchy order, so
 * the order of creation decides what covers what.
 */
#include "scenes/EconomyHud.h"

#include <cmath>

#include "core/AttentionPulse.h"
#include "core/Sun.h"
#include "economy/DataShop.h"
#include "economy/EnegryController.h"
#include "economy/JsonController.h"
#include "economy/MoneyBonusScripts.h"
#include "economy/MoneyController.h"
#include "economy/MoneyMoveScrpts.h"
#include "economy/MoveMoneyController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Text3D.h"
#include "scenes/KitchenLooks.h"
#include "scenes/SettingsUi.h"
#include "scenes/UiKit.h"

namespace {

using UiKit::Palette::Cocoa;
using UiKit::Palette::Cream;
using UiKit::Palette::Ink;
using UiKit::Palette::White;

const std::string kCoin = "emoji:1FA99";
const std::string kDiamond = "emoji:1F48E";
const std::string kEnergy = "emoji:26A1";

// Anchor at the top centre of the parent; offsets from it go down as y turns negative.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr float kBarY = -80.0f;  // centre of the top bar below the canvas top

// A counter pill: icon at the left, number on the right. Returns the text;
// `icon` receives the icon object (the flight target).
eng::Text* MakeCounter(eng::GameObject* bar, const std::string& name, const std::string& textName,
                       const std::string& sprite, float x, eng::Color tint, eng::GameObject*& icon) {
    // The three pills stand 340 apart and are 300 wide, which leaves 40 between them. Taps are
    // switched off here, and a caller that wants a button switches them on again.
    eng::Image* pill = UiKit::MakeImage(bar, name, kTop, {x, kBarY}, {300, 92}, Cream, "", 46.0f);
    pill->shadow = true;
    pill->raycastTarget = false;
    // Centred 46 from the pill's left end, the 104-wide ring covers -6 to 98, so it sticks out a
    // little at the left, top and bottom. The number's box covers 110 to 286 of the pill's 300.
    eng::Image* ring = UiKit::MakeImage(pill->gameObject(), "IconBack", {0.0f, 0.5f}, {46, 0}, {104, 104},
                                        tint, "ui:circle");
    ring->raycastTarget = false;
    icon = UiKit::MakeIcon(ring->gameObject(), "Icon", sprite, {0.5f, 0.5f}, {0, 0}, 78)->gameObject();
    // The number gets the pill right of the ring, so a long balance shrinks before it reaches the icon.
    eng::Text* t =
        UiKit::MakeText(pill->gameObject(), textName, "0", {0.5f, 0.5f}, {48, 2}, {176, 80}, 54, Ink);
    return t;
}

struct TopBar {
    eng::GameObject* root = nullptr;
};

// Coins, diamonds and energy in the top bar, the energy panel and the icon
// flights; the controllers live on the bar object.
TopBar BuildTopBar(eng::GameObject* canvas) {
    TopBar out;
    eng::GameObject* bar = UiKit::MakeRect(canvas, "TopBar", kTop, {0, 0}, {1080, 0});
    out.root = bar;
    // Replaces the fixed width given above: anchored to both top corners with a width delta of 0,
    // the bar is as wide as the canvas. It hangs 160 down from the top edge, which puts the pills,
    // at -80, on its middle line.
    auto* rt = bar->GetComponent<eng::RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1.0f};
    rt->sizeDelta = {0, 160};
    eng::Image* strip =
        UiKit::MakeImage(bar, "Strip", {0.5f, 0.5f}, {0, 0}, {0, 0}, eng::Color(1, 1, 1, 0.35f));
    strip->raycastTarget = false;
    // The zero size passed above doesn't matter, because Stretch makes the strip fill the bar.
    strip->gameObject()->GetComponent<eng::RectTransform>()->Stretch();

    // Energy: a button that opens the panel, with the countdown tag below.
    eng::GameObject* energyIcon = nullptr;
    eng::Text* energyText =
        MakeCounter(bar, "Energy", "EnergyText", kEnergy, -340, UiKit::Palette::Butter, energyIcon);
    // Relies on MakeCounter putting the text directly under the pill. An extra object between them
    // would send the button to the wrong place.
    eng::GameObject* energyPill = energyText->gameObject()->Parent();
    energyPill->GetComponent<eng::Image>()->raycastTarget = true;
    auto* energyButton = energyPill->AddComponent<eng::Button>();
    // Sits on the pill's right end, covering 264 to 320, so it reaches 20 past the pill. The coin
    // ring beside it starts 14 further on, so a wider pill or a larger plus would make them touch.
    eng::Image* plus = UiKit::MakeImage(energyPill, "Plus", {1.0f, 0.5f}, {-8, 0}, {56, 56},
                                        UiKit::Palette::Green, "ui:circle");
    plus->raycastTarget = false;
    // Drawn as a cross: a "+" glyph's line box is taller than the little circle.
    for (glm::vec2 bar : {glm::vec2(30, 9), glm::vec2(9, 30)})
        UiKit::MakeImage(plus->gameObject(), "Cross", {0.5f, 0.5f}, {0, 0}, bar, UiKit::Palette::White, "",
                         4.5f)
            ->raycastTarget = false;
    // Between the ring and the plus.
    auto* energyRt = energyText->gameObject()->GetComponent<eng::RectTransform>();
    // Narrows the number to 110 to 230 of the pill, since the plus takes room the other two
    // counters have free.
    energyRt->anchoredPosition = {20, 2};
    energyRt->sizeDelta = {120, 80};
    // Tucked up under the pill, clear of the back and pause buttons below it.
    eng::Image* timerTag =
        UiKit::MakeImage(energyPill, "Timer", {0.5f, 0.0f}, {20, -16}, {150, 58}, Cocoa, "", 29.0f);
    timerTag->raycastTarget = false;
    eng::Text* timerText = UiKit::MakeText(timerTag->gameObject(), "TimerText", "0:15", {0.5f, 0.5f}, {0, 1},
                                           {140, 56}, UiKit::kMinText, White);

    eng::GameObject* coinIcon = nullptr;
    eng::Text* coinText = MakeCounter(bar, "Coins", "MoneyText", kCoin, 0, UiKit::Palette::Peach, coinIcon);
    eng::GameObject* diamondIcon = nullptr;
    eng::Text* diamondText =
        MakeCounter(bar, "Diamonds", "DiamondText", kDiamond, 340, UiKit::Palette::Sky, diamondIcon);

    // Energy panel.
    eng::Panel* panel = UiKit::MakeModal(canvas, "EnergyPanel");
    auto* anim = panel->gameObject()->AddComponent<eng::PanelAnimator>();
    eng::Image* card =
        UiKit::MakeCard(panel->gameObject(), "BigContainer", {0.5f, 0.5f}, {0, 40}, {820, 860});
    UiKit::MakeText(card->gameObject(), "Title", "Energy", {0.5f, 1.0f}, {0, -80}, {700, 90}, 76, Ink);
    eng::Image* glow = UiKit::MakeImage(card->gameObject(), "Glow", {0.5f, 1.0f}, {0, -270}, {260, 260},
                                        UiKit::Palette::Butter, "ui:circle");
    glow->raycastTarget = false;
    UiKit::MakeIcon(glow->gameObject(), "Bolt", kEnergy, {0.5f, 0.5f}, {0, 0}, 190);
    // The waiting time here and the amounts on the two buttons below are plain text. Nothing in
    // this builder reads them from EnegryController, so a change of the rules there has to be
    // repeated here.
    UiKit::MakeText(card->gameObject(), "Hint", "Every dish needs energy.\nOne point returns every 15 s.",
                    {0.5f, 1.0f}, {0, -475}, {760, 130}, UiKit::kMinText, Cocoa);
    // The two buttons are 330 wide at -185 and 185, so they cover -350 to -20 and 20 to 350, with
    // 40 between them and a margin inside the 820-wide card.
    eng::Button* reward = UiKit::MakeButton(card->gameObject(), "RewardButton", "Free +25", {0.5f, 0.0f},
                                            {-185, 150}, {330, 130}, UiKit::Palette::Green, 50);
    eng::Button* diamond = UiKit::MakeButton(card->gameObject(), "DiamondButton", "Fill 20", {0.5f, 0.0f},
                                             {185, 150}, {330, 130}, UiKit::Palette::Sky, 50);
    UiKit::MakeIcon(diamond->gameObject(), "Gem", kDiamond, {0.5f, 0.5f}, {118, 4}, 50);
    eng::Button* close = UiKit::MakeButton(card->gameObject(), "CloseButton", "X", {1.0f, 1.0f}, {-30, -30},
                                           {100, 100}, UiKit::Palette::Coral, 50);
    SettingsUi::AddBackTarget(close, 5);

    // Flights go over everything, so the layer is the canvas's last child.
    eng::GameObject* flights = UiKit::MakeFill(canvas, "Flights");
    // A recipe for one flying icon, given its parent when it is run. It captures nothing local, so
    // it can be kept and run after this function has returned.
    eng::Template icon{
        "FlyingIcon", [](eng::GameObject* parent) {
            eng::Image* img = UiKit::MakeIcon(parent, "FlyingIcon", kCoin, {0.5f, 0.5f}, {0, 0}, 72);
            img->gameObject()->AddComponent<MoneyMoveScrpts>();
            return img->gameObject();
        }};

    // This callback and the ones below capture locals by reference, so they are valid only while
    // BuildTopBar runs. Use them to fill in fields, not to store work for later.
    bar->AddComponentWith<MoneyController>([&](MoneyController& m) {
        m.MoneyText = coinText;
        m.DiamondText = diamondText;
        m.PosTargetMoney = coinIcon;
        m.PosTargetDiamond = diamondIcon;
    });
    flights->AddComponentWith<MoveMoneyController>([&](MoveMoneyController& m) {
        // Coins and diamonds share one recipe, which starts out as a coin; the sprite list below
        // supplies the other pictures. Its order follows the field's name: money, energy, diamond.
        m.PrefabsMoney = icon;
        m.PrefabsDiamond = icon;
        m.RandomPos = 110.0f;
        m.MoneyEnergyDiamond = {eng::Sprite{kCoin}, eng::Sprite{kEnergy}, eng::Sprite{kDiamond}};
    });
    // Added once the panel, its buttons and the timer tag exist, since it is given pointers to all
    // of them.
    auto* energy = bar->AddComponentWith<EnegryController>([&](EnegryController& e) {
        e.EnergyText = energyText;
        e.TimerText = timerText;
        e.TimerObject = timerTag->gameObject();
        e.BigContainer = panel;
        e.RewardButton = reward;
        e.DiamondButton = diamond;
        e.PosTarget = energyIcon;
        e.UiAnim = anim;
    });
    // The listeners run long after this function ends, so they copy a Ref instead of capturing the
    // local pointer. If it yields null at the tap, the tap does nothing.
    eng::Ref<EnegryController> ref = energy;
    energyButton->AddListener([ref] {
        if (auto* e = ref.Get()) e->ActiveContainer();
    });
    close->AddListener([ref] {
        if (auto* e = ref.Get()) e->ExitEnegryContainer();
    });
    return out;
}

}  // namespace

// The shop content is filled in before JsonController joins the same object. Keep that order
// unless you know the controller doesn't need the content when it starts.
void BuildSaveData(eng::Scene& scene) {
    eng::GameObject* go = scene.CreateObject("SaveData");
    go->AddComponentWith<DataShop>([](DataShop& d) { d.ShopData = DataShop::Content(); });
    go->AddComponent<JsonController>();
}

void BuildKitchenHud(KitchenBuild& build) {
    // The root is kept so that later steps of the kitchen build can reach the bar.
    build.hud = BuildTopBar(build.canvas).root;
}

void BuildHubHud(eng::Scene&, eng::GameObject* canvas) {
    BuildTopBar(canvas);
}

// Builds the jar in the world, an invisible tap area over it on the canvas, and the panel that the
// tap opens. MoneyBonusScripts comes last because it ties the three together. Needs the scene,
// world and canvas of build to be set.
void BuildTipsJar(KitchenBuild& build) {
    using namespace KitchenLayout;
    // The jar on the counter.
    eng::GameObject* jar = build.scene.CreateObject("TipsJar", build.world);
    jar->transform.localPosition = kTipsJarPos;
    KitchenLooks::TipsBank(jar);
    // Full: a gentle bounce; otherwise still.
    auto* animator = jar->AddComponent<eng::Animator>();
    // Idle writes the scale back to 1, so a jar that leaves Full in the middle of a bounce doesn't
    // stay stretched.
    animator->AddState({"Idle",
                        1.0f,
                        true,
                        [](eng::GameObject& g, float) { g.transform.localScale = glm::vec3(1.0f); },
                        {}});
    animator->AddState({"Full",
                        0.8f,
                        true,
                        [](eng::GameObject& g, float t) {
                            // One full sine turn per 0.8 s loop, starting and ending at 1 so the
                            // repeat has no jump. At 0.2 s the jar is 1.06 wide and 0.94 high: the
                            // height moves against the width, which reads as a squash.
                            const float s = 1.0f + 0.06f * std::sin(t / 0.8f * 6.2831853f);
                            g.transform.localScale = {s, 2.0f - s, s};
                        },
                        {}});
    animator->defaultState = "Idle";
    // Exactly 1 selects the bounce; other values of the integer fall back to Idle.
    animator->selector = [](const eng::Animator& a) { return a.GetInteger("Active") == 1 ? "Full" : "Idle"; };

    eng::GameObject* label = build.scene.CreateObject("TextTipsProssent", jar);
    label->transform.localPosition = {0, 1.05f, -0.6f};
    auto* text3d = label->AddComponentWith<eng::Text3D>([](eng::Text3D& t) {
        t.text = "0%";
        t.size = 0.42f;
        t.color = eng::Hex(0xFFE08A);
        t.outlineColor = eng::Hex(0x6B4226);
    });
    eng::GameObject* blinks = build.scene.CreateObject("Blinks", jar);
    blinks->transform.localPosition = {0, 0.1f, -0.7f};
    blinks->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Sparkle;
        p.sprite = eng::Sprite{"emoji:2728"};
        p.loop = true;
        p.playOnEnable = true;
        p.size = 1.4f;
        p.count = 8;
    });
    // Starts switched off. With playOnEnable set, activating the object is enough to start the
    // sparkle.
    blinks->SetActive(false);
    auto* tipsFx = jar->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Coins;
        p.sprite = eng::Sprite{kCoin};
        p.loop = true;
        p.size = 1.2f;
        p.count = 6;
    });
    // The burst gets an object of its own so it can be placed higher and further forward than the
    // jar's origin.
    eng::GameObject* goldGo = build.scene.CreateObject("EffectGold", jar);
    goldGo->transform.localPosition = {0, 0.7f, -0.7f};
    auto* goldFx = goldGo->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Burst;
        p.color = eng::Hex(0xFFD34D);
        p.duration = 0.6f;
        p.size = 1.0f;
        p.count = 14;
    });

    // A tap on the jar opens the panel.
    const glm::vec2 at = WorldToCanvas(glm::vec2(kTipsJarPos));
    // Anchored at the canvas corner, so the converted point can be used as the position as it is.
    // With an alpha of 0 the renderer skips the image, and it serves only to catch taps. It is
    // made before the panel, which therefore covers it.
    eng::Image* hit = UiKit::MakeImage(build.canvas, "TipsJarButton", {0, 0}, at + glm::vec2(0, 20),
                                       {190, 230}, eng::Color(1, 1, 1, 0));
    auto* jarButton = hit->gameObject()->AddComponent<eng::Button>();

    // The tips panel.
    eng::Panel* panel = UiKit::MakeModal(build.canvas, "TipsPanel");
    panel->gameObject()->AddComponent<eng::PanelAnimator>();
    // Rays behind the card while a full jar is on offer.
    const UiKit::SunRays sunRays =
        UiKit::MakeSunRays(panel->gameObject(), {0, 120}, 1000.0f, eng::Hex(0xFFE9A8, 0.85f));
    eng::ParticleEffect* rays = sunRays.rays;
    auto* sun = sunRays.sun->AddComponentWith<Sun>([&](Sun& s) {
        s.EffectSun = rays;
        s.Ray = panel;
    });
    // Must be created after the rays, or they would be drawn over the card.
    eng::Image* card =
        UiKit::MakeCard(panel->gameObject(), "CurrentContainer", {0.5f, 0.5f}, {0, 40}, {840, 1000});
    UiKit::MakeText(card->gameObject(), "Title", "Tips Jar", {0.5f, 1.0f}, {0, -80}, {700, 90}, 76, Ink);
    // The 15% is plain text as well and has to be kept in step with the tipping rule by hand.
    UiKit::MakeText(card->gameObject(), "Hint", "Every happy customer tips 15%.\nA full jar pays a bonus!",
                    {0.5f, 1.0f}, {0, -190}, {780, 124}, UiKit::kMinText, Cocoa);
    eng::Image* bar =
        UiKit::MakeBar(card->gameObject(), "Bar", {0.5f, 1.0f}, {0, -320}, {640, 70}, UiKit::Palette::Butter);
    bar->fillAmount = 0.0f;
    // The label goes on the bar's parent, not on the fill image, so it is a sibling of the fill
    // and is drawn over it.
    eng::Text* pct = UiKit::MakeText(bar->gameObject()->Parent(), "CountProssentText", "0%", {0.5f, 0.5f},
                                     {0, 2}, {640, 70}, 44, Ink);
    // A warm glow behind the gift while it can be collected.
    eng::Image* collectGlow = UiKit::MakeImage(card->gameObject(), "CollectGlow", {0.5f, 0.5f}, {0, -40},
                                               {330, 330}, eng::Hex(0xFFE08A, 0.85f), "ui:circle");
    collectGlow->raycastTarget = false;
    collectGlow->gameObject()->SetActive(false);
    // Created after the glow so that it lies on top: 260 over 330 leaves a rim of 35 all round.
    eng::Image* collectImg = UiKit::MakeImage(card->gameObject(), "CollectButton", {0.5f, 0.5f}, {0, -40},
                                              {260, 260}, White, "emoji:1F512");
    collectImg->preserveAspect = true;
    auto* collect = collectImg->gameObject()->AddComponent<eng::Button>();
    UiKit::NameTag(collectImg->gameObject(), "OpenMoneyButton");
    // Names the picture as the button's graphic, so the disabled and pressed tints colour the
    // picture itself.
    collect->targetGraphic = collectImg;
    collectImg->gameObject()->AddComponentWith<AttentionPulse>([&](AttentionPulse& p) {
        p.Watch = collect;
        p.Glow = collectGlow->gameObject();
    });
    // The amount ends against its coin so the two read as one; a four-character amount sits centred.
    eng::Text* bonus = UiKit::MakeText(card->gameObject(), "CountMoneyText", "+100", {0.5f, 0.5f},
                                       {-80, -220}, {240, 80}, 64, UiKit::Palette::Green);
    bonus->outline = true;
    bonus->align = eng::Text::Right;
    // The amount's box ends at 40 and the coin is centred 40 further on, covering 48 to 112, so a
    // gap of 8 stays between them however long the number is.
    UiKit::MakeIcon(bonus->gameObject(), "Coin", kCoin, {1.0f, 0.5f}, {40, 0}, 64);
    eng::Button* loose = UiKit::MakeButton(card->gameObject(), "LooseButton", "Close", {0.5f, 0.0f}, {0, 110},
                                           {420, 130}, UiKit::Palette::Coral, 52);
    // Back closes the jar but never throws a full one away.
    SettingsUi::AddBackTarget(loose, 5, [] {
        const MoneyBonusScripts* m = MoneyBonusScripts::Instance();
        return !m || !m->IsFull();
    });

    jar->AddComponentWith<MoneyBonusScripts>([&](MoneyBonusScripts& m) {
        m.CurrentContainer = panel;
        m.Bar = bar;
        m.CountProssentText = pct;
        m.OpenMoneyButton = collect;
        m.LooseButton = loose;
        m.CountMoneyText = bonus;
        // The first picture is the one the collect button was built with, so the two should be
        // changed together.
        m.ButtonSprites = {eng::Sprite{"emoji:1F512"}, eng::Sprite{"emoji:1F4B0"},
                           eng::Sprite{"emoji:1F381"}};
        m.EffectTips = tipsFx;
        m.EffectGold = goldFx;
        m.TextTipsProssent = text3d;
        m.ActiveSun = sun;
        // The jar serves both as the point the money starts from and as the bank object, so both
        // fields take the same pointer.
        m.StartPosMoney = jar;
        m.Bank = jar;
        m.Blinks = blinks;
    });
    // Finds the instance at the moment of the tap, so the listener captures nothing and does
    // nothing when there is none.
    jarButton->AddListener([] {
        if (auto* m = MoneyBonusScripts::Instance()) m->OpenContainer();
    });
}
