#include "render/AtlasPacker.h"

#include <algorithm>

namespace rnd {

AtlasPacker::AtlasPacker(int width, int height, int maxHeight, int padding)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      maxHeight_(std::max(maxHeight, height_)),
      padding_(std::max(padding, 0)) {}

void AtlasPacker::Clear() {
    shelves_.clear();
    top_ = 0;
    used_ = 0;
}

std::optional<AtlasPacker::Rect> AtlasPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    const int pw = w + padding_, ph = h + padding_;
    if (pw > width_ || ph > maxHeight_) return std::nullopt;

    // Best fit: the shortest shelf that takes the height, so tall rows are not wasted on small icons.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.h >= ph && width_ - s.x >= pw && (!best || s.h < best->h)) best = &s;
    // A much taller shelf wastes space; open a new row instead when one fits.
    if (best && best->h > ph * 2 && top_ + ph <= height_) best = nullptr;
    if (!best) {
        while (top_ + ph > height_) {
            if (height_ >= maxHeight_) return std::nullopt;
            height_ = std::min(height_ * 2, maxHeight_);
        }
        shelves_.push_back({top_, ph, 0});
        top_ += ph;
        best = &shelves_.back();
    }
    Rect r{best->x, best->y, w, h};
    best->x += pw;
    used_ += (long long)w * h;
    return r;
}

}  // namespace rnd
