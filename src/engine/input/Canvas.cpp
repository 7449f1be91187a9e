/*
 * Converts between screen pixels and canvas units with one scale taken from the height. The
 * overloads without a screen size use the current engine's, or the reference size when there is no
 * engine.
 */
#include "engine/input/Canvas.h"

#include "engine/Engine.h"

namespace eng {

namespace {
glm::vec2 CurrentScreen() {
    Engine* e = Engine::Current();
    return e ? e->ScreenSize() : Canvas::kReference;
}
}  // namespace

float Canvas::ScaleFactor(glm::vec2 screen) {
    return screen.y > 0.0f ? screen.y / kReference.y : 1.0f;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 px, glm::vec2 screen) {
    const float s = ScaleFactor(screen);
    // With kReference 1080 x 1920, a 1200 x 1920 screen gives s = 1 and offX = 60, so pixel x = 60
    // is canvas x = 0.
    const float offX = (screen.x - kReference.x * s) * 0.5f;  // centred; negative crops the sides
    return glm::vec2((px.x - offX) / s, px.y / s);
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 c, glm::vec2 screen) {
    const float s = ScaleFactor(screen);
    const float offX = (screen.x - kReference.x * s) * 0.5f;
    return glm::vec2(c.x * s + offX, c.y * s);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 px) {
    return ScreenToCanvas(px, CurrentScreen());
}
glm::vec2 Canvas::CanvasToScreen(glm::vec2 c) {
    return CanvasToScreen(c, CurrentScreen());
}

}  // namespace eng
