#pragma once
#include <vector>

#include "core/HubHooks.h"
#include "core/Singleton.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/object/GameObject.h"
#include "hub/BubbleButton.h"

// Adds up the restaurant's bought levels: the progress that fills the star
// bar, shows the stars, feeds the rating board and sets the offline income.
// Keeps at most one upgrade bubble open.
class StartMenuButtonController : public Singleton<StartMenuButtonController>, public IRestaurant {
  public:
    std::vector<eng::Ref<BubbleButton>> AllBubble;
    eng::Ref<eng::Image> UpBar;
    eng::Ref<eng::Button> ButtonCloseAllBubble;
    std::vector<eng::Ref<eng::GameObject>> Stars;
    std::vector<eng::Ref<eng::ParticleEffect>> EffectOpenStars;
    float CurrentFillAmount = 0.0f;
    eng::Ref<BubbleButton> CurrentOpenButton;
    int MaxCountCost = 0;
    int CurrentCountCost = 0;

    static constexpr float kBarStep = 0.2f;
    static constexpr float kFirstCheck = 0.1f;

    float GetCurrentFillAmount() const { return CurrentFillAmount; }
    BubbleButton* GetCurrentOpenButton() const { return CurrentOpenButton.Get(); }
    void SetOpenButton(BubbleButton* b) { CurrentOpenButton = b; }

    void OnEnable() override;
    void OnSetup() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CheckStars() override;
    void CheckMoneyAllButton() override;
    void ActiveEffectStars();
    // Closes the open bubble, if any (a phone's back); true when one was open.
    bool CloseOpenBubble();

    // Star count for a progress (the rating board's table).
    static int StarsFor(float fill);

  private:
    void CloseBubble();
    void OpenStar();
    eng::Routine TimerCheck();
    int seenMoney_ = 0;
};
