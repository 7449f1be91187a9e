#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Sequence.h"

// One flying reward icon: bursts out to a random spot near its start, waits a
// moment and streams into its counter, then removes itself.
class MoneyMoveScrpts : public eng::Component {
  public:
    eng::Sequence MoneySequence;

    static constexpr float kBurst = 0.8f;
    static constexpr float kPauseMin = 0.05f;
    static constexpr float kPauseMax = 0.4f;
    static constexpr float kStream = 0.3f;

    // Positions are on the UI canvas; see CanvasPointOf.
    void MoveTarget(const eng::Transform& target, float randomPos);

    // A point on the UI canvas for a UI object (its pivot) or a world object
    // (projected through the main camera).
    static glm::vec2 CanvasPointOf(const eng::Transform& t);
};
