/*
 * Checks lookups in small hand-built catalogs and the copy rules of a level definition. Row and
 * Salted build entries whose icons are named after their place, so a test can tell from the
 * returned id which row and grade answered. Lookups go by kind, then by grade, and a miss gives an
 * empty result. The level test tells edits on a copy from edits through GetInfo, which reach the
 * definition.
 */
#include <gtest/gtest.h>

#include "core/InfoCharaster.h"
#include "core/ScriptebleObjectCellInfo.h"
#include "core/ScriptebleObjectLevel.h"

namespace {

// Icons and models are filled in step, so the position in the list is the grade in both.
Info Row(TypeSell kind, std::initializer_list<const char*> icons) {
    Info r;
    r._typeCell = kind;
    for (const char* i : icons) {
        r.Icons.push_back(eng::Sprite{i});
        r.Model.push_back(eng::Template{i, nullptr});
    }
    return r;
}

SaltInfo Salted(TypeSell kind, int grade, std::initializer_list<const char*> icons) {
    SaltInfo s;
    s._typeCell = kind;
    s.Index = grade;
    for (const char* i : icons) s.Icons.push_back(eng::Sprite{i});
    return s;
}

}  // namespace

TEST(Catalog, CheckThereisIndexIsFalseOnlyAtTheGradeCount) {
    ScriptebleObjectCellInfo c;
    c.Info = {Row(TypeSell::Cell1, {"a0", "a1", "a2"})};
    struct Case {
        int index;
        bool exists;
    };
    for (Case k : {Case{1, true}, Case{2, true}, Case{3, false}, Case{0, true}})
        EXPECT_EQ(c.CheckThereisIndex(TypeSell::Cell1, k.index), k.exists) << k.index;
    // A kind without a row has no grade to merge into.
    EXPECT_FALSE(c.CheckThereisIndex(TypeSell::Cell2, 1));
}

// The later Cell2 row has three grades, yet grade 2 does not exist: rows of one kind are not
// merged, and the first hides the rest.
TEST(Catalog, FirstRowOfAKindWins) {
    ScriptebleObjectCellInfo c;
    c.Info = {Row(TypeSell::Cell2, {"first0", "first1"}), Row(TypeSell::Cell1, {"x"}),
              Row(TypeSell::Cell2, {"second0", "second1", "second2"})};
    c.SaltInfo = {Salted(TypeSell::Cell2, 1, {"s-first"}), Salted(TypeSell::Cell2, 1, {"s-second"})};
    EXPECT_EQ(c.GetCellSprite(TypeSell::Cell2, 1).id, "first1");
    EXPECT_EQ(c.GetCellModel(TypeSell::Cell2, 0).name, "first0");
    EXPECT_FALSE(c.CheckThereisIndex(TypeSell::Cell2, 2));
    EXPECT_EQ(c.GetCellNewSpriteInSalt(TypeSell::Cell2, 1, 0).id, "s-first");
}

TEST(Catalog, MissingRowsAndGradesGiveEmptyResults) {
    ScriptebleObjectCellInfo c;
    c.Info = {Row(TypeSell::Cell1, {"a0"})};
    c.SaltInfo = {Salted(TypeSell::Cell1, 0, {"s0"})};
    EXPECT_TRUE(c.GetCellSprite(TypeSell::Cell1, 1).Empty());
    EXPECT_TRUE(c.GetCellSprite(TypeSell::Cell1, -1).Empty());
    EXPECT_TRUE(c.GetCellSprite(TypeSell::Salt, 0).Empty());
    EXPECT_FALSE(c.GetCellModel(TypeSell::Bonus, 0));
    // Here the salted row for grade 0 exists but has a single icon, so place 1 is past its end.
    // The next line asks for a grade without a salted row.
    EXPECT_TRUE(c.GetCellNewSpriteInSalt(TypeSell::Cell1, 0, 1).Empty());
    EXPECT_TRUE(c.GetCellNewSpriteInSalt(TypeSell::Cell1, 1, 0).Empty());
}

TEST(LevelDefinition, BonusRewriteOfACopyLeavesTheDefinition) {
    ScriptebleObjectLevel def;
    InfoCharaster order;
    order._typeCell = {TypeSell::Cell1, TypeSell::Cell3};
    order.Index = {1, 2};
    order.Salt = {SailInfo{true, 1}, SailInfo{}};
    order.Grill = {false, true};
    def.Info = {order, order};

    InfoCharaster copy = def.GetCharasterInfo(0);
    copy.SetBonusCharaster(TypeSell::Bonus, 4);
    EXPECT_EQ(copy._typeCell, std::vector<TypeSell>{TypeSell::Bonus});
    EXPECT_EQ(copy.Index, std::vector<int>{4});
    // The rewrite leaves one kind and one grade but does not shorten Salt and Grill, so afterwards
    // the lists differ in length.
    EXPECT_EQ(copy.Salt, order.Salt);
    EXPECT_EQ(copy.Grill, order.Grill);
    EXPECT_EQ(def.GetInfo()[0], order);

    // This has to be a copy: the next line changes the definition in place, and a reference would
    // change with it and leave nothing to restore.
    const std::vector<InfoCharaster> start = def.GetInfo();
    def.GetInfo()[1].SetBonusCharaster(TypeSell::Bonus, 0);
    EXPECT_EQ(def.GetCharasterInfo(1)._typeCell, std::vector<TypeSell>{TypeSell::Bonus});
    def.SetStartInfo(start);
    EXPECT_EQ(def.GetCharasterInfo(1), order);
    EXPECT_EQ(def.GetCountCurrentLevel(), 2);
}
