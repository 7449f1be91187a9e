#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/Sprite.h"
#include "engine/input/Text.h"
#include "engine/input/Text3D.h"
#include "engine/object/GameObject.h"

class Sun;

// The tips jar: every fully served customer adds 15 %; a full jar pays
// "CurrentLevelMax" x 10 + 100 coins or can be thrown away. A full jar stays
// collectable through the level after the one in which it filled.
class MoneyBonusScripts : public Singleton<MoneyBonusScripts> {
  public:
    eng::Ref<eng::Panel> CurrentContainer;  // carries a PanelAnimator
    eng::Ref<eng::Image> Bar;
    eng::Ref<eng::Text> CountProssentText;
    eng::Ref<eng::Button> OpenMoneyButton;
    eng::Ref<eng::Button> LooseButton;
    eng::Ref<eng::Text> CountMoneyText;
    // 0 not full, 1 full, 2 full while the tips tutorial runs.
    std::vector<eng::Sprite> ButtonSprites;
    eng::Ref<eng::ParticleEffect> EffectTips;
    eng::Ref<eng::ParticleEffect> EffectGold;
    eng::Ref<eng::Text3D> TextTipsProssent;
    eng::Ref<Sun> ActiveSun;
    eng::Ref<eng::GameObject> StartPosMoney;
    eng::Ref<eng::GameObject> Bank;  // its Animator's integer "Active" is 1 while full
    eng::Ref<eng::GameObject> Blinks;
    int CountMoney = 0;
    float CountProssent = 0.0f;
    int Active = 0;

    static constexpr float kGainPerCustomer = 0.15f;
    static constexpr int kTipsTutorial = 4;
    // The tutorial that points at the jar; opening the panel ends it.
    static constexpr int kOpenJarTutorial = 5;
    static constexpr const char* kNotFullHint = "Not full yet";

    void OnSetup() override;

    void CheckBonusMoney(float setCount);
    void SaveTips();
    void SaveActive();
    void OpenContainer();
    void CloseContainer();
    void ClickGetMoney();

    bool IsFull() const { return CountProssent >= 1.0f; }
    // The fill as shown: whole percent.
    int Percent() const;

  private:
    void SetActiveStored(int value);
};
