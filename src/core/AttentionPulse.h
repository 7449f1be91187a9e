#pragma once
#include "engine/input/Button.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// Draws the eye to a button that has something to give: while `Watch` can be
// pressed, its object bounces gently and `Glow` shows and breathes behind it.
class AttentionPulse : public eng::Component {
  public:
    eng::Ref<eng::Button> Watch;
    eng::Ref<eng::GameObject> Glow;
    float Period = 0.9f;
    float Amount = 0.08f;

    void OnFrame() override;
    void OnDisable() override;
    bool Pulsing() const { return pulsing_; }

  private:
    bool pulsing_ = false;
    float t_ = 0.0f;
};
