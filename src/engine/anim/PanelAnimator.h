#pragma once
#include <functional>

#include "engine/object/Component.h"

namespace eng {

// Intro (pop in), loop (gentle breathing) and outro (shrink out) for a UI
// panel; drives the Panel's alpha and the object's scale.
class PanelAnimator : public Component {
  public:
    enum class Phase { Idle, Intro, Loop, Outro };
    float introTime = 0.35f;
    float outroTime = 0.25f;
    float loopPeriod = 1.6f;
    float loopAmount = 0.03f;
    bool fadeAlpha = true;  // outro ends at alpha 0, intro starts from 0

    void PlayIntro(std::function<void()> done = {});
    void PlayLoop();
    void PlayOutro(std::function<void()> done = {});
    Phase CurrentPhase() const { return phase_; }

    void OnFrame() override;

  private:
    void Apply(float scale, float alpha);
    Phase phase_ = Phase::Idle;
    float t_ = 0.0f;
    std::function<void()> done_;
};

}  // namespace eng
