/*
 * Builds the settings overlay, the quit question and the back key from UiKit widgets, then hands
 * the widget pointers to the components or listeners that run them. Each overlay gets a canvas of
 * its own at a shared sort order. The gear has to exist before BuildSettingsPanel, which stores it
 * as the button that opens the panel. For the quit question, the panel's blocksInput is the open
 * flag: OpenQuitPanel sets it and the Stay button clears it.
 */
#include "scenes/SettingsUi.h"

#include "core/BackKeyController.h"
#include "core/BackTarget.h"
#include "core/GameSfx.h"
#include "core/SettingsController.h"
#include "engine/Engine.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/audio/Audio.h"
#include "scenes/UiKit.h"

namespace SettingsUi {

namespace {
using UiKit::Palette::Cocoa;
using UiKit::Palette::Coral;
using UiKit::Palette::Green;
using UiKit::Palette::Ink;
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kTopMid{0.5f, 1.0f};
constexpr int kOverlaySortOrder = 80;  // above the scene's UI, below the scene fade

// Carries one row's widgets from MakeRow to the SettingsController fields; the pointers own
// nothing.
struct Row {
    eng::Button* toggle;
    eng::Text* toggleText;
    eng::Button* down;
    eng::Button* up;
    eng::Image* bar;
};

// One setting: its name, an ON/OFF switch, and the volume with - and + steps.
Row MakeRow(eng::GameObject* card, const std::string& name, const std::string& label, const std::string& icon,
            float y) {
    // y counts from the card's top edge. The callers use -320 and -590, 270 apart, which leaves 30
    // between rows that are 240 high.
    eng::GameObject* row = UiKit::MakeRect(card, name, kTopMid, {0, y}, {760, 240});
    UiKit::MakeIcon(row, "Icon", icon, {0.0f, 1.0f}, {60, -50}, 76);
    UiKit::MakeText(row, "Name", label, {0.0f, 1.0f}, {330, -50}, {420, 80}, 54, Ink, eng::Text::Left);
    Row r{};
    // The button's own label stays empty because the ON/OFF text is a separate child, outlined
    // here and passed to the controller.
    r.toggle = UiKit::MakeButton(row, name + "Switch", "", {1.0f, 1.0f}, {-110, -50}, {200, 96}, Green, 48);
    r.toggleText = UiKit::MakeText(r.toggle->gameObject(), "Label", "ON", kMid, {0, 3}, {200, 96}, 48,
                                   UiKit::Palette::White);
    r.toggleText->outline = true;
    r.toggleText->outlineColor = eng::Color(0, 0, 0, 0.25f);
    r.down = UiKit::MakeButton(row, name + "Down", "-", {0.0f, 0.0f}, {70, 60}, {104, 104}, Cocoa, 62);
    r.up = UiKit::MakeButton(row, name + "Up", "+", {1.0f, 0.0f}, {-70, 60}, {104, 104}, Cocoa, 62);
    // Taking positions as centres, the bar and each step button are 310 apart; half widths of 240
    // and 52 leave a gap of 18.
    r.bar = UiKit::MakeBar(row, name + "Volume", {0.5f, 0.0f}, {0, 60}, {480, 56}, UiKit::Palette::Butter);
    return r;
}

eng::GameObject* OverlayCanvas(const std::string& name) {
    return UiKit::MakeCanvas(nullptr, name, kOverlaySortOrder);
}
}  // namespace

eng::Button* MakeGearButton(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                            float size) {
    eng::Button* gear = UiKit::MakeButton(parent, name, "", anchor, pos, {size, size}, Cocoa);
    // U+2699 followed by U+FE0F asks for the gear's colour emoji form; the icon takes 62% of the
    // button.
    UiKit::MakeIcon(gear->gameObject(), "Gear", UiKit::Emoji(0x2699) + "-FE0F", kMid, {0, 0}, size * 0.62f);
    return gear;
}

void BuildSettingsPanel(eng::Scene& scene, eng::Button* gear) {
    (void)scene;
    eng::GameObject* canvas = OverlayCanvas("SettingsCanvas");
    eng::Panel* panel = UiKit::MakeModal(canvas, "SettingsPanel");
    auto* anim = panel->gameObject()->AddComponent<eng::PanelAnimator>();
    eng::Image* card = UiKit::MakeCard(panel->gameObject(), "Card", kMid, {0, 40}, {860, 1000});
    UiKit::MakeText(card->gameObject(), "Title", "Settings", kTopMid, {0, -90}, {700, 100}, 80, Ink);
    const Row sound = MakeRow(card->gameObject(), "Sound", "Sound effects", UiKit::Emoji(0x1F50A), -320);
    const Row music = MakeRow(card->gameObject(), "Music", "Music", UiKit::Emoji(0x1F3B5), -590);
    eng::Button* close = UiKit::MakeButton(card->gameObject(), "SettingsCloseButton", "Close", {0.5f, 0.0f},
                                           {0, 110}, {420, 130}, Coral, 56);
    AddBackTarget(close, 10);
    // The setup lambda captures locals by reference, so it must run before this function returns.
    panel->gameObject()->AddComponentWith<SettingsController>([&](SettingsController& s) {
        s.Container = panel;
        s.Anim = anim;
        s.OpenButton = gear;
        s.CloseButton = close;
        s.SoundButton = sound.toggle;
        s.SoundText = sound.toggleText;
        s.SoundDown = sound.down;
        s.SoundUp = sound.up;
        s.SoundBar = sound.bar;
        s.MusicButton = music.toggle;
        s.MusicText = music.toggleText;
        s.MusicDown = music.down;
        s.MusicUp = music.up;
        s.MusicBar = music.bar;
    });
}

eng::Panel* BuildQuitPanel(eng::Scene& scene) {
    (void)scene;
    eng::GameObject* canvas = OverlayCanvas("QuitCanvas");
    eng::Panel* panel = UiKit::MakeModal(canvas, "QuitPanel");
    auto* anim = panel->gameObject()->AddComponent<eng::PanelAnimator>();
    eng::Image* card = UiKit::MakeCard(panel->gameObject(), "Card", kMid, {0, 40}, {800, 470});
    UiKit::MakeText(card->gameObject(), "Title", "Leave the bistro?", kTopMid, {0, -100}, {740, 100}, 70,
                    Ink);
    UiKit::MakeText(card->gameObject(), "Hint", "Your progress is saved.", kTopMid, {0, -190}, {740, 70}, 44,
                    Cocoa);
    eng::Button* stay = UiKit::MakeButton(card->gameObject(), "StayButton", "Stay", {0.5f, 0.0f}, {-190, 120},
                                          {320, 130}, Green, 56);
    eng::Button* quit = UiKit::MakeButton(card->gameObject(), "QuitButton", "Quit", {0.5f, 0.0f}, {190, 120},
                                          {320, 130}, Coral, 56);
    // Back while the question is open presses Stay, so it dismisses the question and doesn't quit.
    AddBackTarget(stay, 20);
    // The listener outlives this call, so it holds Refs and tests the panel first; the animator
    // sits on the same object.
    eng::Ref<eng::Panel> ref = panel;
    eng::Ref<eng::PanelAnimator> animRef = anim;
    stay->AddListener([ref, animRef] {
        if (!ref) return;
        GameSfx::Play(GameSfx::Tap);
        // Cleared before the outro starts, so OpenQuitPanel accepts a new request even while the
        // panel is still animating away.
        ref->blocksInput = false;
        animRef->PlayOutro();
    });
    // Like closing the window: the quit notification saves, then the loop ends.
    quit->AddListener([] {
        eng::Engine& e = eng::CurrentEngine();
        e.SendQuit();
        e.RequestQuit();
    });
    return panel;
}

void OpenQuitPanel(eng::Panel* panel) {
    // An open panel ignores further requests, so the whoosh and intro don't restart on top of
    // themselves.
    if (!panel || panel->blocksInput) return;
    GameSfx::Play(GameSfx::Whoosh);
    panel->blocksInput = true;
    if (auto* a = panel->gameObject()->GetComponent<eng::PanelAnimator>()) a->PlayIntro();
}

void AddBackTarget(eng::Button* button, int priority, std::function<bool()> allowed) {
    if (!button) return;
    button->gameObject()->AddComponentWith<BackTarget>([&](BackTarget& t) {
        t.priority = priority;
        // Taken by value and moved on; it is an empty function by default, as for Close and Stay.
        t.allowed = std::move(allowed);
    });
}

void BuildBackKey(eng::Scene& scene, std::function<void()> fallback) {
    scene.CreateObject("BackKey")->AddComponentWith<BackKeyController>(
        [&](BackKeyController& b) { b.fallback = std::move(fallback); });
}

}  // namespace SettingsUi
