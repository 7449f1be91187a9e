#pragma once
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"

// A shine that sweeps 1000 units to the right in 0.7 s, every 3.7 s.
class Blik : public eng::Component {
  public:
    eng::Sequence AnimSequense;

    static constexpr float kShift = 500.0f;
    static constexpr float kSweep = 0.7f;
    static constexpr float kPause = 3.0f;

    void OnSetup() override;
    void OnDisable() override;
};
