/*
 * Checks how the player's save lives on disk: its creation, its layout, its rewrites and its
 * recovery from damage. A typical test starts a game, changes records in memory or the file
 * itself, starts again on the same directory and compares the live data, the file text and the
 * captured log. Changes to live records stay in memory until a pause, resume, quit or SaveField
 * writes them, so a test must trigger one of these before it restarts. SaveFileFormat reads and
 * writes the same text without an engine, which lets tests build and check files independently of
 * the running controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "EconomyFixture.h"
#include "economy/DataShop.h"
#include "economy/SaveFileFormat.h"
#include "engine/util/LogCapture.h"

TEST(SaveData, FreshRunCreatesOneZeroRecordPerIngredientGradeAndFirstShopItemsOwned) {
    EconomyGame g;
    // A stray file from an earlier install is replaced on a fresh run.
    std::filesystem::create_directories(g.dir);
    { std::ofstream(g.SavePath()) << "{\"InfoWorkSpace\":[]}"; }
    g.Start();
    const Data& d = g.Save().DataInfo;
    // The standard catalog has 43 grades in nine rows, but only the seven ingredient rows get
    // records: 7 x 5 = 35. The lab row (6) and the salt row (2) get none.
    ASSERT_EQ(d.InfoWorkSpace.size(), 35u);
    for (size_t i = 0; i < 35; ++i) {
        // Records run kind by kind, then grade by grade, so position 12 is kind 2, grade 2.
        EXPECT_EQ(int(d.InfoWorkSpace[i]->Types), int(i / 5));
        EXPECT_EQ(d.InfoWorkSpace[i]->Index, int(i % 5));
        EXPECT_EQ(d.InfoWorkSpace[i]->CurrentCount, 0);
        EXPECT_EQ(d.InfoWorkSpace[i]->Level, 0);
    }
    const auto& shop = DataShop::Content();
    ASSERT_TRUE(d.InfoShop);
    // The order here must match the category order of DataShop::Content(), because both are
    // indexed by the same c below.
    const std::vector<int>* lists[] = {&d.InfoShop->Plate, &d.InfoShop->Bank, &d.InfoShop->BackGround};
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(lists[c]->size(), shop[size_t(c)].Info.size());
        for (size_t j = 0; j < lists[c]->size(); ++j) EXPECT_EQ((*lists[c])[j], j == 0 ? 1 : 0);
    }
    EXPECT_EQ(eng::Settings().GetInt("FirstGame", 0), 1);
    // Pretty-printed, keys in field order, kinds as integers.
    const std::string text = g.SaveText();
    // rfind with start position 0 can only match at the very beginning, so this is a prefix test
    // on the exact bytes, indentation included.
    EXPECT_EQ(
        text.rfind(
            "{\n    \"InfoWorkSpace\": [\n        {\n            \"Types\": 0,\n            \"Index\": 0,\n"
            "            \"CurrentCount\": 0,\n            \"Level\": 0\n        },",
            0),
        0u)
        << text.substr(0, 200);
    EXPECT_LT(text.find("\"InfoWorkSpace\""), text.find("\"InfoShop\""));
    EXPECT_LT(text.find("\"Plate\""), text.find("\"Bank\""));
    EXPECT_LT(text.find("\"Bank\""), text.find("\"BackGround\""));
}

// Makes changes in one run, then starts two more. Each later run must find the same values, add no
// record, log no warning and leave the file alone while loading.
TEST(SaveData, LaterRunsReadTheFileAndNeverAddOrResetRecords) {
    EconomyGame g;
    g.Start();
    CellItemWorkSpace* r = g.Save().DataInfo.FindRecord(TypeSell::Cell3, 2);
    ASSERT_TRUE(r);
    r->CurrentCount = 4;
    r->Level = 2;
    g.Save().SaveBuyNewSkin(TypeShop::Bank, 2);
    g.Save().SaveBuyNewSkin(static_cast<TypeShop>(7), 0);  // no such category: nothing changes
    // Pausing and resuming each write the file, so the edits above are on disk before Start drops
    // this engine.
    g.engine->SendPause(true);
    g.engine->SendPause(false);
    for (int run = 0; run < 2; ++run) {
        // The capture has to exist before Start, since the file is read and any warning logged
        // during startup.
        eng::LogCapture log;
        g.Start();
        const Data& d = g.Save().DataInfo;
        ASSERT_EQ(d.InfoWorkSpace.size(), 35u);
        CellItemWorkSpace* again = d.FindRecord(TypeSell::Cell3, 2);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->CurrentCount, 4);
        EXPECT_EQ(again->Level, 2);
        EXPECT_EQ(d.InfoShop->Bank[2], 1);
        EXPECT_EQ(g.Save().CompletedWrites(), 0) << "a clean file is read, not rewritten";
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;
        // Quitting writes the file again, so the second pass reads a save produced by a run that
        // had itself loaded one.
        g.engine->SendQuit();
    }
}

TEST(SaveData, PauseResumeAndQuitEachWriteTheFile) {
    EconomyGame g;
    g.Start();
    // The fresh run creates the file during Start, so writes are counted from here and not from
    // zero.
    const int base = g.Save().CompletedWrites();
    g.Save().DataInfo.InfoWorkSpace[0]->CurrentCount = 3;
    g.engine->SendPause(true);
    g.engine->SendPause(false);
    // One write for the pause and one for the resume; the quit below adds the third.
    EXPECT_EQ(g.Save().CompletedWrites(), base + 2);
    g.engine->SendQuit();
    EXPECT_EQ(g.Save().CompletedWrites(), base + 3);
    EXPECT_NE(g.SaveText().find("\"CurrentCount\": 3"), std::string::npos);
}

TEST(SaveData, SurvivesSceneLoadsAsTheOneInstance) {
    EconomyGame g;
    g.Start();
    JsonController* first = &g.Save();
    first->DataInfo.InfoWorkSpace[0]->CurrentCount = 2;
    // The scene is built again, BuildSaveData included, so this is where a second controller could
    // appear. The count of 2 was not saved by the test; it has to come from the object that
    // survived.
    g.Reload();
    EXPECT_EQ(JsonController::Instance(), first);
    EXPECT_EQ(g.Save().DataInfo.InfoWorkSpace[0]->CurrentCount, 2);
    EXPECT_EQ(eng::FindObjectsOfType<JsonController>().size(), 1u);
}

TEST(SaveFormat, ReaderAndWriterRoundTripByteForByte) {
    EconomyGame g;
    g.Start();
    // Position 7 is kind 1, grade 2. Nonzero values make sure the round trip carries real content
    // and not just defaults.
    g.Save().DataInfo.InfoWorkSpace[7]->CurrentCount = 5;
    g.Save().DataInfo.InfoWorkSpace[7]->Level = 3;
    g.Save().SaveField();
    const std::string text = g.SaveText();
    auto back = SaveFileFormat::Read(text);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.dropped.empty());
    // Comparing the text, not the parsed values, also pins key order, indentation and record
    // order.
    EXPECT_EQ(SaveFileFormat::Write(back.data), text);

    // The compact form parses to the same content; whitespace does not matter.
    const std::string compact =
        R"({"InfoWorkSpace":[{"Types":0,"Index":0,"CurrentCount":0,"Level":0}],"InfoShop":{"Plate":[1],"Bank":[],"BackGround":[]}})";
    auto c = SaveFileFormat::Read(compact);
    ASSERT_TRUE(c.ok);
    ASSERT_EQ(c.data.InfoWorkSpace.size(), 1u);
    EXPECT_EQ(c.data.InfoShop->Plate, std::vector<int>{1});
    // The writer pretty-prints, so its output differs from the compact text; both are parsed to
    // compare content only.
    EXPECT_EQ(nlohmann::json::parse(SaveFileFormat::Write(c.data)), nlohmann::json::parse(compact));
}

// Each damaged file ends with a loadable save of all 35 records and a warning.
TEST(SaveData, CorruptFilesEndWithALoadableSaveAndAWarning) {
    // damage receives the intact file text and returns what is put on disk in its place; a case
    // that ignores its argument replaces the whole file.
    struct Case {
        const char* name;
        std::function<std::string(const std::string& good)> damage;
    };
    // The cases need two kinds of recovery. Garbage, empty, truncated and wrongly shaped files
    // give no usable record list, so the count has to come from the backup. The last two spoil
    // only record 0 and leave the other 34 records readable.
    const std::vector<Case> cases = {
        {"garbage", [](const std::string&) { return std::string("\x01\xffnot json at all"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"top level wrong type", [](const std::string&) { return std::string("[1,2,3]"); }},
        {"list wrong type",
         [](const std::string&) { return std::string(R"({"InfoWorkSpace":"x","InfoShop":{}})"); }},
        {
            "field wrong type",
            [](const std::string& s) {
                std::string t = s;
                // find stops at the first match, which is record 0. The 17 characters are the key,
                // the colon, the space and the digit, so the number becomes a string and the JSON
                // itself stays valid.
                t.replace(t.find("\"CurrentCount\": 0"), 17, "\"CurrentCount\": \"0\"");  // record 0
                return t;
            },
        },
        {
            "negative kind",
            [](const std::string& s) {
                std::string t = s;
                t.replace(t.find("\"Types\": 0"), 10, "\"Types\": -1");  // record 0
                return t;
            },
        },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyGame g;
        g.Start();
        // Position 3 is the marker followed through the repair. No case edits it alone, so a 4
        // after the restart shows that served counts survived, while a rebuild from zero would
        // fail.
        g.Save().DataInfo.InfoWorkSpace[3]->CurrentCount = 4;
        g.Save().SaveField();
        g.Save().SaveField();  // the backup now holds the count too
        const std::string good = g.SaveText();
        // The game is stopped before the file is overwritten, so the old run cannot write over the
        // damage.
        g.Stop();
        { std::ofstream(g.SavePath(), std::ios::binary | std::ios::trunc) << c.damage(good); }

        eng::LogCapture log;
        g.Start();
        EXPECT_TRUE(log.ContainsPart(eng::LogLevel::Warning, "Save file"));
        ASSERT_EQ(g.Save().DataInfo.InfoWorkSpace.size(), 35u);
        // The backup or the rest of the file keeps the served count.
        EXPECT_EQ(g.Save().DataInfo.InfoWorkSpace[3]->CurrentCount, 4);
        // The repaired save is on disk and reads cleanly.
        auto disk = SaveFileFormat::Read(g.SaveText());
        // The file is parsed again here because correct data in memory would not show that the
        // repair was written.
        ASSERT_TRUE(disk.ok) << disk.error;
        EXPECT_TRUE(disk.dropped.empty());
        EXPECT_EQ(disk.data.InfoWorkSpace.size(), 35u);
        ASSERT_TRUE(disk.data.InfoShop);
        // The first plate must still be owned, also after the case whose InfoShop object was
        // empty.
        EXPECT_EQ(disk.data.InfoShop->Plate.at(0), 1);
        // The repair never turns the good backup into the damaged file: a kill before the next
        // save must still find one.
        auto bak = SaveFileFormat::Read(eng::ReadFile(eng::BackupPath(g.SavePath())).value_or(""));
        ASSERT_TRUE(bak.ok) << bak.error;
        EXPECT_TRUE(std::any_of(bak.data.InfoWorkSpace.begin(), bak.data.InfoWorkSpace.end(),
                                [](const auto& r) { return r->CurrentCount == 4; }));
    }
}

// Deletes the save and its backup but keeps the settings store, where FirstGame is already 1. The
// run is therefore not a first one: the content is rebuilt from zero and the loss is logged as a
// warning.
TEST(SaveData, NoUsableFileNorBackupRebuildsFreshContent) {
    EconomyGame g;
    g.Start();
    g.Stop();
    std::filesystem::remove(g.SavePath());
    std::filesystem::remove(eng::BackupPath(g.SavePath()));
    eng::LogCapture log;
    g.Start();
    EXPECT_TRUE(log.ContainsPart(eng::LogLevel::Warning, "rebuilt"));
    ASSERT_EQ(g.Save().DataInfo.InfoWorkSpace.size(), 35u);
    EXPECT_TRUE(std::filesystem::exists(g.SavePath()));
}

TEST(SaveData, CatalogThatGainedGradesGetsZeroRecordsAndKeepsTheRest) {
    EconomyGame g;
    g.Start();
    g.Save().DataInfo.FindRecord(TypeSell::Cell1, 4)->CurrentCount = 3;
    g.Save().DataInfo.FindRecord(TypeSell::Cell2, 0)->Level = 1;
    // The quit writes both edits to disk; the next Start reads them with a larger catalog.
    g.engine->SendQuit();

    // The position in this list is the kind, so entry 0 is Cell1 and entry 6 is Cell7.
    auto grades = EconomyGame::StandardGrades();
    grades[0] = 6;  // Cell1 gained a grade
    grades[6] = 7;  // Cell7 gained two
    g.Start(grades);
    const Data& d = g.Save().DataInfo;
    // 35 old records plus one for Cell1 and two for Cell7.
    ASSERT_EQ(d.InfoWorkSpace.size(), 38u);
    ASSERT_TRUE(d.FindRecord(TypeSell::Cell1, 5));
    EXPECT_EQ(d.FindRecord(TypeSell::Cell1, 5)->CurrentCount, 0);
    EXPECT_EQ(d.FindRecord(TypeSell::Cell7, 6)->Level, 0);
    EXPECT_EQ(d.FindRecord(TypeSell::Cell1, 4)->CurrentCount, 3);
    EXPECT_EQ(d.FindRecord(TypeSell::Cell2, 0)->Level, 1);
    // Catalog order: the new Cell1 grade sits before the first Cell2 record.
    EXPECT_EQ(d.InfoWorkSpace[5]->Types, TypeSell::Cell1);
    EXPECT_EQ(d.InfoWorkSpace[5]->Index, 5);
    // And it reached the file.
    EXPECT_EQ(SaveFileFormat::Read(g.SaveText()).data.InfoWorkSpace.size(), 38u);
}

// A file from another content set holds records this catalog does not know:
// they come back from every rewrite untouched and in their place, and the
// file's own order stays.
TEST(SaveData, RecordsTheCatalogDoesNotKnowSurviveRewritesInTheirPlace) {
    // Builds one record from plain numbers, so a case can use kinds and grades that have no name
    // or no catalog entry.
    auto rec = [](int kind, int grade, int count, int level) {
        CellItemWorkSpace r;
        r.Types = static_cast<TypeSell>(kind);
        r.Index = grade;
        r.CurrentCount = count;
        r.Level = level;
        return std::make_shared<CellItemWorkSpace>(r);
    };
    struct Case {
        const char* what;
        std::function<void(Data&)> edit;  // turns the first-run file into the stored one
        std::vector<int> grades;          // the catalog this run reads it with
        size_t unknown;                   // records outside that catalog
    };
    const auto standard = EconomyGame::StandardGrades();
    // Read with this catalog, the stored Cell1 record of grade 4 becomes unknown, because only
    // grades 0 to 3 exist.
    auto older = standard;
    older[0] = 4;  // Cell1 had one grade fewer
    // Positions count in the first-run file, five records to a kind. An insert at 5 falls between
    // Cell1 and Cell2, and one at 12 falls between grades 1 and 2 of kind 2. Kind 7 is in the
    // catalog but counts as unknown, since lab dishes have no save records.
    const std::vector<Case> cases = {
        {"a lab dish record between two kinds",
         [&](Data& d) { d.InfoWorkSpace.insert(d.InfoWorkSpace.begin() + 5, rec(7, 2, 3, 1)); }, standard, 1},
        {"a kind from a newer content set first, a salt record last",
         [&](Data& d) {
             d.InfoWorkSpace.insert(d.InfoWorkSpace.begin(), rec(42, 0, 9, 2));
             d.InfoWorkSpace.push_back(rec(8, 1, 0, 0));
         },
         standard, 2},
        {"a grade the catalog lacks, in the middle of its kind",
         [&](Data& d) { d.InfoWorkSpace.insert(d.InfoWorkSpace.begin() + 12, rec(2, 9, 1, 0)); }, standard,
         1},
        {"a grade an older catalog lacks", [](Data& d) { d.InfoWorkSpace[4]->CurrentCount = 2; }, older, 1},
        {"records in an order of their own",
         [](Data& d) { std::reverse(d.InfoWorkSpace.begin(), d.InfoWorkSpace.end()); }, standard, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EconomyGame g;
        g.Start();
        g.Stop();
        // This parsed copy knows no catalog and keeps all records in one list. It serves as the
        // expected file for the rest of the case and gets the same changes as the live game.
        SaveFileFormat::ReadResult stored = SaveFileFormat::Read(g.SaveText());
        ASSERT_TRUE(stored.ok);
        c.edit(stored.data);
        const std::string text = SaveFileFormat::Write(stored.data);
        { std::ofstream(g.SavePath(), std::ios::binary | std::ios::trunc) << text; }

        eng::LogCapture log;
        g.Start(c.grades);
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;
        EXPECT_EQ(g.Save().CompletedWrites(), 0) << "nothing to repair: the file is not rewritten on load";
        const Data& live = g.Save().DataInfo;
        // Records outside the catalog are held apart from the live list, yet must return to their
        // old positions when the file is written.
        EXPECT_EQ(live.Unknown.size(), c.unknown);
        for (const auto& r : live.InfoWorkSpace) {
            const int kind = static_cast<int>(r->Types);
            // Leaving out the lab and salt rows gives 9 - 2 = 7, so live kinds are 0 to 6. The
            // assertion also guards the index into grades on the next line.
            ASSERT_LT(size_t(kind), c.grades.size() - 2);
            EXPECT_LT(r->Index, c.grades[size_t(kind)]) << "only records the catalog knows are live";
        }

        // A serve counted on a known record reaches the file; all else is as it was.
        CellItemWorkSpace* served = live.FindRecord(TypeSell::Cell2, 1);
        ASSERT_TRUE(served);
        served->CurrentCount += 1;
        g.engine->SendPause(true);
        // The record is found by kind and grade because its position varies: 6 in the plain file,
        // 7 after the insert at 5, 28 in the reversed one.
        for (auto& r : stored.data.InfoWorkSpace)
            if (r->Types == TypeSell::Cell2 && r->Index == 1) r->CurrentCount += 1;
        EXPECT_EQ(g.SaveText(), SaveFileFormat::Write(stored.data));

        // And the next run reads the same back.
        g.Start(c.grades);
        EXPECT_EQ(g.Save().DataInfo.Unknown.size(), c.unknown);
        // Loading a clean file writes nothing, so an explicit save is needed to test the rewrite
        // made from reloaded data.
        g.Save().SaveField();
        EXPECT_EQ(g.SaveText(), SaveFileFormat::Write(stored.data));
    }
}
