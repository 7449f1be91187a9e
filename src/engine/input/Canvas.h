#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace eng {

// Marks a UI root. Its rect is 0,0..referenceSize in canvas units.
class Canvas : public Component {
  public:
    int sortOrder = 0;
    glm::vec2 referenceSize{1080.0f, 1920.0f};

    // Screen pixels (origin bottom-left) <-> canvas units, using the current
    // engine's screen size. Uniform scale matching the height; a wider screen
    // centres the canvas, a narrower one crops its sides equally.
    static glm::vec2 ScreenToCanvas(glm::vec2 screenPx);
    static glm::vec2 CanvasToScreen(glm::vec2 canvas);
    // Same with an explicit screen size (renderer and tests).
    static glm::vec2 ScreenToCanvas(glm::vec2 screenPx, glm::vec2 screenSize);
    static glm::vec2 CanvasToScreen(glm::vec2 canvas, glm::vec2 screenSize);
    // Screen pixels per canvas unit.
    static float ScaleFactor(glm::vec2 screenSize);

    static constexpr glm::vec2 kReference{1080.0f, 1920.0f};
};

}  // namespace eng
