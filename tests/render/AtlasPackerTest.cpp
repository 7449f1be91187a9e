/*
 * Exercises a packer that places rectangles in a sheet which grows in height. The constructor
 * takes the width, starting height, greatest height and padding; Insert gives an empty optional
 * when it cannot place a size. Together the tests cover random sizes, growth until full, and
 * refused sizes.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/AtlasPacker.h"

namespace {

using rnd::AtlasPacker;

// Strict comparisons let boxes share an edge: with x 0, w 10 beside x 10, 10 < 10 fails, so they
// do not overlap.
bool Overlap(const AtlasPacker::Rect& a, const AtlasPacker::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasPacker, MixedSizesNeverOverlapAndStayInside) {
    AtlasPacker p(512, 64, 2048, 2);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(4, 140);
    std::vector<AtlasPacker::Rect> placed;
    for (int i = 0; i < 300; ++i) {
        auto r = p.Insert(side(rng), side(rng));
        if (!r) break;
        placed.push_back(*r);
    }
    // Without this, an early break would let the pair checks below pass on almost nothing.
    ASSERT_GT(placed.size(), 40u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, p.Width());
        EXPECT_LE(a.y + a.h, p.Height());
        for (size_t j = i + 1; j < placed.size(); ++j)
            ASSERT_FALSE(Overlap(a, placed[j])) << i << " vs " << j;
    }
    // Rows of mixed heights still use a fair share of the sheet.
    EXPECT_GT(double(p.UsedArea()) / (double(p.Width()) * p.Height()), 0.45);
}

TEST(AtlasPacker, GrowsInHeightThenReportsFull) {
    AtlasPacker p(256, 64, 256, 0);
    int placed = 0;
    while (p.Insert(64, 64)) ++placed;
    // 4 per row, and the sheet doubled 64 -> 128 -> 256: 16 icons, then full.
    EXPECT_EQ(placed, 16);
    EXPECT_EQ(p.Height(), 256);
    EXPECT_FALSE(p.Insert(1, 1).has_value());
    EXPECT_FALSE(p.Insert(64, 64).has_value());
}

TEST(AtlasPacker, RejectsWhatCanNeverFit) {
    AtlasPacker p(128, 128, 256, 2);
    EXPECT_FALSE(p.Insert(0, 10));
    EXPECT_FALSE(p.Insert(10, -1));
    EXPECT_FALSE(p.Insert(127, 10));  // too wide once padded
    EXPECT_FALSE(p.Insert(10, 300));
    // With padding 2 this needs 128 x 256, the full width and greatest height.
    EXPECT_TRUE(p.Insert(126, 254));  // exactly the largest size
    EXPECT_EQ(p.Height(), 256);
    p.Clear();
    EXPECT_EQ(p.UsedArea(), 0);
    // The previous icon took the whole sheet, so this fits only because Clear released it.
    EXPECT_TRUE(p.Insert(100, 100));
}

}  // namespace
