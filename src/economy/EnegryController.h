#pragma once
#include <string>

#include "core/Singleton.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/input/Text.h"
#include "engine/object/GameObject.h"
#include "engine/storage/TimeSpan.h"

// Energy: one point per dispensed cell, at most 100, one point back every
// 15 s while a scene with this controller runs, plus a catch-up for the time
// away. The energy panel offers a free +25 and a full refill for 20 diamonds.
class EnegryController : public Singleton<EnegryController> {
  public:
    eng::Ref<eng::Text> EnergyText;
    eng::Ref<eng::Text> TimerText;
    float MaxMinutes = 1.0f;
    eng::Ref<eng::GameObject> TimerObject;
    eng::Ref<eng::Panel> BigContainer;
    eng::Ref<eng::Button> RewardButton;
    eng::Ref<eng::Button> DiamondButton;
    eng::Ref<eng::GameObject> PosTarget;
    eng::Ref<eng::PanelAnimator> UiAnim;
    float Seconds = 15.0f;
    int CurrentEnergy = 100;
    eng::TimeSpan ts;

    static constexpr int kMax = 100;
    static constexpr float kSecondsPerPoint = 15.0f;
    static constexpr int kFreeRefill = 25;
    static constexpr int kDiamondRefillCost = 20;
    static constexpr const char* kFullHint = "Energy full";
    static constexpr const char* kNoDiamondsHint = "Not enough diamonds";

    void OnSetup() override;
    void OnFrame() override;

    // Spends `value` points (while any are left) and stores the result.
    void SetEnergy(int value);
    eng::GameObject* GetPosTarget() const { return PosTarget.Get(); }
    void SetEnergyInText(int energy);
    void CheckOffline();
    void ActiveContainer();
    void ExitEnegryContainer();
    void ClickRewardButton();
    void ClickDiamondButton();

    // "0:SS" for the countdown: seconds rounded, at least two digits.
    static std::string CountdownText(float seconds);
};
