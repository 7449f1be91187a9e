/*
 * Paints small square pictures on the CPU: a per-pixel function returns a colour and Run stores it
 * as RGBA8. Draw picks that function by name, and Disc supplies its own. Outlines are distances,
 * negative inside and positive outside, so shapes join with min and intersect with max before
 * Cover turns the result into alpha. Nothing is kept between calls.
 */
#include "render/gles/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>

namespace rnd {

namespace {

constexpr float kPi = 3.14159265f;

// b is the half size with the rounding included: the box is shrunk by r and the result grown by r
// again. With b.x = 0.98 and r = 0.4, the point (0.98, 0) gives q.x = 0.4 and a distance of 0.4 -
// 0.4 = 0, right on the edge.
float SdBox(glm::vec2 p, glm::vec2 b, float r) {
    const glm::vec2 q = glm::abs(p) - b + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Unsigned distance to a line without thickness; the stroke shapes subtract half their width from
// it. a and b must differ, or h becomes 0 / 0.
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float SdStar(glm::vec2 p, float r, float inner) {
    // Five points; distance to the polygon through alternating radii.
    float d = 1e9f;
    glm::vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2.0f + i * kPi / 5.0f;
        const float rr = (i % 2) ? r * inner : r;
        pts[i] = {std::cos(a) * rr, std::sin(a) * rr};
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        d = std::min(d, SdSegment(p, pts[i], pts[j]));
        // Even-odd test: each edge crossed to the right of p flips the flag. The first condition
        // also rules out level edges, so the divisor is never zero.
        if (((pts[i].y > p.y) != (pts[j].y > p.y)) &&
            (p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x))
            inside = !inside;
    }
    return inside ? -d : d;
}

float SdHeart(glm::vec2 p) {
    // Two discs over a rotated square, in units of the half size.
    p.y -= 0.1f;
    const glm::vec2 q(std::fabs(p.x), p.y);
    const float c = glm::length(q - glm::vec2(0.32f, 0.25f)) - 0.36f;
    // Turns the point by 45 degrees, so that the upright box below becomes a square standing on
    // its corner.
    const glm::vec2 r((q.x + q.y) * 0.70710678f, (q.y - q.x) * 0.70710678f);
    const float sq = SdBox(r - glm::vec2(0.0f, -0.0f), glm::vec2(0.44f), 0.08f);
    return std::min(c, std::max(sq, -p.y - 0.0f - 0.75f));
}

std::uint8_t ToByte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

using Shader = std::function<glm::vec4(glm::vec2 p, float px)>;  // p in -1..1 (y up), px = one pixel

ShapeRasterizer::Bitmap Run(int size, const Shader& f) {
    ShapeRasterizer::Bitmap b;
    b.w = b.h = size;
    b.rgba.resize(size_t(size) * size * 4);
    const float px = 2.0f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres and flips y, as row 0 is the top. At size 8, px is 0.25 and
            // the first pixel sits at (-0.875, 0.875).
            const glm::vec2 p((x + 0.5f) * px - 1.0f, 1.0f - (y + 0.5f) * px);
            const glm::vec4 c = f(p, px);
            std::uint8_t* o = &b.rgba[(size_t(y) * size + x) * 4];
            o[0] = ToByte(c.r);
            o[1] = ToByte(c.g);
            o[2] = ToByte(c.b);
            o[3] = ToByte(c.a);
        }
    return b;
}

// Fades over one pixel centred on the edge: d = 0 gives 0.5, half a pixel inside gives 1 and half
// a pixel outside 0. d and px must be in the same units.
float Cover(float d, float px) {
    return std::clamp(0.5f - d / px, 0.0f, 1.0f);
}

glm::vec4 White(float a) {
    return {1.0f, 1.0f, 1.0f, a};
}

}  // namespace

// These names must match the ones Draw tests for; a name listed only here would count as known but
// yield an empty picture.
bool ShapeRasterizer::Known(const std::string& s) {
    static const char* names[] = {"round", "circle", "pill",  "star",     "heart", "coin",  "lock",
                                  "check", "cross",  "arrow", "gradient", "ray",   "white", "shadow"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return s == n; });
}

ShapeRasterizer::Bitmap ShapeRasterizer::Disc(int size, std::uint32_t rgb) {
    const glm::vec3 col(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f);
    return Run(size, [&](glm::vec2 p, float px) {
        const float d = glm::length(p) - 0.94f;
        // A lighter top half reads as a glossy badge.
        const float shade = 0.9f + 0.18f * std::clamp(p.y, -1.0f, 1.0f);
        const float ring = Cover(std::fabs(glm::length(p) - 0.86f) - 0.03f, px);
        // The shade passes 1 near the top (0.9 + 0.18 * 0.94 is about 1.07), so the colour is
        // capped before the ring is mixed in.
        glm::vec3 c = glm::min(col * shade, glm::vec3(1.0f));
        c = glm::mix(c, glm::vec3(1.0f), ring * 0.45f);
        return glm::vec4(c, Cover(d, px));
    });
}

ShapeRasterizer::Bitmap ShapeRasterizer::Draw(const std::string& s, int size) {
    if (s == "white") return Run(8, [](glm::vec2, float) { return White(1.0f); });
    if (s == "round")
        return Run(size,
                   [](glm::vec2 p, float px) { return White(Cover(SdBox(p, glm::vec2(0.98f), 0.4f), px)); });
    if (s == "circle")
        return Run(size, [](glm::vec2 p, float px) { return White(Cover(glm::length(p) - 0.98f, px)); });
    if (s == "pill")
        return Run(size, [](glm::vec2 p, float px) {
            return White(Cover(SdBox(p, glm::vec2(0.98f, 0.5f), 0.5f), px));
        });
    if (s == "star")
        return Run(size,
                   [](glm::vec2 p, float px) { return White(Cover(SdStar(p * 1.02f, 0.96f, 0.45f), px)); });
    if (s == "heart")
        return Run(size, [](glm::vec2 p, float px) { return White(Cover(SdHeart(p * 1.05f), px)); });
    if (s == "shadow")  // soft blob for drop shadows under 3D items
        return Run(size, [](glm::vec2 p, float) {
            const float r = glm::length(p);
            return glm::vec4(0.0f, 0.0f, 0.0f,
                             std::clamp(1.0f - r, 0.0f, 1.0f) * std::clamp(1.0f - r, 0.0f, 1.0f));
        });
    if (s == "coin")
        return Run(size, [](glm::vec2 p, float px) {
            const float r = glm::length(p);
            const glm::vec3 rim(0.86f, 0.55f, 0.12f), face(1.0f, 0.80f, 0.22f), hi(1.0f, 0.95f, 0.6f);
            glm::vec3 c = r > 0.78f ? rim : face;
            c = glm::mix(c, hi, std::clamp(0.5f + p.y * 0.5f - r * 0.3f, 0.0f, 1.0f) * 0.35f);
            // Embossed star in the middle.
            const float st = SdStar(p, 0.45f, 0.5f);
            c = glm::mix(c, glm::vec3(0.92f, 0.62f, 0.14f), Cover(st, px) * 0.8f);
            return glm::vec4(c, Cover(r - 0.97f, px));
        });
    if (s == "lock")
        return Run(size, [](glm::vec2 p, float px) {
            const float body = SdBox(p - glm::vec2(0.0f, -0.3f), glm::vec2(0.62f, 0.5f), 0.14f);
            const glm::vec2 q = p - glm::vec2(0.0f, 0.25f);
            float shackle = std::fabs(glm::length(q) - 0.38f) - 0.1f;
            if (q.y < 0.0f) shackle = std::fabs(std::fabs(q.x) - 0.38f) - 0.1f;
            const float hole = glm::length(p - glm::vec2(0.0f, -0.25f)) - 0.11f;
            // Joins body and shackle, then cuts the keyhole out: at its centre hole is -0.11, so d
            // is at least 0.11 and the point counts as outside.
            const float d = std::max(std::min(body, shackle), -hole);
            return White(Cover(d, px));
        });
    if (s == "check")
        return Run(size, [](glm::vec2 p, float px) {
            // The strokes are joined before 0.16 is taken off, so they share one round elbow and
            // have round ends.
            const float d = std::min(SdSegment(p, {-0.62f, 0.02f}, {-0.2f, -0.45f}),
                                     SdSegment(p, {-0.2f, -0.45f}, {0.68f, 0.5f}));
            return White(Cover(d - 0.16f, px));
        });
    if (s == "cross")
        return Run(size, [](glm::vec2 p, float px) {
            const float d = std::min(SdSegment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}),
                                     SdSegment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}));
            return White(Cover(d - 0.16f, px));
        });
    if (s == "arrow")
        return Run(size, [](glm::vec2 p, float px) {
            const float shaft = SdSegment(p, {-0.7f, 0.0f}, {0.45f, 0.0f}) - 0.16f;
            const float head = std::min(SdSegment(p, {0.65f, 0.0f}, {0.15f, 0.5f}),
                                        SdSegment(p, {0.65f, 0.0f}, {0.15f, -0.5f})) -
                               0.16f;
            return White(Cover(std::min(shaft, head), px));
        });
    if (s == "gradient")  // opaque at the top, clear at the bottom
        return Run(size, [](glm::vec2 p, float) { return White(std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)); });
    if (s == "ray")  // a wedge from the bottom centre, fading towards its tip
        return Run(size, [](glm::vec2 p, float px) {
            const float t = (p.y + 1.0f) * 0.5f;
            const float half = 0.04f + 0.4f * t;
            const float d = std::fabs(p.x) - half;
            return White(Cover(d, px * 2.0f) * (1.0f - t) * std::min(1.0f, t * 6.0f));
        });
    return {};
}

}  // namespace rnd
