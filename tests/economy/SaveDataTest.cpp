#include <gtest/gtest.h>

#include <fstream>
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
    ASSERT_EQ(d.InfoWorkSpace.size(), 35u);
    for (size_t i = 0; i < 35; ++i) {
        EXPECT_EQ(int(d.InfoWorkSpace[i]->Types), int(i / 5));
        EXPECT_EQ(d.InfoWorkSpace[i]->Index, int(i % 5));
        EXPECT_EQ(d.InfoWorkSpace[i]->CurrentCount, 0);
        EXPECT_EQ(d.InfoWorkSpace[i]->Level, 0);
    }
    const auto& shop = DataShop::Content();
    ASSERT_TRUE(d.InfoShop);
    const std::vector<int>* lists[] = {&d.InfoShop->Plate, &d.InfoShop->Bank, &d.InfoShop->BackGround};
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(lists[c]->size(), shop[size_t(c)].Info.size());
        for (size_t j = 0; j < lists[c]->size(); ++j) EXPECT_EQ((*lists[c])[j], j == 0 ? 1 : 0);
    }
    EXPECT_EQ(eng::Settings().GetInt("FirstGame", 0), 1);
    // Pretty-printed, keys in field order, kinds as integers.
    const std::string text = g.SaveText();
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

TEST(SaveData, LaterRunsReadTheFileAndNeverAddOrResetRecords) {
    EconomyGame g;
    g.Start();
    CellItemWorkSpace* r = g.Save().DataInfo.FindRecord(TypeSell::Cell3, 2);
    ASSERT_TRUE(r);
    r->CurrentCount = 4;
    r->Level = 2;
    g.Save().SaveBuyNewSkin(TypeShop::Bank, 2);
    g.Save().SaveBuyNewSkin(static_cast<TypeShop>(7), 0);  // no such category: nothing changes
    g.engine->SendPause(true);
    g.engine->SendPause(false);
    for (int run = 0; run < 2; ++run) {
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
        g.engine->SendQuit();
    }
}

TEST(SaveData, PauseResumeAndQuitEachWriteTheFile) {
    EconomyGame g;
    g.Start();
    const int base = g.Save().CompletedWrites();
    g.Save().DataInfo.InfoWorkSpace[0]->CurrentCount = 3;
    g.engine->SendPause(true);
    g.engine->SendPause(false);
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
    g.Reload();
    EXPECT_EQ(JsonController::Instance(), first);
    EXPECT_EQ(g.Save().DataInfo.InfoWorkSpace[0]->CurrentCount, 2);
    EXPECT_EQ(eng::FindObjectsOfType<JsonController>().size(), 1u);
}

TEST(SaveFormat, ReaderAndWriterRoundTripByteForByte) {
    EconomyGame g;
    g.Start();
    g.Save().DataInfo.InfoWorkSpace[7]->CurrentCount = 5;
    g.Save().DataInfo.InfoWorkSpace[7]->Level = 3;
    g.Save().SaveField();
    const std::string text = g.SaveText();
    auto back = SaveFileFormat::Read(text);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.dropped.empty());
    EXPECT_EQ(SaveFileFormat::Write(back.data), text);

    // The compact form parses to the same content; whitespace does not matter.
    const std::string compact =
        R"({"InfoWorkSpace":[{"Types":0,"Index":0,"CurrentCount":0,"Level":0}],"InfoShop":{"Plate":[1],"Bank":[],"BackGround":[]}})";
    auto c = SaveFileFormat::Read(compact);
    ASSERT_TRUE(c.ok);
    ASSERT_EQ(c.data.InfoWorkSpace.size(), 1u);
    EXPECT_EQ(c.data.InfoShop->Plate, std::vector<int>{1});
    EXPECT_EQ(nlohmann::json::parse(SaveFileFormat::Write(c.data)), nlohmann::json::parse(compact));
}

// Each damaged file ends with a loadable save of all 35 records and a warning.
TEST(SaveData, CorruptFilesEndWithALoadableSaveAndAWarning) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& good)> damage;
    };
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
                t.replace(t.find("\"CurrentCount\": 0"), 17, "\"CurrentCount\": \"0\"");  // record 0
                return t;
            },
        },
        {
            "unknown kind",
            [](const std::string& s) {
                std::string t = s;
                t.replace(t.find("\"Types\": 0"), 10, "\"Types\": 42");  // record 0
                return t;
            },
        },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyGame g;
        g.Start();
        g.Save().DataInfo.InfoWorkSpace[3]->CurrentCount = 4;
        g.Save().SaveField();
        g.Save().SaveField();  // the backup now holds the count too
        const std::string good = g.SaveText();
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
        ASSERT_TRUE(disk.ok) << disk.error;
        EXPECT_TRUE(disk.dropped.empty());
        EXPECT_EQ(disk.data.InfoWorkSpace.size(), 35u);
        ASSERT_TRUE(disk.data.InfoShop);
        EXPECT_EQ(disk.data.InfoShop->Plate.at(0), 1);
    }
}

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
    g.engine->SendQuit();

    auto grades = EconomyGame::StandardGrades();
    grades[0] = 6;  // Cell1 gained a grade
    grades[6] = 7;  // Cell7 gained two
    g.Start(grades);
    const Data& d = g.Save().DataInfo;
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
