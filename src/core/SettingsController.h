#pragma once
#include "core/Singleton.h"
#include "core/StoredKeys.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/Text.h"

// The settings panel of the hub and the kitchen: sound effects and music,
// each with an on/off switch and a volume in steps. Every change is stored
// and heard at once; the stored choice is applied again at every start.
class SettingsController : public Singleton<SettingsController> {
  public:
    eng::Ref<eng::Panel> Container;
    eng::Ref<eng::PanelAnimator> Anim;
    eng::Ref<eng::Button> OpenButton;
    eng::Ref<eng::Button> CloseButton;
    eng::Ref<eng::Button> SoundButton;
    eng::Ref<eng::Text> SoundText;
    eng::Ref<eng::Button> SoundDown;
    eng::Ref<eng::Button> SoundUp;
    eng::Ref<eng::Image> SoundBar;
    eng::Ref<eng::Button> MusicButton;
    eng::Ref<eng::Text> MusicText;
    eng::Ref<eng::Button> MusicDown;
    eng::Ref<eng::Button> MusicUp;
    eng::Ref<eng::Image> MusicBar;

    static constexpr float kVolumeStep = 0.1f;

    void OnSetup() override;

    void Open();
    void Close();
    bool IsOpen() const;
    void ToggleSound();
    void ToggleMusic();
    void StepSoundVolume(int steps);
    void StepMusicVolume(int steps);

    // Stored choice -> the sound backend (start-up and every change).
    static void ApplyStored();

  private:
    void Refresh();
    void Toggle(const IntKey& key);
    void StepVolume(const FloatKey& key, int steps, eng::Button* down, eng::Button* up);
};
