/*
 * Builds the UI of one kitchen day in a single call: start banner, pause panel, win card with its
 * multiplier slider, new-ingredient card and a full-screen fade. The widgets are made first, back
 * to front, because later siblings lie over earlier ones; then a UiController on the screen root
 * is handed those it is to drive. Only the back key, pause, resume and retry get their handlers
 * here; they capture Refs, since they run long after the build's raw pointers have served. The
 * dispenser row has to be in the build beforehand if it is to be used as the lower panel.
 */
#include "scenes/LevelScreen.h"

#include <string>

#include "core/BackKeyController.h"
#include "core/GameContent.h"
#include "core/RefusalFeedback.h"
#include "core/Sun.h"
#include "engine/Engine.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/RectMask.h"
#include "kitchen/Blik.h"
#include "kitchen/GrillCell.h"
#include "kitchen/UiController.h"
#include "scenes/SettingsUi.h"
#include "scenes/UiKit.h"

namespace {

using namespace UiKit::Palette;
// Anchors are fractions of the parent with y pointing up, so an offset from kTopMid is negative to
// go down into a card: {0, -100} is 100 units below its top edge, while the ribbon's {0, 10} pokes
// out above it.
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kTopMid{0.5f, 1.0f};
constexpr glm::vec2 kBottomMid{0.5f, 0.0f};

const std::string kCoin = "emoji:1FA99";
const std::string kGift = "emoji:1F381";

// The multiplier bands of the slider, left to right: (end of band, multiplier).
struct Band {
    // A fraction of the slider's width from its left edge, not a width of its own; a band begins
    // where the previous one ends.
    float end;
    int x;
    eng::Color color;
};
// The ends must rise and the last must be 1.0, or the bands would overlap or leave part of the
// slider bare. The table only lays out and labels the bands; it is not passed to the slider
// component.
const Band kBands[] = {
    {0.127f, 2, Peach}, {0.374f, 3, Butter}, {0.627f, 4, Mint}, {0.871f, 3, Butter}, {1.0f, 2, Peach}};

// Changes the text in place and returns the same pointer, so it can wrap a MakeText call whose
// result is still needed.
eng::Text* Outlined(eng::Text* t) {
    t->outline = true;
    t->outlineColor = eng::Color(0.29f, 0.18f, 0.12f, 0.55f);
    return t;
}

// A higher sortOrder lies in front: 0 for the fallback kitchen canvas, 20 for the level screen, 90
// for the fade. A new root has to pick its number against these.
eng::GameObject* MakeRoot(eng::Scene& scene, const char* name, int sortOrder) {
    eng::GameObject* go = scene.CreateObject(name);
    go->AddComponentWith<eng::Canvas>([&](eng::Canvas& c) { c.sortOrder = sortOrder; });
    return go;
}

// A soft diagonal glint that crosses the screen; it rests off the right edge.
// A shine that sweeps across a card, clipped to the card.
void AddGlint(eng::GameObject* card) {
    eng::GameObject* lane = UiKit::MakeFill(card, "GlintLane");
    lane->AddComponent<eng::RectMask>();
    // The index is set explicitly because the win card calls this before its content is made and
    // the ingredient card after; without it the second glint would cross over the text and button.
    lane->SetSiblingIndex(0);  // over the card, under its content
    // Much longer than the cards so that its ends stay out of sight when tilted: at 20 degrees the
    // 2400 units still span about 2255 in height, against 1420 for the taller card.
    eng::Image* shine =
        UiKit::MakeImage(lane, "Glint", kMid, {0, 0}, {70, 2400}, eng::Color(1, 1, 1, 0.12f), "", 30.0f);
    shine->raycastTarget = false;
    shine->gameObject()->transform.SetLocalEulerAngles({0, 0, -20.0f});
    shine->gameObject()->AddComponent<Blik>();
}

eng::Slider* MakeMultiplierSlider(eng::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    eng::GameObject* root = UiKit::MakeRect(parent, "SliderFinish", kTopMid, pos, size);
    float start = 0.0f;
    for (const Band& b : kBands) {
        // For the 800-wide slider the second band runs from 0.127 to 0.374: w = 0.247 * 800 =
        // 197.6, and its centre is 0.2505 * 800 - 400 = -199.6, measured from the slider's middle
        // because the segments are anchored there.
        const float w = (b.end - start) * size.x;
        const float cx = (start + b.end) * 0.5f * size.x - size.x * 0.5f;
        const std::string x = std::to_string(b.x);
        // Drawn 6 units narrower than its share, which leaves a gap between neighbours without
        // shifting the band limits. The names repeat, since x2 and x3 each occur twice, so a band
        // can't be looked up by name alone.
        eng::Image* seg = UiKit::MakeImage(root, std::string("Band").append(x), kMid, {cx, 0},
                                           {w - 6, size.y}, b.color, "", 18.0f);
        seg->raycastTarget = false;
        // Dark on the pastel bands: white labels vanished on the yellow ones.
        eng::Text* label = UiKit::MakeText(seg->gameObject(), "Label", std::string("x").append(x), kMid,
                                           {0, 2}, {w, size.y}, b.x == 4 ? 58.0f : 48.0f, Ink);
        label->outline = true;
        label->outlineColor = eng::Color(1.0f, 1.0f, 1.0f, 0.7f);
        start = b.end;
    }
    // Anchored to the left edge to agree with the starting value of 0, and taller than the bands
    // so that it stands out above and below them.
    eng::GameObject* handle = UiKit::MakeRect(root, "Handle", {0, 0.5f}, {0, 0}, {44, size.y + 56});
    eng::Image* stem = UiKit::MakeImage(handle, "Stem", kMid, {0, 0}, {16, size.y + 40}, Ink, "", 8.0f);
    stem->raycastTarget = false;
    stem->shadow = true;
    eng::Image* tip = UiKit::MakeImage(handle, "Tip", kTopMid, {0, 0}, {44, 44}, White, "ui:circle");
    tip->raycastTarget = false;
    tip->shadow = true;
    return root->AddComponentWith<eng::Slider>([&](eng::Slider& s) {
        s.handleRect = handle->GetComponent<eng::RectTransform>();
        s.value = 0.0f;
    });
}

}  // namespace

void BuildLevelScreen(KitchenBuild& build) {
    eng::Scene& scene = build.scene;
    const GameContent& content = GameContent::Get();

    // The lower panel of the playing screen is the dispenser row: it fades in
    // when play starts and takes touches from then on.
    eng::GameObject* downObj = build.dispenserRow;
    // The fallback stays local and is not written back to the build, so a dispenser row added
    // afterwards would not be the one the controller drives.
    if (!downObj)
        downObj = UiKit::MakeFill(build.canvas ? build.canvas : MakeRoot(scene, "KitchenUi", 0), "GridDown");
    // An existing Panel is reused, so that alpha and input blocking are not split between two
    // panels on one object.
    eng::Panel* gridDown = downObj->GetComponent<eng::Panel>();
    if (!gridDown) gridDown = downObj->AddComponent<eng::Panel>();
    gridDown->alpha = 0.0f;
    gridDown->blocksInput = false;

    eng::GameObject* screen = MakeRoot(scene, "LevelScreen", 20);

    // Start banner.
    eng::GameObject* startObj = UiKit::MakeFill(screen, "StartContainer");
    auto* start = startObj->AddComponent<eng::Panel>();
    eng::Image* banner = UiKit::MakeCard(startObj, "Banner", kMid, {0, 180}, {620, 170}, Butter, 85.0f);
    banner->raycastTarget = false;
    eng::Text* startDay =
        Outlined(UiKit::MakeText(banner->gameObject(), "Day", "DAY 1", kMid, {0, 4}, {600, 150}, 96, White));

    // Pause control: a round button at the top left opens a small panel.
    eng::Button* pause = UiKit::MakeButton(screen, "PauseButton", "", {0, 1}, {70, -228}, {104, 104}, Cocoa);
    for (float x : {-14.0f, 14.0f})
        UiKit::MakeImage(pause->gameObject(), "Bar", kMid, {x, 0}, {16, 46}, White, "", 6.0f)->raycastTarget =
            false;
    // Shares the pause button's drop of 228 from the top, which clears the HUD strip: that ends at
    // world y 8.4, canvas y 1800, only 120 below the top of the 1920-unit canvas.
    eng::Image* dayPill =
        UiKit::MakeImage(screen, "DayPill", {0, 1}, {230, -228}, {200, 72}, Cocoa, "", 36.0f);
    dayPill->raycastTarget = false;
    eng::Text* hudDay =
        UiKit::MakeText(dayPill->gameObject(), "DayLabel", "DAY 1", kMid, {0, 2}, {188, 70}, 46, White);

    eng::Panel* pausePanel = UiKit::MakeModal(screen, "PausePanel");
    // The pause and resume handlers at the end play this animator's intro and outro.
    auto* pauseAnim = pausePanel->gameObject()->AddComponent<eng::PanelAnimator>();
    // Tall enough that the two-line hint keeps its distance from Resume.
    eng::Image* pauseCard = UiKit::MakeCard(pausePanel->gameObject(), "Card", kMid, {0, 40}, {760, 770});
    UiKit::MakeText(pauseCard->gameObject(), "Title", "Paused", kTopMid, {0, -100}, {700, 100}, 84, Ink);
    eng::Text* pauseDay =
        UiKit::MakeText(pauseCard->gameObject(), "Day", "DAY 1", kTopMid, {0, -190}, {700, 70}, 48, Cocoa);
    UiKit::MakeText(pauseCard->gameObject(), "Hint", "Retrying leaves this day's\ncoins behind.", kTopMid,
                    {0, -292}, {680, 116}, UiKit::kMinText, Cocoa);
    eng::Button* resume = UiKit::MakeButton(pauseCard->gameObject(), "ResumeButton", "Resume", kBottomMid,
                                            {0, 250}, {480, 130}, Green, 58);
    eng::Button* retry = UiKit::MakeButton(pauseCard->gameObject(), "RetryButton", "Retry", kBottomMid,
                                           {0, 100}, {480, 110}, Coral, 52);
    SettingsUi::AddBackTarget(resume, 1);
    eng::Button* gear =
        SettingsUi::MakeGearButton(pauseCard->gameObject(), "SettingsButton", {1, 1}, {-80, -80}, 100);

    // Win panel, over a clear shield that takes every tap once the day is won.
    eng::GameObject* shieldObj = UiKit::MakeFill(screen, "WinShield");
    // Must start without blocking: the shield is made after the pause button and covers the whole
    // screen, so it would take the taps meant for play.
    auto* winShield = shieldObj->AddComponentWith<eng::Panel>([](eng::Panel& p) { p.blocksInput = false; });
    shieldObj->AddComponentWith<eng::Image>([](eng::Image& i) { i.color = eng::Color(0, 0, 0, 0); });
    eng::Panel* win = UiKit::MakeModal(screen, "WinContainer");
    auto* winAnim = win->gameObject()->AddComponent<eng::PanelAnimator>();
    winAnim->introTime = 0.45f;
    eng::GameObject* card =
        UiKit::MakeCard(win->gameObject(), "Card", kMid, {0, 40}, {940, 1260})->gameObject();
    AddGlint(card);
    eng::Image* ribbon = UiKit::MakeCard(card, "Ribbon", kTopMid, {0, 10}, {660, 150}, Coral, 75.0f);
    ribbon->raycastTarget = false;
    eng::Text* winDay =
        Outlined(UiKit::MakeText(ribbon->gameObject(), "Day", "DAY 1", kMid, {0, 4}, {640, 140}, 84, White));
    UiKit::MakeText(card, "Subtitle", "Every guest went home happy!", kTopMid, {0, -150}, {860, 62}, 46,
                    Cocoa);
    UiKit::MakeIcon(card, "Coin", kCoin, kTopMid, {-110, -270}, 110);
    eng::Text* coins = UiKit::MakeText(card, "FinishCountMoneyText", "0", kTopMid, {150, -270}, {360, 130},
                                       104, Ink, eng::Text::Left);

    // Dispenser bar: everything below hides when nothing is left to unlock.
    eng::Image* barFill =
        UiKit::MakeBar(card, "BackGroundBarDopButton", kTopMid, {-50, -480}, {640, 74}, Green);
    barFill->gameObject()->name = "BarDopButton";
    // MakeBar returns the fill, so the background is reached as its parent. Caption, number and
    // icons hang from the background and therefore disappear together with it.
    eng::GameObject* barBack = barFill->gameObject()->Parent();
    UiKit::MakeText(barBack, "Caption", "Next ingredient", kTopMid, {50, 56}, {640, 58}, UiKit::kMinText,
                    Cocoa);
    // Number and percent sign are separate texts that meet at one point: the right-aligned box
    // ends at -40 + 60 = 20 and the left-aligned one starts at 45 - 25 = 20. The sign thus stays
    // put however many digits the number has, and the controller sets the number alone.
    eng::Text* barText = Outlined(
        UiKit::MakeText(barBack, "TextBar", "0", kMid, {-40, 2}, {120, 70}, 48, White, eng::Text::Right));
    Outlined(UiKit::MakeText(barBack, "Percent", "%", kMid, {45, 2}, {50, 70}, 48, White, eng::Text::Left));
    eng::Image* iconBack =
        UiKit::MakeImage(barBack, "NextBack", {1, 0.5f}, {70, 0}, {140, 140}, Cream, "ui:circle");
    iconBack->raycastTarget = false;
    iconBack->shadow = true;
    UiKit::MakeIcon(iconBack->gameObject(), "Gift", kGift, kMid, {0, 0}, 90);
    // Made after the gift and larger, 110 against 90, so a dispenser icon set here lies over it.
    eng::Image* finishIcon = UiKit::MakeIcon(iconBack->gameObject(), "FinishIcon", "", kMid, {0, 0}, 110);

    eng::Slider* slider = MakeMultiplierSlider(card, {0, -720}, {800, 96});
    eng::Button* claim =
        UiKit::MakeButton(card, "RewardButtonClaim", "Claim", kBottomMid, {0, 330}, {560, 160}, Green, 70);
    eng::GameObject* freeText = UiKit::MakeRect(claim->gameObject(), "FreeText", kMid, {0, 0}, {560, 160});
    UiKit::MakeIcon(freeText, "Gift", kGift, kMid, {-120, 4}, 96);
    Outlined(UiKit::MakeText(freeText, "Label", "FREE", kMid, {50, 4}, {300, 150}, 76, White));
    // Same size as the Claim button and its child, so it moves with it; hidden until the free
    // variant is wanted.
    freeText->SetActive(false);
    eng::Button* noThanks = UiKit::MakeButton(card, "NoThanksButton", "No, thanks", kBottomMid, {0, 140},
                                              {400, 100}, eng::Hex(0xC9B49C), 44);

    // New-dispenser panel, over the win panel until "got it".
    eng::Panel* get = UiKit::MakeModal(screen, "ContainerGetInstrument");
    auto* getAnim = get->gameObject()->AddComponent<eng::PanelAnimator>();
    // The breathing eats into the card's margin: at 0.98 of its size the 960-wide card is 940.8,
    // barely more than the win card's 940. A larger loop needs a wider card.
    getAnim->loopAmount = 0.02f;
    // Made before the card so that the rays lie behind it.
    const UiKit::SunRays sunRays =
        UiKit::MakeSunRays(get->gameObject(), {0, 200}, 900.0f, eng::Hex(0xFFD966, 0.8f));
    eng::GameObject* sunObj = sunRays.sun;
    eng::ParticleEffect* rays = sunRays.rays;
    // Larger than the win card it opens over, its ribbon included and while it breathes, so none of
    // that card shows around it.
    eng::Image* getCard = UiKit::MakeCard(get->gameObject(), "Card", kMid, {0, 80}, {960, 1420});
    UiKit::MakeText(getCard->gameObject(), "Title", "New ingredient!", kTopMid, {0, -190}, {860, 110}, 84,
                    Ink);
    // The ingredient fills the tall card's middle, the hint close under it, so no gap gapes above the button.
    eng::Image* glow =
        UiKit::MakeImage(getCard->gameObject(), "Glow", kTopMid, {0, -620}, {500, 500}, Butter, "ui:circle");
    glow->raycastTarget = false;
    eng::Image* instrumentIcon = UiKit::MakeIcon(glow->gameObject(), "Icon", "", kMid, {0, 0}, 340);
    UiKit::MakeText(getCard->gameObject(), "Hint", "A new dispenser joins your kitchen.", kTopMid, {0, -960},
                    {860, 70}, 52, Cocoa);
    eng::Button* gotIt = UiKit::MakeButton(getCard->gameObject(), "GotItButton", "Got it!", kBottomMid,
                                           {0, 170}, {520, 150}, Green, 66);
    SettingsUi::AddBackTarget(gotIt, 5);
    AddGlint(getCard->gameObject());

    // The fade covers everything and lets touches through.
    eng::GameObject* fadeRoot = MakeRoot(scene, "FadeCanvas", 90);
    eng::Image* fade = UiKit::MakeImage(fadeRoot, "Fade", kMid, {0, 0}, {1080, 1920}, eng::Hex(0xF3B27A));
    // At sort order 90 this image is in front of everything, so as a raycast target it would block
    // the whole game even while fully clear.
    fade->raycastTarget = false;
    // Replaces the fixed 1080 x 1920 so that the fade fills its canvas at other proportions too.
    fade->gameObject()->GetComponent<eng::RectTransform>()->Stretch();

    // Comes after all the widgets because it takes their pointers. A widget that is renamed or
    // rebuilt above has to be matched here by field.
    auto* ui = screen->AddComponentWith<UiController>([&](UiController& u) {
        u.ProssentProgress = content.Kitchen.ProssentProgress;
        u.WinContainer = win;
        u.WinShield = winShield;
        u.ContainerGetInstrument = get;
        u.GridDownContainer = gridDown;
        u.StartContainer = start;
        u.RewardButtonClaim = claim;
        u.NoThanksButton = noThanks;
        u.GotItButton = gotIt;
        u.Fade = fade;
        u.BarDopButton = barFill;
        u.BackGroundBarDopButton = barBack->GetComponent<eng::Image>();
        u.FinishIcon = finishIcon;
        // The four labels showing the day, one per place; a further day label has to join this
        // list to be kept in step.
        u.DayText = {startDay, hudDay, winDay, pauseDay};
        u.TextBar = barText;
        u.SliderFinish = slider;
        u.FinishCountMoneyText = coins;
        u.FreeText = freeText;
        u.FreeSprite = eng::Sprite{"ui:pill"};
        u.InstrumentIcon = instrumentIcon;
        u.PauseButton = pause;
        u.PausePanel = pausePanel;
    });
    // The sun's own input layer: the got-it button must never depend on it.
    auto* sunLayer = sunObj->AddComponent<eng::Panel>();
    auto* sun = sunObj->AddComponentWith<Sun>([&](Sun& s) {
        s.EffectSun = rays;
        s.Ray = sunLayer;
    });
    ui->EffectSun = sun;

    SettingsUi::BuildSettingsPanel(scene, gear);
    // With nothing open, back pauses the day, as the pause button would.
    eng::Ref<eng::Button> pauseButton = pause;
    // Goes through Click, so the back key runs the same listener as a tap. If the button is gone
    // or can't be reached, for instance under an open panel, the press is answered with a refusal
    // instead.
    SettingsUi::BuildBackKey(scene, [pauseButton] {
        if (eng::Button* p = pauseButton.Get(); p && BackKeyController::Reachable(p))
            p->Click();
        else
            RefusalFeedback::Show(nullptr, "");
    });

    eng::Ref<eng::Panel> pauseRef = pausePanel;
    eng::Ref<eng::PanelAnimator> pauseAnimRef = pauseAnim;
    // The animator sits on the panel's own object, so the one check stands for both. With no grill
    // in the scene, pausing just skips the hold.
    pause->AddListener([pauseRef, pauseAnimRef] {
        if (!pauseRef) return;
        pauseRef->blocksInput = true;
        pauseAnimRef->PlayIntro();
        // Paused means paused: what lies on the grill waits for the player.
        if (GrillCell* grill = GrillCell::Instance()) grill->Hold(true);
    });
    // The mirror of pausing: input is let through before the outro plays, so the closing panel
    // doesn't hold up the player's next tap.
    resume->AddListener([pauseRef, pauseAnimRef] {
        if (!pauseRef) return;
        pauseRef->blocksInput = false;
        pauseAnimRef->PlayOutro();
        if (GrillCell* grill = GrillCell::Instance()) grill->Hold(false);
    });
    eng::Ref<UiController> uiRef = ui;
    // Lets go of the input before handing over to the controller, which does the actual retry.
    // Each Ref is checked on its own, as the panel and the controller live on different objects.
    retry->AddListener([uiRef, pauseRef] {
        if (pauseRef) pauseRef->blocksInput = false;
        if (uiRef) uiRef->RetryLevelClick();
    });
}
