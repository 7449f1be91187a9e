/*
 * Checks the coin arithmetic of a level without an engine: the price of one serve, the count kept
 * on its save record, and the running sum. Results past the int range must stop at INT_MAX instead
 * of wrapping.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "economy/CellItemWorkSpace.h"
#include "economy/Data.h"
#include "economy/LevelPurse.h"

namespace {

TEST(LevelPurse, CoinValueGrowsWithGradeAndMasteryAndRoundsHalvesToEven) {
    struct Case {
        int grade, mastery, coins;
    };
    // The base is 3 coins; each grade multiplies it by 2.2, and mastery 1 and 2 by 1.3 and 1.5.
    // Grade 1 with mastery 2 is 3 * 2.2 * 1.5 = 9.9, paid as 10.
    const Case cases[] = {
        {0, 0, 3},   // 3
        {1, 0, 7},   // 6.6
        {2, 0, 15},  // 14.52
        {0, 1, 4},   // 3.9
        {0, 2, 4},   // 4.5, the even neighbour
        {1, 2, 10},  // 9.9
        // Hand-edited records: a huge value pins at the int limit, a negative one pays as 0.
        {60, 0, INT_MAX},
        {4, 1'000'000'000, INT_MAX},
        {4, INT_MAX, INT_MAX},
        {1, -5, 7},
        {-3, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelPurse::CoinValue(c.grade, c.mastery), c.coins)
            << "grade " << c.grade << " mastery " << c.mastery;
}

TEST(LevelPurse, PayForCountsTheServeOnItsRecordAndPaysItsMastery) {
    Data save;
    auto rec = std::make_shared<CellItemWorkSpace>();
    rec->Types = TypeSell::Cell2;
    rec->Index = 1;
    rec->Level = 2;
    save.InfoWorkSpace.push_back(rec);
    // The record's Index is the grade and its Level the mastery, hence 10 coins.
    EXPECT_EQ(LevelPurse::PayFor(save, TypeSell::Cell2, 1), 10);
    EXPECT_EQ(LevelPurse::PayFor(save, TypeSell::Cell2, 1), 10);
    EXPECT_EQ(rec->CurrentCount, 2);
    // No record: nothing paid, nothing counted.
    EXPECT_EQ(LevelPurse::PayFor(save, TypeSell::Cell3, 0), 0);
    // The kind exists but this grade has no record; both must match.
    EXPECT_EQ(LevelPurse::PayFor(save, TypeSell::Cell2, 2), 0);
    EXPECT_EQ(rec->CurrentCount, 2);
    rec->CurrentCount = CellItemWorkSpace::kMaxCount;
    // A full counter stays at its limit.
    LevelPurse::PayFor(save, TypeSell::Cell2, 1);
    EXPECT_EQ(rec->CurrentCount, CellItemWorkSpace::kMaxCount);
}

TEST(LevelPurse, CollectsAndMultipliesWithoutWrapping) {
    LevelPurse p;
    EXPECT_EQ(p.Collected(), 0);
    p.Collect(30);
    p.Collect(7);
    EXPECT_EQ(p.Collected(), 37);
    p.Multiply(3);
    EXPECT_EQ(p.Collected(), 111);
    p.Collect(INT_MAX);
    EXPECT_EQ(p.Collected(), INT_MAX);
    LevelPurse q;
    // The sum itself still fits an int; four times it does not.
    q.Collect(INT_MAX / 2 + 5);
    q.Multiply(4);
    EXPECT_EQ(q.Collected(), INT_MAX);
}

}  // namespace
