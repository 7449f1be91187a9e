#pragma once
#include "engine/input/Color.h"
#include "engine/input/Sprite.h"
#include "engine/object/Component.h"

namespace eng {

// A sprite drawn in its RectTransform, optionally partly filled.
class Image : public Component {
  public:
    enum FillMethod { None, Horizontal, Vertical, Radial360 };

    Sprite sprite;
    Color color{1.0f};
    float fillAmount = 1.0f;
    FillMethod fillMethod = None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top, 1 right, 2 bottom, 3 left.
    int fillOrigin = 0;
    bool raycastTarget = true;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // rounded 9-slice panels, in canvas units
    bool shadow = false;

    // fillAmount clamped to 0..1 (1 when there is no fill method).
    float EffectiveFill() const;
};

}  // namespace eng
