#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rnd {

// Procedural "ui:<shape>" pictures, drawn by signed distance into RGBA8 with
// anti-aliased edges. Shapes are white (tinted by the image colour) except the
// coin, which carries its own gold.
class ShapeRasterizer {
  public:
    struct Bitmap {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
    };

    static bool Known(const std::string& shape);
    // Empty bitmap for an unknown shape.
    static Bitmap Draw(const std::string& shape, int size);
    // A coloured disc, for badges (the letter is added by the caller).
    static Bitmap Disc(int size, std::uint32_t rgb);
};

}  // namespace rnd
