#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/input/Sprite.h"
#include "engine/input/Text.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// The upgrade bubble of one restaurant piece: an arrow opens it, a tap on the
// bubble buys the next level, and the piece shows the look of its level.
class BubbleButton : public eng::Component {
  public:
    std::string SaveName;
    eng::Ref<eng::Text> NameText;
    eng::Ref<eng::Text> CostText;
    std::vector<int> Costs;
    std::vector<eng::Ref<eng::GameObject>> ActiveObjects;
    eng::Ref<eng::Button> ArroyButton;     // its object carries a Panel and an Image
    std::array<eng::Sprite, 2> IconArroy;  // [0] affordable, [1] not
    eng::Ref<eng::ParticleEffect> EffectSmokeUp;
    eng::Ref<eng::Panel> _CanvasGroup;
    eng::Ref<eng::Button> CurrentButton;
    int CurrentLevel = 0;

    static constexpr float kFade = 0.3f;

    int GetLevel() const { return CurrentLevel; }
    int GetCountCost() const { return int(Costs.size()); }
    bool IsOpen() const { return open_; }

    void OnCreate() override;
    void OnSetup() override;

    void Buy();
    void OpenBubble();
    void CloseBubble();
    void FastClose();
    void CheckCountMoney();

  private:
    void ActiveObject();
    void Close(float arrowFade);
    void Refuse();
    eng::Panel* ArrowPanel() const;
    bool open_ = false;
};
