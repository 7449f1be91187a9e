#pragma once
#include "engine/input/Text3D.h"
#include "engine/object/Component.h"

// The number that rises over a table when it pays.
class AminOfflineMoney : public eng::Component {
  public:
    eng::Ref<eng::Text3D> Text;

    static constexpr float kRise = 4.0f;
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kGrow = 2.5f;
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kShrinkSeconds = 0.7f;

    void OnCreate() override;
    void StartAmin(int countMoney);
};
