#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "render/IconPainter.h"

struct Px {
    int r, g, b, a;
};

// The pixel of a painted icon at x, y in -1..1 with y up, as a drawing is written.
inline Px At(const rnd::IconPainter::Bitmap& b, float x, float y) {
    const int px = std::min(b.w - 1, int((x + 1.0f) * 0.5f * float(b.w)));
    const int py = std::min(b.h - 1, int((1.0f - y) * 0.5f * float(b.h)));
    const std::uint8_t* p = &b.rgba[(size_t(py) * size_t(b.w) + size_t(px)) * 4];
    return {p[0], p[1], p[2], p[3]};
}
