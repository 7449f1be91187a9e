#pragma once
#include <optional>
#include <vector>

namespace rnd {

// Shelf packer for the icon atlas: rectangles go onto rows; a row is opened
// when none fits, and the sheet doubles in height (up to maxHeight) when the
// rows run out. Placed rectangles never move, so a grown sheet keeps its UVs
// valid once they are rescaled by the new height.
class AtlasPacker {
  public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    AtlasPacker(int width, int height, int maxHeight, int padding = 2);

    // Nullopt when the rectangle cannot fit even at the largest size.
    std::optional<Rect> Insert(int w, int h);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int MaxHeight() const { return maxHeight_; }
    int Padding() const { return padding_; }
    // Pixels placed (without padding), for the fill ratio.
    long long UsedArea() const { return used_; }
    void Clear();

  private:
    struct Shelf {
        int y, h, x;  // x: first free column
    };
    int width_, height_, maxHeight_, padding_;
    int top_ = 0;  // first row free for a new shelf
    long long used_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace rnd
