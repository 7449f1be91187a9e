#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/Sun.h"
#include "economy/LevelPurse.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/Slider.h"
#include "engine/input/Sprite.h"
#include "engine/input/Text.h"
#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"
#include "kitchen/KitchenHooks.h"

// The kitchen's screen around the cooking: the level's start, the coins
// collected, and the win sequence (dispenser bar, multiplier slider, payment,
// return to the hub).
class UiController : public Singleton<UiController>, public IKitchenScreen {
  public:
    std::vector<float> ProssentProgress;
    eng::Ref<eng::Panel> WinContainer;            // carries a PanelAnimator
    eng::Ref<eng::Panel> ContainerGetInstrument;  // carries a PanelAnimator
    eng::Ref<eng::Panel> GridDownContainer;
    eng::Ref<eng::Panel> StartContainer;
    eng::Ref<eng::Button> RewardButtonClaim;  // with an image and a child text
    eng::Ref<eng::Button> NoThanksButton;
    eng::Ref<eng::Button> GotItButton;
    eng::Ref<eng::Image> Fade;
    eng::Ref<eng::Image> BarDopButton;  // filled
    eng::Ref<eng::Image> BackGroundBarDopButton;
    eng::Ref<eng::Image> FinishIcon;
    std::vector<eng::Ref<eng::Text>> DayText;
    eng::Ref<eng::Text> TextBar;
    eng::Ref<eng::Slider> SliderFinish;
    eng::Ref<eng::Text> FinishCountMoneyText;
    eng::Ref<Sun> EffectSun;
    eng::Ref<eng::GameObject> FreeText;
    eng::Sprite FreeSprite;
    LevelPurse Purse;  // the coins this level has collected
    eng::Sequence SliderSequens;
    int XMnogetel = 2;

    // The new dispenser's picture on the panel that presents it.
    eng::Ref<eng::Image> InstrumentIcon;
    // The pause control and its panel: they close for good when the win panel
    // opens, so no retry can come between the payment and the day's record.
    eng::Ref<eng::Button> PauseButton;
    eng::Ref<eng::Panel> PausePanel;
    // Under the win panel: once the day is won it keeps taps from the screen beneath.
    eng::Ref<eng::Panel> WinShield;

    void OnSetup() override;
    void OnInstance() override { KitchenHooks::Screen.Set(this); }
    void OnFrame() override;

    void SetMoneyFinish(int value) override;
    void OpenWinContainer() override;
    void OpenDopSprite(const eng::Sprite& sprite) override;
    void OnDestroy() override { KitchenHooks::Screen.Clear(this); }
    void NextLevelClick();
    void RetryLevelClick();

    // The multiplier under the slider value v.
    static int MultiplierAt(float v);
    // Whole percent of a bar value, as shown.
    static int PercentOf(float v);
    // A float amount in the default number form (whole numbers without decimals).
    static std::string NumberText(float v);

    bool WinOpened() const { return winOpened_; }
    // The level's coins are paid and the day recorded; the scene is on its way out.
    bool Paid() const { return paid_; }

  private:
    void ClickTapToPlay();
    void GetItClick();
    void ClickNoThanksButton();
    void ShowReward(int multiplier);
    eng::Routine TimerNextLevel(float t);
    void NextLevel();
    void RecordLevel();
    void LeaveForHub();
    void ClosePause();
    void MoveSliderFinish();
    void BarStep(float p);

    bool winOpened_ = false;
    bool lowerFadingIn_ = false;  // the lower panel is fading in and takes no touches yet
    bool paid_ = false;
    bool leaving_ = false;
};
