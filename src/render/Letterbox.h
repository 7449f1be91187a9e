#pragma once
#include <glm/glm.hpp>

namespace rnd {

// Places the portrait game view inside a window of any shape, and maps
// window pixels (origin top-left) to view pixels (origin bottom-left).
class Letterbox {
  public:
    struct ViewRect {
        int x = 0, y = 0;  // offset of the view from the window's bottom-left, pixels
        int w = 0, h = 0;
        bool operator==(const ViewRect&) const = default;
    };
    struct Mapped {
        glm::vec2 view{0.0f};  // clamped into the view
        bool inside = false;   // the point was over the view, not the bars
    };

    static constexpr float kAspect = 9.0f / 16.0f;  // width / height

    // Largest rect of the given aspect centred in the window.
    static ViewRect Fit(int windowW, int windowH, float aspect = kAspect);
    static Mapped WindowToView(glm::vec2 windowPx, int windowW, int windowH, const ViewRect& view);
};

}  // namespace rnd
