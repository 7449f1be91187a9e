#pragma once
#include "engine/input/Panel.h"
#include "engine/object/Component.h"

// Shows its panel only as much as another one shows: the bubbles and the stars
// belong to the start menu and leave with it when a feature panel opens.
class FollowPanel : public eng::Component {
  public:
    eng::Ref<eng::Panel> Source;
    static constexpr float kFadeSeconds = 0.2f;

    void OnFrame() override;
};
