#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace rnd {

// Works out which part of the view must be drawn again: each frame lists
// everything it draws, in draw order, as a hash of how it looks and the
// pixels it may touch; what differs from the last drawn frame marks its old
// and its new pixels. Anything that changes the whole view (size, clear
// colour, a refilled text sheet) goes into the frame's own hash.
class DamageTracker {
  public:
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, x1 and y1 exclusive
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        int Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
        void Add(const Rect& o);
        bool Overlaps(const Rect& o) const {
            return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
        bool operator==(const Rect& o) const = default;
    };
    struct Item {
        std::uint64_t hash = 0;
        Rect rect;
        // How it looks leaving out where it is (0: not told); with the rect
        // it tells a slow drift from a change of look.
        std::uint64_t shape = 0;
    };

    // Pixels covered by the points under `mvp`, padded a pixel, in a view of
    // `view` pixels; the whole view when a point is behind the eye.
    static Rect Project(const glm::mat4& mvp, const glm::vec3* points, int count, glm::vec2 view);

    // This frame's items (taken over) against the last drawn frame's; returns
    // the region to draw again, empty when nothing changed.
    Rect Update(std::vector<Item>& items, std::uint64_t frameHash, int w, int h);
    // The same region as a few boxes that do not overlap, so small changes far
    // apart (markers bobbing across a room) do not redraw everything between
    // them. One box when that is as cheap; none when nothing changed.
    const std::vector<Rect>& Boxes() const { return boxes_; }

    static constexpr int kMaxBoxes = 6;
    // Boxes closer than this are joined: each box costs a pass over the frame's draws.
    static constexpr int kJoinPx = 24;
    static constexpr int kManyChanges = 64;
    // Joins overlapping and nearby boxes and keeps at most kMaxBoxes (joining
    // the pair that adds least area first); all of a w x h view when the boxes
    // cover most of it anyway.
    static std::vector<Rect> Join(std::vector<Rect> boxes, int w, int h);
    // The next Update draws everything (the view lost its picture).
    void Invalidate() { valid_ = false; }

    // What the last Update found: a change of the whole view, items added or
    // dropped (not only changed in place), the largest area one changed item
    // covered, before or after, and the same leaving out items that only
    // crept (see Creeps).
    struct Change {
        bool whole = false, sameList = true;
        int largestArea = 0, largestQuickArea = 0;
    };
    // The same look, each edge moved by a pixel at most: a bubble's slow bob,
    // which shows the same drawn every other frame.
    static bool Creeps(const Item& before, const Item& after);
    const Change& LastChange() const { return change_; }

  private:
    std::vector<Item> last_;
    std::vector<Rect> boxes_, changed_;
    Change change_;
    std::uint64_t lastHash_ = 0;
    bool valid_ = false;
};

}  // namespace rnd
