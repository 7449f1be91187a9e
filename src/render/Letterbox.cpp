/*
 * Fits a centred view of fixed proportions into a window and converts window points into that
 * view's coordinates, using the rectangle Fit returned.
 */
#include "render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace rnd {

Letterbox::ViewRect Letterbox::Fit(int windowW, int windowH, float aspect) {
    ViewRect r;
    if (windowW <= 0 || windowH <= 0 || aspect <= 0.0f) return r;
    r.h = windowH;
    r.w = int(std::lround(windowH * aspect));
    // A 450 x 1000 window at 9:16 first gets width 563, too wide, so it becomes 450 x 800 with y =
    // 100.
    if (r.w > windowW) {  // window narrower than the view: bars above and below
        r.w = windowW;
        r.h = std::min(windowH, int(std::lround(windowW / aspect)));
    }
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    r.x = (windowW - r.w) / 2;
    r.y = (windowH - r.h) / 2;
    return r;
}

Letterbox::Mapped Letterbox::WindowToView(glm::vec2 p, int /*windowW*/, int windowH, const ViewRect& v) {
    Mapped m;
    // Flips y to count upwards, as v.y does.
    const float fromBottom = float(windowH) - p.y;
    const glm::vec2 local(p.x - float(v.x), fromBottom - float(v.y));
    m.inside = local.x >= 0.0f && local.y >= 0.0f && local.x <= float(v.w) && local.y <= float(v.h);
    m.view = glm::clamp(local, glm::vec2(0.0f), glm::vec2(float(v.w), float(v.h)));
    return m;
}

}  // namespace rnd
