#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/IconDrawing.h"

namespace rnd {

// Paints an icon drawing into a square bitmap with anti-aliased edges: each
// layer is the smooth union of its circles, filled, edged and shaded, laid
// over the layers below.
class IconPainter {
  public:
    struct Bitmap {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
    };
    static Bitmap Paint(const eng::IconDrawing& drawing, int size);
};

}  // namespace rnd
