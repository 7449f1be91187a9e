#pragma once
#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace eng {

class RectTransform;

// A value bar: the fill stretches horizontally to the normalised value and
// the handle sits at it.
class Slider : public Component {
  public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    void OnCreate() override;
    // Keeps fill and handle in step when value is written directly (tweens).
    void OnFrame() override;

    // Clamps, stores and updates fill/handle at once.
    void SetValue(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // Applies the current value to fill and handle anchors.
    void Sync();
};

}  // namespace eng
