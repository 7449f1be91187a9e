/*
 * Finds the pixels that differ between two drawn frames by comparing their item lists, and boils
 * them down to a few boxes. Project turns a shape's points into a pixel rect of the kind an item
 * carries. Update matches the new list with the one kept from the call before, collects the old
 * and new rects of what changed, passes them to Join and keeps the new list for next time. Each
 * Update therefore builds on the previous one, unless Invalidate has broken that link.
 */
#include "render/DamageTracker.h"

#include <algorithm>
#include <cmath>

namespace rnd {

void DamageTracker::Rect::Add(const Rect& o) {
    // An empty rect covers no pixels but still has coordinates, often 0,0; feeding those to the
    // min and max below would stretch the union to that corner.
    if (o.Empty()) return;
    if (Empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

DamageTracker::Rect DamageTracker::Project(const glm::mat4& mvp, const glm::vec3* points, int count,
                                           glm::vec2 view) {
    const Rect all{0, 0, int(view.x), int(view.y)};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < count; ++i) {
        const glm::vec4 c = mvp * glm::vec4(points[i], 1.0f);
        // Written as a negation so that a NaN w is caught too. At or behind the eye, dividing by w
        // gives mirrored or huge positions that say nothing about the pixels covered.
        if (!(c.w > 1e-5f)) return all;
        const float x = (c.x / c.w * 0.5f + 0.5f) * view.x, y = (c.y / c.w * 0.5f + 0.5f) * view.y;
        if (!std::isfinite(x) || !std::isfinite(y)) return all;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    if (count <= 0) return {};
    // A pixel more each way for filtering and the smoothed edges of shapes.
    Rect r{int(std::floor(std::max(x0, -1.0f))) - 1, int(std::floor(std::max(y0, -1.0f))) - 1,
           int(std::ceil(std::min(x1, view.x + 1.0f))) + 1, int(std::ceil(std::min(y1, view.y + 1.0f))) + 1};
    // Points at 10.3 and 20.2 along x have become 9 and 22 by now: 10 and 21 after rounding
    // outwards, then the extra pixel. A shape well outside the view is left with its edges crossed
    // by this clip and comes back as the plain empty rect.
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, all.x1);
    r.y1 = std::min(r.y1, all.y1);
    return r.Empty() ? Rect{} : r;
}

std::vector<DamageTracker::Rect> DamageTracker::Join(std::vector<Rect> boxes, int w, int h) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Rect& r) { return r.Empty(); }),
                boxes.end());
    // Past a few dozen changes (a list reordered, a panel rebuilt) sorting
    // them out costs more than it saves: one box round them all.
    if (boxes.size() > size_t(kManyChanges)) {
        Rect all;
        for (const Rect& r : boxes) all.Add(r);
        // The limit is 60% of the view in whole numbers: in a 1000 x 1000 view, a box above
        // 600,000 pixels becomes the full view.
        return {all.Area() * 10LL > (long long)w * h * 6 ? Rect{0, 0, w, h} : all};
    }
    auto grown = [](Rect r) {
        // Only one box of a pair is grown and Overlaps is strict, so boxes 23 pixels apart join
        // and boxes 24 apart do not.
        r.x0 -= kJoinPx;
        r.y0 -= kJoinPx;
        r.x1 += kJoinPx;
        r.y1 += kJoinPx;
        return r;
    };
    auto joined = [](Rect a, const Rect& b) {
        a.Add(b);
        return a;
    };
    // Joining can make a box reach another, so go round until nothing joins.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size();) {
                if (grown(boxes[i]).Overlaps(boxes[j])) {
                    // The box that slides into slot j is still untested, so j stays. Boxes passed
                    // earlier were tested against the smaller box i, hence the extra round. Each
                    // join removes a box, so the rounds must end.
                    boxes[i].Add(boxes[j]);
                    boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                    again = true;
                } else {
                    ++j;
                }
            }
    }
    while (boxes.size() > size_t(kMaxBoxes)) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // Area the common box adds beyond the two. Two 10 x 10 boxes with 100 pixels
                // between them cost 120 * 10 - 200 = 1000. The boxes are disjoint here, so this is
                // never negative and -1 can stand for "no pair yet".
                const long long extra =
                    (long long)joined(boxes[i], boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
                if (best < 0 || extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        boxes[bi].Add(boxes[bj]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
        // A join may now overlap a third box; overlapping boxes would draw those pixels twice.
        for (size_t j = 0; j < boxes.size();) {
            if (j != bi && boxes[bi].Overlaps(boxes[j])) {
                boxes[bi].Add(boxes[j]);
                boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                // Erasing below bi shifts the grown box down a slot. The scan then restarts,
                // because the larger box may reach ones already passed.
                if (j < bi) --bi;
                j = 0;
            } else {
                ++j;
            }
        }
    }
    long long area = 0;
    for (const Rect& r : boxes) area += r.Area();
    // With no overlaps left, the sum counts each pixel once. A lone box is kept as it is, however
    // large.
    if (boxes.size() > 1 && area * 10 > (long long)w * h * 6) return {Rect{0, 0, w, h}};
    return boxes;
}

bool DamageTracker::Creeps(const Item& a, const Item& b) {
    auto near = [](int p, int q) { return p - q <= 1 && q - p <= 1; };
    // Two unknown shapes would compare equal, so 0 is ruled out first.
    return a.shape != 0 && a.shape == b.shape && !a.rect.Empty() && !b.rect.Empty() &&
           near(a.rect.x0, b.rect.x0) && near(a.rect.y0, b.rect.y0) && near(a.rect.x1, b.rect.x1) &&
           near(a.rect.y1, b.rect.y1);
}

DamageTracker::Rect DamageTracker::Update(std::vector<Item>& items, std::uint64_t frameHash, int w, int h) {
    Rect d;
    changed_.clear();
    change_ = {};
    // An item's old and new rects come in as separate calls, so the largest areas are per rect,
    // not per union. A full redraw counts as quick.
    auto add = [&](const Rect& r, bool crept = false) {
        d.Add(r);
        changed_.push_back(r);
        change_.largestArea = std::max(change_.largestArea, r.Area());
        if (!crept) change_.largestQuickArea = std::max(change_.largestQuickArea, r.Area());
    };
    if (!valid_ || frameHash != lastHash_) {
        add(Rect{0, 0, w, h});
        change_.whole = true;
    } else {
        // Unchanged runs at both ends; everything between them is redrawn where it was and where it is.
        const size_t n = last_.size(), m = items.size();
        size_t head = 0;
        while (head < n && head < m && last_[head].hash == items[head].hash &&
               last_[head].rect == items[head].rect)
            ++head;
        size_t tail = 0;
        // Limiting the tail to what the head left over keeps an item out of both runs. With A B C
        // before and A X B C now, head is 1 and tail is 2, so only X is marked.
        while (tail < n - head && tail < m - head && last_[n - 1 - tail].hash == items[m - 1 - tail].hash &&
               last_[n - 1 - tail].rect == items[m - 1 - tail].rect)
            ++tail;
        // Equal lengths pair up item by item, so one change marks only itself.
        if (n == m) {
            for (size_t i = head; i < n - tail; ++i)
                if (last_[i].hash != items[i].hash || !(last_[i].rect == items[i].rect)) {
                    const bool crept = Creeps(last_[i], items[i]);
                    add(last_[i].rect, crept);
                    add(items[i].rect, crept);
                }
        } else {
            change_.sameList = false;
            for (size_t i = head; i < n - tail; ++i) add(last_[i].rect);
            for (size_t i = head; i < m - tail; ++i) add(items[i].rect);
        }
    }
    boxes_ = Join(changed_, w, h);
    // The caller's vector comes back holding the previous frame's items, so it has to be cleared
    // before it is filled again.
    last_.swap(items);
    lastHash_ = frameHash;
    valid_ = true;
    return d;
}

}  // namespace rnd
