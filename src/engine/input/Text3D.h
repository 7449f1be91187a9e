#pragma once
#include <string>

#include "engine/input/Color.h"
#include "engine/input/Text.h"
#include "engine/object/Component.h"

namespace eng {

// Text placed in the 3D scene at its object's world position, facing the camera.
class Text3D : public Component {
  public:
    // Same alignment as UI text, so either enum value fits.
    using Align = Text::Align;
    using enum Text::Align;

    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.5f;  // world height of a line
    Align align = Center;
    bool outline = true;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Small print on a board, the board's width in the text's own units (before its object's and its
    // parents' scale, which the board shares): where growing the text to a legible size would take it
    // past that width it is left out rather than spilled over the board's edges. 0: no limit.
    float fitWidth = 0.0f;
};

}  // namespace eng
