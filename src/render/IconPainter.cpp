/*
 * Rasterises layered circle shapes by signed distance. For each layer and pixel centre, Distance
 * blends the circles into one outline, negative inside; Paint turns that distance into coverage,
 * shades and edges the fill, and composites it over what earlier layers left. Colours stay
 * premultiplied floats until the last layer is down, then become straight 8-bit values.
 */
#include "render/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace rnd {

namespace {

// Polynomial smooth minimum: circles closer than k melt into one rounded outline.
float SmoothMin(float a, float b, float k) {
    // k is a divisor below. Distances that differ by k or more give the plain minimum; equal ones
    // give a - k / 4, which swells the joint.
    if (k <= 0.0f) return std::min(a, b);
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

float Distance(const eng::IconDrawing::Layer& l, glm::vec2 p) {
    float d = 1e9f;
    for (const glm::vec3& c : l.circles)
        d = SmoothMin(d, glm::length(p - glm::vec2(c)) - c.z, l.blend * 0.5f);
    return d;
}

struct Frame {
    glm::vec2 centre{0.0f};
    float radius = 1.0f;
};

// The circle around the whole layer, for its shading.
Frame FrameOf(const eng::IconDrawing::Layer& l) {
    Frame f;
    if (l.circles.empty()) return f;
    glm::vec2 sum(0.0f);
    for (const glm::vec3& c : l.circles) sum += glm::vec2(c);
    f.centre = sum / float(l.circles.size());
    // A floor above zero, since Paint divides by this radius.
    f.radius = 0.01f;
    for (const glm::vec3& c : l.circles)
        f.radius = std::max(f.radius, glm::length(glm::vec2(c) - f.centre) + c.z);
    return f;
}

}  // namespace

IconPainter::Bitmap IconPainter::Paint(const eng::IconDrawing& drawing, int size) {
    Bitmap b;
    if (size <= 0) return b;
    b.w = b.h = size;
    b.rgba.assign(size_t(size) * size * 4, 0);
    std::vector<glm::vec4> px(size_t(size) * size, glm::vec4(0.0f));  // premultiplied while painting
    const float step = 2.0f / float(size);
    const glm::vec2 light = glm::normalize(glm::vec2(1.0f, -1.0f));
    for (const eng::IconDrawing::Layer& l : drawing.layers) {
        const Frame f = FrameOf(l);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec2 p((float(x) + 0.5f) * step - 1.0f, 1.0f - (float(y) + 0.5f) * step);
                const float d = Distance(l, p);
                // The distance is measured in pixels: 0.5 on the outline, full from half a pixel
                // inside. At size 64 a step is 0.03125, so d = 0.0078125 gives 0.25.
                const float cover = std::clamp(0.5f - d / step, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                glm::vec3 c(l.fill);
                if (l.shade > 0.0f) {
                    const float t = std::clamp(glm::dot(p - f.centre, light) / f.radius, -1.0f, 1.0f);
                    // t runs from -1 at the upper left to 1 at the lower right, so the fill goes
                    // from unshaded to darkened by the full shade.
                    c *= 1.0f - l.shade * 0.5f * (t + 1.0f);
                }
                if (l.edgeWidth > 0.0f) {
                    const float edge = std::clamp(0.5f + (d + l.edgeWidth) / step, 0.0f, 1.0f);
                    c = glm::mix(c, glm::vec3(l.edge), edge * l.edge.a);
                }
                const float a = cover * l.fill.a;
                glm::vec4& o = px[size_t(y) * size + x];
                o = glm::vec4(c * a, a) + o * (1.0f - a);
            }
    }
    for (size_t i = 0; i < px.size(); ++i) {
        const glm::vec4 v = px[i];
        const glm::vec3 straight = v.a > 0.0f ? glm::vec3(v) / v.a : glm::vec3(0.0f);
        for (int k = 0; k < 3; ++k)
            b.rgba[i * 4 + k] = std::uint8_t(std::clamp(straight[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        b.rgba[i * 4 + 3] = std::uint8_t(std::clamp(v.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return b;
}

}  // namespace rnd
