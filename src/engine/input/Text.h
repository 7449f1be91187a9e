#pragma once
#include <string>

#include "engine/input/Color.h"
#include "engine/object/Component.h"

namespace eng {

// A label drawn in its RectTransform.
class Text : public Component {
  public:
    enum Align { Left, Center, Right };

    std::string text;
    Color color{0.2f, 0.15f, 0.1f, 1.0f};
    float fontSize = 48.0f;
    // A label too big for its box shrinks, re-rasterised, down to this size (canvas
    // units; 0: as far as it takes). Below it, an `ellipsis` label is cut with "…";
    // any other keeps every character and is squeezed to the box.
    float minFontSize = 0.0f;
    bool ellipsis = false;
    Align align = Center;
    bool bold = true;
    bool outline = false;
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = false;
    bool richText = true;
};

}  // namespace eng
