#pragma once
#include <glm/glm.hpp>

#include "engine/input/Image.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

// The tutorial's pointing hand. The hand hangs below the fingertip; where it would hide the
// caption of the button it points at (a caption tag under a menu button), it reaches down
// from above instead, so the player can read what the button does.
class ObjectFinger : public eng::Component {
  public:
    eng::Ref<eng::Image> Hand;
    eng::Ref<eng::Image> Shadow;
    // The hand's centre from the fingertip while it hangs below, and its shadow's drop from the hand.
    glm::vec2 HandOffset{0.0f};
    glm::vec2 ShadowDrop{0.0f};
    float Size = 200.0f;

    bool FromAbove() const { return fromAbove_; }
    void OnEnable() override;
    void OnFrame() override;

  private:
    void Pose(bool fromAbove);
    bool fromAbove_ = false;
};
