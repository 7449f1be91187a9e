// The shipped content: structure, and a play-through of the unlocks that
// checks every level asks only for what the player can dispense by then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "core/GameContent.h"

namespace {

// The content is loaded on the first call and shared by the tests after it, so a load failure is
// reported in whichever test calls first.
const GameContent& Content() {
    static GameContent c = [] {
        std::string err;
        EXPECT_TRUE(GameContent::Load(PB_SOURCE_DIR "/assets", &err)) << err;
        return GameContent::Get();
    }();
    return c;
}

// Open dispensers after `wins` won levels, accumulating the bar in single
// precision exactly as the win screen does.
int OpenIndexAfter(int wins, const std::vector<float>& gains) {
    // The bar restarts at zero for each dispenser and drops what exceeds 1. With a gain of 0.4 it
    // goes 0.4, 0.8, then 1.2 cut to 1, so the third win opens the dispenser and the next bar
    // starts empty.
    int dop = 0;
    float bar = 0.0f;
    for (int w = 0; w < wins; ++w) {
        float next = 0.0f;
        // The gain is picked by the number of dispensers opened so far, not by the win. Once the
        // gains run out, the bar stays at zero and the count stops growing.
        if (dop < int(gains.size())) next = bar + gains[size_t(dop)];
        if (next > 1.0f) next = 1.0f;
        if (next >= 1.0f) {
            ++dop;
            next = 0.0f;
        }
        bar = next;
    }
    return dop;
}

// Day d is played after d - 1 wins. The first dispenser is open from the start, hence the <= in
// the loop: on day 1 the index is 0 and one kind is available.
std::set<TypeSell> Dispensable(int day) {
    const KitchenTuning& k = Content().Kitchen;
    const int open = OpenIndexAfter(day - 1, k.ProssentProgress);
    std::set<TypeSell> out;
    for (int i = 0; i <= open && i < int(k.Dispensers.size()); ++i) out.insert(k.Dispensers[size_t(i)].Types);
    return out;
}

// Returns the raw text so that tests can damage it before parsing. A file that does not open gives
// an empty string.
std::string Read(const std::string& name) {
    std::ifstream in(std::string(PB_SOURCE_DIR "/assets/") + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Content, CatalogRowsFollowTheKinds) {
    const ScriptebleObjectCellInfo& c = Content().GetCatalog();
    ASSERT_EQ(c.Info.size(), 9u);
    std::set<std::string> ingredientIcons;
    // A row's position must equal the number of its kind, so the nine rows have to stay in the
    // order of the enum.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ToInt(c.Info[size_t(i)]._typeCell), i);
    for (int i = 0; i < kIngredientKinds; ++i) {
        EXPECT_EQ(c.Info[size_t(i)].Icons.size(), 5u);
        for (auto& s : c.Info[size_t(i)].Icons) ingredientIcons.insert(s.id);
    }
    // Every grade of every chain looks different.
    EXPECT_EQ(ingredientIcons.size(), size_t(5 * kIngredientKinds));
    EXPECT_GE(c.GetGradeCount(TypeSell::Bonus), 6);
    // Each grade of the Bonus row needs its own lab recipe, so the two lists have to grow
    // together.
    EXPECT_EQ(size_t(c.GetGradeCount(TypeSell::Bonus)), Content().AlchimyLevels.size());
    EXPECT_GE(c.GetGradeCount(TypeSell::Salt), 2);
    EXPECT_LE(c.GetGradeCount(TypeSell::Salt), 3);
    for (const auto& lab : Content().AlchimyLevels) EXPECT_EQ(lab.InfoLevel.size(), 4u);
}

TEST(Content, EightDispensersOnePerIngredientAndTheSalt) {
    const KitchenTuning& k = Content().Kitchen;
    std::set<TypeSell> kinds;
    for (auto& d : k.Dispensers) kinds.insert(d.Types);
    EXPECT_EQ(k.Dispensers.size(), 8u);
    // Eight entries and eight distinct kinds together rule out a kind that is dispensed twice.
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_TRUE(kinds.count(TypeSell::Salt));
    EXPECT_FALSE(kinds.count(TypeSell::Bonus));
    // With gain g the next dispenser opens after ceil(1/g) wins.
    int wins = 0;
    for (size_t i = 0; i < k.ProssentProgress.size(); ++i) {
        // The small amount taken off before rounding up keeps a quotient a hair above a whole
        // number from costing an extra win. A gain of 0.5 needs 2 wins, one of 0.3 needs 4. The
        // sums can be added up because nothing carries over from one bar to the next.
        wins += int(std::ceil(1.0 / double(k.ProssentProgress[i]) - 1e-9));
        EXPECT_EQ(OpenIndexAfter(wins, k.ProssentProgress), int(i) + 1) << "dispenser " << i + 1;
        // One win fewer must still leave the dispenser closed, which pins the opening to the exact
        // win.
        EXPECT_EQ(OpenIndexAfter(wins - 1, k.ProssentProgress), int(i)) << "dispenser " << i + 1;
    }
}

TEST(Content, EveryLevelOrdersOnlyWhatCanBeDispensedByThen) {
    const auto& levels = Content().Levels;
    ASSERT_GE(levels.size(), 30u);
    EXPECT_GE(levels[0]->GetCountCurrentLevel(), 2);
    int firstSalt = 0, firstGrill = 0, saltOpenDay = 0;
    // Finds the first day on which salt can be dispensed, and the loop ends there.
    for (int day = 1; day <= 40 && !saltOpenDay; ++day)
        if (Dispensable(day).count(TypeSell::Salt)) saltOpenDay = day;
    for (size_t p = 0; p < levels.size(); ++p) {
        const int day = int(p) + 1;
        const std::set<TypeSell> can = Dispensable(day);
        for (int c = 0; c < levels[p]->GetCountCurrentLevel(); ++c) {
            // An order's lists run in parallel: entry i of the kinds, grades, salt and grill
            // describes the same line. Salt and Grill may also be empty, which means no line has
            // that extra, so they are tested before being indexed.
            const InfoCharaster o = levels[p]->GetCharasterInfo(c);
            SCOPED_TRACE(testing::Message() << "day " << day << " customer " << c);
            ASSERT_GE(o._typeCell.size(), 1u);
            ASSERT_LE(o._typeCell.size(), 3u);
            for (size_t i = 0; i < o._typeCell.size(); ++i) {
                EXPECT_TRUE(can.count(o._typeCell[i])) << "line " << i;
                EXPECT_GE(o.Index[i], 0);
                // Ingredient chains have five grades, 0 to 4, so an order never asks for the top
                // one.
                EXPECT_LE(o.Index[i], 3);
                if (!o.Salt.empty() && o.Salt[i].SailActive) {
                    EXPECT_TRUE(can.count(TypeSell::Salt));
                    // Days count from 1, so 0 can stand for "not seen yet" and only the first day
                    // is kept.
                    if (!firstSalt) firstSalt = day;
                }
                if (!o.Grill.empty() && o.Grill[i] && !firstGrill) firstGrill = day;
            }
        }
        // Cells that lie on the grid at the start follow the same rule as orders: their kind must
        // already be dispensable.
        for (TypeSell kind : levels[p]->GetInfoBonus()._typeCell)
            EXPECT_TRUE(can.count(kind)) << "start cell, day " << day;
    }
    EXPECT_EQ(firstSalt, 7);
    EXPECT_EQ(firstGrill, 8);
    // Salt must be open before the day it is first ordered, not on that same day.
    EXPECT_LT(saltOpenDay, firstSalt);
}

TEST(Content, LabRecipesUseIngredientsOpenWhenTheDishCanBeMade) {
    // The lab opens on day 15 and makes at most one dish a day.
    const auto& labs = Content().AlchimyLevels;
    for (size_t i = 0; i < labs.size(); ++i) {
        // Dish i can be made on day 15 + i at the earliest, so dish 0 is checked against day 15
        // and dish 2 against day 17. Later days only add dispensers, so the earliest day is the
        // strictest.
        const std::set<TypeSell> can = Dispensable(15 + int(i));
        for (const LevelAlchimy& line : labs[i].InfoLevel) {
            EXPECT_TRUE(can.count(line.TypeCellAlchimy)) << "dish " << i;
            EXPECT_LE(line.Index, 3) << "dish " << i;
        }
    }
}

TEST(Content, BrokenContentNamesTheFileAndTheEntry) {
    const std::string catalog = Read("catalog.json"), levels = Read("levels.json"),
                      kitchen = Read("kitchen.json");
    // Changes the first match alone, which is why the expected messages point at the first level,
    // customer or row. Text that is not found fails the test, since an undamaged file would no
    // longer test the case.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // Each case carries all three texts, normally with one damaged, and the start of the message
    // it must give.
    struct Case {
        std::string catalog, levels, kitchen, expect;
    };
    // Some cases pass one rule to reach another. One queue point is within the kitchen's own
    // range, so the error comes from the levels. Seven columns and six rows are each allowed, but
    // make 42 slots. Four bubbles with five tray places keep the tray rule satisfied, so the range
    // is what fails. 4294967296 would become a valid grade 0 if cut to 32 bits. 2147483647 does
    // fit an int, but doubling it or adding 1 would overflow, so the range must be checked before
    // the sums.
    const std::vector<Case> cases = {
        {replace(catalog, "\"emoji\": \"1F345\", ", ""), levels, kitchen,
         "catalog.json: rows[0] (Cell1) grade 0: missing field \"emoji\""},
        {replace(catalog, "\"kind\": \"Cell2\"", "\"kind\": \"Cell9\""), levels, kitchen,
         "catalog.json: rows[1]: unknown kind \"Cell9\""},
        {catalog,
         replace(levels, "{\"kind\": \"Cell1\", \"grade\": 1}", "{\"kind\": \"Cell1\", \"grade\": 7}"),
         kitchen, "levels.json: levels[0] customer 0 line 0: grade 7 does not exist for Cell1"},
        {catalog,
         replace(levels, "{\"lines\": [{\"kind\": \"Cell1\", \"grade\": 1}]}",
                 "{\"lines\": [{\"kind\": \"Cell1\", \"grade\": 1}, {\"kind\": \"Cell1\", \"grade\": 1}, "
                 "{\"kind\": \"Cell1\", \"grade\": 1}, {\"kind\": \"Cell1\", \"grade\": 1}]}"),
         kitchen, "levels.json: levels[0] customer 0: order longer than the bubbles (3)"},
        {catalog,
         replace(levels, "{\"kind\": \"Cell1\", \"grade\": 1}",
                 "{\"kind\": \"Cell1\", \"grade\": 1, \"salt\": 0}"),
         kitchen, "levels.json: levels[0] customer 0 line 0: no salted variant in the catalog"},
        {catalog, levels, replace(kitchen, "\"queuePoints\": 6", "\"queuePoints\": 1"),
         "levels.json: levels[0]: more customers than queue points (1)"},
        {catalog, levels, replace(kitchen, "[0.5, ", "["),
         "kitchen.json: barGains: one gain per dispenser after the first"},
        {catalog, levels, "{ nope", "kitchen.json: not valid JSON"},
        // More than the kitchen scene can lay out.
        {catalog, levels, replace(kitchen, "\"columns\": 5", "\"columns\": 8"),
         "kitchen.json: grid.columns: must lie in 1..7"},
        {catalog, levels, replace(kitchen, "\"rows\": 4", "\"rows\": 0"),
         "kitchen.json: grid.rows: must lie in 1..6"},
        {catalog, levels,
         replace(replace(kitchen, "\"columns\": 5", "\"columns\": 7"), "\"rows\": 4", "\"rows\": 6"),
         "kitchen.json: grid: more than 40 slots"},
        {catalog, levels, replace(kitchen, "\"queuePoints\": 6", "\"queuePoints\": 7"),
         "kitchen.json: queuePoints: must lie in 1..6"},
        {catalog, levels,
         replace(replace(kitchen, "\"bubblesPerCustomer\": 3", "\"bubblesPerCustomer\": 4"),
                 "\"trayPlaces\": 4", "\"trayPlaces\": 5"),
         "kitchen.json: bubblesPerCustomer: must lie in 1..3"},
        {catalog, levels, replace(kitchen, "\"trayPlaces\": 4", "\"trayPlaces\": 3"),
         "kitchen.json: trayPlaces: must be bubblesPerCustomer + 1"},
        // Integers past int are range errors, never truncated (4294967301 is not 5).
        {replace(catalog, "\"grade\": 0, \"level\"", "\"grade\": 4294967296, \"level\""), levels, kitchen,
         "catalog.json: rows[7] (Bonus) grade 0 recipe[2]: \"grade\" is out of range"},
        {replace(catalog, "\"grade\": 0, \"level\"", "\"grade\": 9223372036854775808, \"level\""), levels,
         kitchen, "catalog.json: rows[7] (Bonus) grade 0 recipe[2]: \"grade\" is out of range"},
        {catalog, levels, replace(kitchen, "\"columns\": 5", "\"columns\": 4294967301"),
         "kitchen.json: grid: \"columns\" is out of range"},
        {catalog, levels,
         replace(kitchen, "\"columns\": 5, \"rows\": 4", "\"columns\": 2147483647, \"rows\": 2"),
         "kitchen.json: grid.columns: must lie in 1..7"},
        {catalog, levels, replace(kitchen, "\"bubblesPerCustomer\": 3", "\"bubblesPerCustomer\": 2147483647"),
         "kitchen.json: bubblesPerCustomer: must lie in 1..3"},
        {catalog,
         replace(levels, "{\"kind\": \"Cell1\", \"grade\": 1}",
                 "{\"kind\": \"Cell1\", \"grade\": 4294967297}"),
         kitchen, "levels.json: levels[0] customer 0 line 0: \"grade\" is out of range"},
        // A number the reader cannot hold still names the file.
        {catalog, levels, replace(kitchen, "[0.5, ", "[1e400, "), "kitchen.json: not valid JSON"},
        // A newline in a text from the file stays escaped on the one line.
        {replace(catalog, "\"kind\": \"Cell2\"", "\"kind\": \"Cell\\n9\""), levels, kitchen,
         "catalog.json: rows[1]: unknown kind \"Cell\\n9\""},
        // Megabytes of whitespace before a bad byte are not quoted back.
        {catalog, levels, std::string(4 << 20, ' ') + "\x01", "kitchen.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        GameContent out;
        std::string err;
        EXPECT_FALSE(GameContent::Parse(c.catalog, c.levels, c.kitchen, out, &err)) << c.expect;
        // rfind from position 0 matches at the start alone, so the message must begin with the
        // file and entry, and may go on with details.
        EXPECT_EQ(err.rfind(c.expect, 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos);
        // The limit keeps input from being echoed at length: the last case is over four million
        // characters long.
        EXPECT_LT(err.size(), 500u) << err.substr(0, 500);
    }
    GameContent ok;
    std::string err;
    // The unchanged files must parse, which shows that the failures above come from the edits.
    EXPECT_TRUE(GameContent::Parse(catalog, levels, kitchen, ok, &err)) << err;
}

TEST(Content, AnEmojiPastTheCapLoadsWithAWarningNamingTheEntry) {
    std::string catalog = Read("catalog.json");
    std::string seq = "1F345";
    // Starts at 1 because seq already holds one codepoint, which gives exactly the 20000 the
    // warning names.
    for (int i = 1; i < 20000; ++i) seq += "-1F345";
    // The 7 covers the five characters of the code and both quotes, and the new text brings its
    // own quotes.
    catalog.replace(catalog.find("\"1F345\""), 7, "\"" + seq + "\"");
    GameContent out;
    std::string err;
    ASSERT_TRUE(GameContent::Parse(catalog, Read("levels.json"), Read("kitchen.json"), out, &err)) << err;
    ASSERT_EQ(out.Warnings.size(), 1u);
    EXPECT_EQ(out.Warnings[0].rfind("catalog.json: rows[0] (Cell1) grade 0: emoji of 20000 codepoints", 0),
              0u)
        << out.Warnings[0];
    EXPECT_NE(out.Warnings[0].find("stand-in badge"), std::string::npos);
    // Parses into the same object on purpose: warnings from the earlier load must be gone, not
    // added to.
    EXPECT_TRUE(
        GameContent::Parse(Read("catalog.json"), Read("levels.json"), Read("kitchen.json"), out, &err));
    EXPECT_TRUE(out.Warnings.empty());
}
