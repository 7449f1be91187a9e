#pragma once
#include <glm/glm.hpp>

namespace rnd {

class IconAtlas;
class TextCache;
class SpriteBatch;

// What the passes share while drawing one frame.
struct RenderContext {
    IconAtlas* atlas = nullptr;
    TextCache* text = nullptr;
    SpriteBatch* batch = nullptr;
    glm::vec2 view{540.0f, 960.0f};  // game view in pixels
    float time = 0.0f;               // seconds, for shader-free idle motion
    glm::ivec4 region{0};            // the part of the view drawn this frame (x, y, w, h; w 0: all)
};

}  // namespace rnd
