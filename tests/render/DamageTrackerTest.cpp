/*
 * Checks how a frame's list of drawn items is turned into the pixels that need redrawing. The
 * tests of Update feed a tracker one list to remember, then another to compare with it, and read
 * the region returned along with what LastChange and Boxes say about that latest call. Project,
 * which turns points into pixel rectangles, and Join, which merges rectangles, are called without
 * a tracker. Rectangles are written as x0, y0, x1, y1, with the upper edges exclusive.
 */
#include <gtest/gtest.h>

#include "render/DamageTracker.h"

using rnd::DamageTracker;
using Rect = DamageTracker::Rect;
using Item = DamageTracker::Item;

namespace {
// Leaves the item's third field at its default; the drift test below is the one that fills it in.
Item At(std::uint64_t look, int x0, int y0, int x1, int y1) {
    return {look, Rect{x0, y0, x1, y1}};
}
}  // namespace

TEST(DamageTracker, RedrawsWhereSomethingChangedWasOrIs) {
    // Besides the region, each case tells what kind of change it was: the
    // window draws small in-place changes at half rate, anything else at once.
    const std::vector<Item> base = {At(1, 0, 0, 100, 100), At(2, 10, 10, 20, 20), At(3, 50, 50, 60, 60)};
    struct Case {
        const char* what;
        std::vector<Item> next;
        std::uint64_t frameHash;
        Rect expected;
        bool whole, sameList;
        int largestArea;
    };
    // largestArea follows single items, not the region: the move gives 100 although its region is
    // 30 x 10 = 300, and the growth gives the new 30 x 30 = 900. The swap redraws both items
    // although neither moved, because their overlap order may matter, and it still counts as the
    // same list; an insertion or removal does not.
    const std::vector<Case> cases = {
        {"nothing changed", base, 7, Rect{}, false, true, 0},
        {"one item looks different",
         {base[0], At(9, 10, 10, 20, 20), base[2]},
         7,
         Rect{10, 10, 20, 20},
         false,
         true,
         100},
        {"one item moved",
         {base[0], At(2, 30, 10, 40, 20), base[2]},
         7,
         Rect{10, 10, 40, 20},
         false,
         true,
         100},
        {"one item grew",
         {base[0], At(2, 10, 10, 40, 40), base[2]},
         7,
         Rect{10, 10, 40, 40},
         false,
         true,
         900},
        {"two swapped draw order", {base[0], base[2], base[1]}, 7, Rect{10, 10, 60, 60}, false, true, 100},
        {"one inserted",
         {base[0], base[1], At(5, 70, 70, 80, 80), base[2]},
         7,
         Rect{70, 70, 80, 80},
         false,
         false,
         100},
        {"one removed", {base[0], base[2]}, 7, Rect{10, 10, 20, 20}, false, false, 100},
        {"the view itself changed", base, 8, Rect{0, 0, 200, 100}, true, true, 20000},
    };
    for (const Case& c : cases) {
        DamageTracker t;
        // Update gets its own copies, so base and the table stay intact whatever the call does to
        // its list.
        std::vector<Item> first = base, next = c.next;
        // A new tracker has nothing to compare with, so the first frame is the whole 200 x 100
        // view.
        EXPECT_EQ(t.Update(first, 7, 200, 100), (Rect{0, 0, 200, 100})) << c.what;
        EXPECT_TRUE(t.LastChange().whole) << c.what;
        EXPECT_EQ(t.Update(next, c.frameHash, 200, 100), c.expected) << c.what;
        EXPECT_EQ(t.LastChange().whole, c.whole) << c.what;
        EXPECT_EQ(t.LastChange().sameList, c.sameList) << c.what;
        EXPECT_EQ(t.LastChange().largestArea, c.largestArea) << c.what;
    }
}

TEST(DamageTracker, TellsASlowDriftFromAQuickChange) {
    // Item 2 is a big card; only a drift of at most a pixel with the same look
    // may be drawn at half rate, so it must not count as a quick change.
    const Item still{1, Rect{0, 0, 10, 10}, 11};
    const Rect card{20, 20, 120, 80};
    struct Case {
        const char* what;
        std::uint64_t shapeBefore;
        Item next;
        bool quick;
    };
    // The first field goes from 2 to 3 in every case, so a change is seen even where the rectangle
    // stays the same. The last field decides whether the look was kept: 22 to 22 is a drift if no
    // edge moves more than a pixel, 22 to 23 is quick, and 0 means unknown, so 0 to 0 is quick
    // too.
    const std::vector<Case> cases = {
        {"moved a pixel", 22, {3, Rect{21, 19, 121, 79}, 22}, false},
        {"moved within its pixels", 22, {3, card, 22}, false},
        {"grew a pixel", 22, {3, Rect{20, 20, 121, 81}, 22}, false},
        {"moved two pixels", 22, {3, Rect{22, 20, 122, 80}, 22}, true},
        {"looks different in place", 22, {3, card, 23}, true},
        {"look not told", 0, {3, Rect{21, 20, 121, 80}, 0}, true},
    };
    for (const Case& c : cases) {
        DamageTracker t;
        std::vector<Item> a = {still, Item{2, card, c.shapeBefore}}, b = {still, c.next};
        t.Update(a, 7, 200, 100);
        // A slow drift still has to be redrawn; it is only left out of the quick area.
        EXPECT_FALSE(t.Update(b, 7, 200, 100).Empty()) << c.what;
        EXPECT_GT(t.LastChange().largestArea, 0) << c.what;
        EXPECT_EQ(t.LastChange().largestQuickArea > 0, c.quick) << c.what;
    }
}

TEST(DamageTracker, InvalidateDrawsEverythingOnce) {
    DamageTracker t;
    std::vector<Item> a = {At(1, 0, 0, 5, 5)}, b = a, c = a;
    t.Update(a, 1, 50, 50);
    t.Invalidate();
    EXPECT_EQ(t.Update(b, 1, 50, 50), (Rect{0, 0, 50, 50}));
    // The list is the same in all three calls, so this shows that the invalidation is used up by
    // one Update.
    EXPECT_TRUE(t.Update(c, 1, 50, 50).Empty());
}

TEST(DamageTracker, ProjectsPointsToPaddedPixelsAndBehindTheEyeToAll) {
    // Pixel units to clip space over a 128 x 64 view (powers of two keep it exact).
    const glm::mat4 ortho(glm::vec4(2.0f / 128, 0, 0, 0), glm::vec4(0, 2.0f / 64, 0, 0),
                          glm::vec4(0, 0, -1, 0), glm::vec4(-1, -1, 0, 1));
    const glm::vec3 quad[4] = {{16, 8, 0}, {32, 8, 0}, {32, 24, 0}, {16, 24, 0}};
    // x = 16 maps to 16 * 2 / 128 - 1 = -0.75 in clip space and back to pixel 16; one pixel of
    // padding on each side then gives 15 to 33 across and 7 to 25 up.
    EXPECT_EQ(DamageTracker::Project(ortho, quad, 4, {128, 64}), (Rect{15, 7, 33, 25}));
    const glm::vec3 off[2] = {{-40, -40, 0}, {-30, -30, 0}};
    EXPECT_TRUE(DamageTracker::Project(ortho, off, 2, {128, 64}).Empty());
    const glm::vec3 edge[2] = {{120, 60, 0}, {200, 90, 0}};
    // Padding applies to the near corner, 120 - 1 = 119, while the far corner is clipped to the
    // view.
    EXPECT_EQ(DamageTracker::Project(ortho, edge, 2, {128, 64}), (Rect{119, 59, 128, 64}));
    glm::mat4 behind(1.0f);
    behind[3][3] = -1.0f;  // w below zero
    // A point with w below zero has no usable place on screen, so the answer falls back to the
    // whole view rather than missing pixels.
    EXPECT_EQ(DamageTracker::Project(behind, quad, 1, {128, 64}), (Rect{0, 0, 128, 64}));
}

TEST(DamageTracker, FarApartChangesStayInTheirOwnBoxes) {
    struct Case {
        const char* what;
        std::vector<Rect> in;
        std::vector<Rect> expected;
    };
    const int k = DamageTracker::kJoinPx;
    // The gap of k - 1 is the widest whole-pixel gap under the join distance. In the three-box
    // case the third box is near the second but not the first, so a merged box must be able to
    // join further ones.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"two far apart", {{0, 0, 10, 10}, {500, 500, 510, 510}}, {{0, 0, 10, 10}, {500, 500, 510, 510}}},
        {"overlapping join", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 20, 20}}},
        {"nearer than the join distance",
         {{0, 0, 10, 10}, {10 + k - 1, 0, 40 + k, 10}},
         {{0, 0, 40 + k, 10}}},
        {"a join that reaches a third box",
         {{0, 0, 10, 10}, {5, 0, 100, 10}, {100 + k - 1, 0, 200, 10}},
         {{0, 0, 200, 10}}},
        {"covering most of the view", {{0, 0, 900, 900}, {940, 940, 1000, 1000}}, {{0, 0, 1000, 1000}}},
    };
    // One box more than kManyChanges. The expected right edge, 64 * 30 + 2 = 1922, holds only
    // while that constant is 64, so change them together.
    std::vector<Rect> crowd;
    for (int i = 0; i <= DamageTracker::kManyChanges; ++i) crowd.push_back({i * 30, 0, i * 30 + 2, 2});
    EXPECT_EQ(DamageTracker::Join(crowd, 2000, 1000), (std::vector<Rect>{{0, 0, 1922, 2}}))
        << "a crowd of far-apart changes is one box";
    for (const Case& c : cases) EXPECT_EQ(DamageTracker::Join(c.in, 1000, 1000), c.expected) << c.what;

    // Too many boxes: the cheapest joins go first, and the result never overlaps.
    std::vector<Rect> many;
    for (int i = 0; i < 12; ++i) many.push_back({i * 80, (i % 2) * 400, i * 80 + 10, (i % 2) * 400 + 10});
    const std::vector<Rect> out = DamageTracker::Join(many, 1000, 1000);
    ASSERT_LE(out.size(), size_t(DamageTracker::kMaxBoxes));
    // Overlapping boxes would have their shared pixels drawn twice.
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(out[i].Overlaps(out[j]));
    // Each input must lie wholly inside a single output box, which is stricter than being covered
    // by several together.
    for (const Rect& r : many) {
        bool covered = false;
        for (const Rect& o : out) covered |= o.x0 <= r.x0 && o.y0 <= r.y0 && o.x1 >= r.x1 && o.y1 >= r.y1;
        EXPECT_TRUE(covered);
    }
}

TEST(DamageTracker, BoxesCoverEveryChangeOfAFrame) {
    DamageTracker t;
    std::vector<Item> a = {At(1, 0, 0, 10, 10), At(2, 100, 100, 110, 110), At(3, 300, 0, 310, 10)};
    std::vector<Item> b = {At(1, 0, 0, 10, 10), At(9, 100, 100, 110, 110), At(8, 300, 0, 310, 10)};
    t.Update(a, 1, 400, 400);
    ASSERT_EQ(t.Boxes().size(), 1u);
    EXPECT_EQ(t.Boxes()[0], (Rect{0, 0, 400, 400}));
    EXPECT_EQ(t.Update(b, 1, 400, 400), (Rect{100, 0, 310, 110}));
    // The region above also spans the empty space between the two changes; the boxes keep them
    // apart and leave out the unchanged first item. The comparison depends on the boxes' order.
    EXPECT_EQ(t.Boxes(), (std::vector<Rect>{{100, 100, 110, 110}, {300, 0, 310, 10}}));
}
