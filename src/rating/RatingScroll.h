#pragma once
#include "engine/input/RectTransform.h"
#include "engine/object/Component.h"

// Drag scrolling of the rating board's list inside its window (the object's rect).
class RatingScroll : public eng::Component {
  public:
    eng::Ref<eng::RectTransform> Content;

    void OnFrame() override;

  private:
    bool dragging_ = false;
    float lastY_ = 0.0f;
};
