/*
 * Connects the settings panel's buttons to the stored sound keys and the audio backend. OnSetup
 * binds the buttons; a change then runs through Toggle or StepVolume, which write the key, push
 * the stored values to the audio with ApplyStored and redraw with Refresh. The keys hold the
 * choices, so sound and display are both read back from them and need no copy here. The panel's
 * blocksInput flag doubles as the open state.
 */
#include "core/SettingsController.h"

#include <cmath>

#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "engine/audio/Audio.h"
#include "engine/tween/Tw.h"

namespace {
const eng::Color kOn = eng::Hex(0x5CC76B);
const eng::Color kOff = eng::Hex(0xC9B8A6);

// Volumes move in whole steps, so ten taps always reach the end exactly.
float Stepped(float v, int steps) {
    // Rounding first puts an off-step value back on the grid: 0.84 with one step up gives 8 + 1 =
    // 9, so 0.9. The result may fall outside 0 to 1; the key's Set clamps it.
    const float n = std::round(v / SettingsController::kVolumeStep) + float(steps);
    return n * SettingsController::kVolumeStep;
}

void Bind(const eng::Ref<eng::Button>& b, std::function<void()> fn) {
    if (eng::Button* button = b.Get()) button->AddListener(std::move(fn));
}

void ShowSwitch(eng::Button* b, eng::Text* t, bool on) {
    if (t) t->text = on ? "ON" : "OFF";
    if (b)
        if (eng::Image* i = b->Graphic()) i->color = on ? kOn : kOff;
}
}  // namespace

// Static, so it works without a panel in the scene. SetAudioLevels takes the whole set, so a
// change to one key still sends all four.
void SettingsController::ApplyStored() {
    eng::AudioLevels l;
    l.sound = Keys::Sound.Get() != 0;
    l.music = Keys::Music.Get() != 0;
    l.soundVolume = Keys::SoundVolume.Get();
    l.musicVolume = Keys::MusicVolume.Get();
    eng::SetAudioLevels(l);
}

void SettingsController::OnSetup() {
    // The stored levels were applied at start-up and on every change since; nothing to re-read here.
    eng::Ref<SettingsController> self(this);
    // The listeners keep a Ref instead of a bare this and look it up on each tap, so a tap does
    // nothing once the Ref comes back null.
    auto call = [self](void (SettingsController::*fn)()) {
        return [self, fn] {
            if (SettingsController* s = self.Get()) (s->*fn)();
        };
    };
    auto step = [self](void (SettingsController::*fn)(int), int n) {
        return [self, fn, n] {
            if (SettingsController* s = self.Get()) (s->*fn)(n);
        };
    };
    Bind(OpenButton, call(&SettingsController::Open));
    Bind(CloseButton, call(&SettingsController::Close));
    Bind(SoundButton, call(&SettingsController::ToggleSound));
    Bind(MusicButton, call(&SettingsController::ToggleMusic));
    Bind(SoundDown, step(&SettingsController::StepSoundVolume, -1));
    Bind(SoundUp, step(&SettingsController::StepSoundVolume, 1));
    Bind(MusicDown, step(&SettingsController::StepMusicVolume, -1));
    Bind(MusicUp, step(&SettingsController::StepMusicVolume, 1));
    Refresh();
}

bool SettingsController::IsOpen() const {
    const eng::Panel* p = Container.Get();
    return p && p->blocksInput;
}

void SettingsController::Open() {
    eng::Panel* p = Container.Get();
    if (!p || p->blocksInput) return;
    Refresh();
    GameSfx::Play(GameSfx::Whoosh);
    // Set before the animation starts: a second Open during the intro returns early instead of
    // replaying it.
    p->blocksInput = true;
    if (eng::PanelAnimator* a = Anim.Get())
        a->PlayIntro();
    else
        eng::tw::Fade(p, 1.0f, 0.25f);
}

void SettingsController::Close() {
    eng::Panel* p = Container.Get();
    if (!p || !p->blocksInput) return;
    GameSfx::Play(GameSfx::Tap);
    // IsOpen turns false here, while the outro is still running, so the panel can be opened again
    // before it has faded.
    p->blocksInput = false;
    if (eng::PanelAnimator* a = Anim.Get())
        a->PlayOutro();
    else
        eng::tw::Fade(p, 0.0f, 0.2f);
}

void SettingsController::Toggle(const IntKey& key) {
    key.Set(key.Get() != 0 ? 0 : 1);
    ApplyStored();
    Refresh();
    // Heard only when sound was just switched on: the click confirms it.
    GameSfx::Play(GameSfx::Tap);
}

void SettingsController::StepVolume(const FloatKey& key, int steps, eng::Button* down, eng::Button* up) {
    const float before = key.Get();
    key.Set(Stepped(before, steps));
    // Compares what the key reads back after clamping: at 1.0 a step up asks for 1.1, is stored as
    // 1.0 and equals before, so audio and bars need no update.
    if (key.Get() == before) {
        // Already at the end: the button says so.
        eng::Button* b = steps < 0 ? down : up;
        RefusalFeedback::Show(b ? b->gameObject() : nullptr, "");
        return;
    }
    ApplyStored();
    Refresh();
    GameSfx::Play(GameSfx::Tap);
}

void SettingsController::ToggleSound() {
    Toggle(Keys::Sound);
}
void SettingsController::ToggleMusic() {
    Toggle(Keys::Music);
}
void SettingsController::StepSoundVolume(int steps) {
    StepVolume(Keys::SoundVolume, steps, SoundDown.Get(), SoundUp.Get());
}
void SettingsController::StepMusicVolume(int steps) {
    StepVolume(Keys::MusicVolume, steps, MusicDown.Get(), MusicUp.Get());
}

void SettingsController::Refresh() {
    ShowSwitch(SoundButton.Get(), SoundText.Get(), Keys::Sound.Get() != 0);
    ShowSwitch(MusicButton.Get(), MusicText.Get(), Keys::Music.Get() != 0);
    // The volume keys are clamped to 0 to 1, so they serve as fill fractions unscaled.
    if (eng::Image* b = SoundBar.Get()) b->fillAmount = Keys::SoundVolume.Get();
    if (eng::Image* b = MusicBar.Get()) b->fillAmount = Keys::MusicVolume.Get();
}
