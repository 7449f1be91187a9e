/*
 * Plays scenes in a TestGame and reads back the analytics.jsonl that the game writes into its data
 * directory, one JSON object a line, told apart by a client field. The start-up and level tests
 * load a scene, drive it by taps and timed runs, and then compare the lines of one client with
 * what the player did. The settings test needs no game: it loads the content file and feeds Parse
 * good and bad texts. The token override set through GameEnv outlives a single TestGame, so a test
 * that sets it must also clear it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsSettings.h"
#include "analytics/AttributionClient.h"
#include "engine/util/LogCapture.h"
#include "kitchen/UiController.h"
#include "support/TestGame.h"

namespace {

// A null client keeps every line; otherwise a line without the field counts as having an empty
// client and is dropped. Each line is parsed alone, so a half-written one throws and fails the
// test. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::filesystem::path& dir, const char* client = nullptr) {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (!client || j.value("client", "") == client) out.push_back(j);
    }
    return out;
}

std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Wins the kitchen level that is loaded, taking no-thanks, and waits for the hub.
void WinWithNoThanks(TestGame& g) {
    // ASSERT_ macros return from the function they stand in, so this helper must stay void, and a
    // failure here ends the helper but not the test that called it.
    UiController::Instance()->OpenWinContainer();
    g.Run(1.7);
    ASSERT_TRUE(g.TapObject("NoThanksButton"));
    g.Run(1.0);
    ASSERT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kHub);
}

}  // namespace

TEST(Analytics, StartUpStartsBothClientsAndShowsOnlyTheTokenTail) {
    struct Case {
        std::string given, shown;
    };
    // Eight stars and then the last four characters: zz9911aabbcc must be shown as ********bbcc.
    const Case cases[] = {{"", "********rm5t"}, {"zz9911aabbcc", "********bbcc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TestGame g;
        // The token and the log capture must both be in place before the loading scene, because
        // that is where the clients start and report.
        GameEnv::SetAnalyticsToken(c.given);
        eng::LogCapture log;
        g.LoadScene(GameScenes::kLoading);
        // Cleared before the first ASSERT, so a failing case cannot leave its token behind for
        // later tests.
        GameEnv::SetAnalyticsToken("");
        auto attribution = Lines(g.dataDir, "attribution");
        ASSERT_EQ(attribution.size(), 1u);
        EXPECT_EQ(attribution[0]["appToken"], c.shown);
        EXPECT_EQ(attribution[0]["environment"], "production");
        EXPECT_EQ(attribution[0]["logLevel"], "info");
        EXPECT_EQ(attribution[0]["allowSuppressLogLevel"], true);
        EXPECT_EQ(attribution[0]["sendInBackground"], true);
        EXPECT_EQ(Lines(g.dataDir, "analytics").size(), 1u);
        auto* client = g.E().FindObjectOfType<AttributionClient>();
        ASSERT_NE(client, nullptr);
        EXPECT_TRUE(client->Started());

        // The whole token must appear nowhere, neither in any field of the file nor in a captured
        // log line of any level.
        const std::string full = c.given.empty() ? "q8hn3xk2rm5t" : c.given;
        EXPECT_EQ(FileText(g.dataDir / "analytics.jsonl").find(full), std::string::npos);
        for (const eng::LogLine& l : log.Lines()) EXPECT_EQ(l.text.find(full), std::string::npos) << l.text;
        // Proves that the token was logged in its masked form, so the search above had something
        // to look through.
        EXPECT_TRUE(log.ContainsPart(eng::LogLevel::Debug, c.shown));
    }
}

// The app token is a setting of the shipped content, not a constant of the program.
TEST(Analytics, TheAppTokenComesFromItsSettingsFile) {
    AnalyticsSettings shipped;
    std::string err;
    ASSERT_TRUE(AnalyticsSettings::LoadFile(GameEnv::AssetDir() / "analytics.json", shipped, &err)) << err;
    EXPECT_EQ(shipped.AppToken, "q8hn3xk2rm5t");
    EXPECT_EQ(Analytics::AppToken(), shipped.AppToken);

    struct Case {
        std::string text, message;
    };
    // An empty message marks the text that must parse. The bad tokens differ in one way each: a
    // number instead of a string, capitals, 11 characters, and 12 characters of which one is a
    // slash.
    const Case cases[] = {
        {R"({"appToken": "ab12cd34ef56"})", ""},
        {R"({})", "analytics.json: appToken: missing"},
        {R"({"appToken": 12})", "analytics.json: appToken: must be 12"},
        {R"({"appToken": "AB12CD34EF56"})", "analytics.json: appToken: must be 12"},
        {R"({"appToken": "ab12cd34ef5"})", "analytics.json: appToken: must be 12"},
        {R"({"appToken": "ab12cd34ef5/"})", "analytics.json: appToken: must be 12"},
        {R"(["appToken"])", "analytics.json: analytics: expected an object"},
        {R"({"appToken": )", "analytics.json: analytics: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalyticsSettings s;
        std::string e;
        EXPECT_EQ(AnalyticsSettings::Parse(c.text, "analytics.json", s, &e), c.message.empty());
        // rfind from position 0 can match only at the very start, so this is a prefix test and the
        // rest of the message stays free.
        EXPECT_EQ(e.rfind(c.message, 0), 0u) << e;
        EXPECT_EQ(e.find('\n'), std::string::npos);
    }
}

TEST(Analytics, LevelEventsAcrossWinsAndRetries) {
    TestGame g;
    // Stored before the scene loads; these 12 come back below as the Gems amount.
    eng::Settings().SetInt("Diamon", 12);
    g.LoadScene(GameScenes::kKitchen);
    // Read while the game still runs, so an event has to reach the file when it happens and not at
    // shutdown.
    auto events = Lines(g.dataDir, "publisher");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "level_start");
    EXPECT_EQ(events[0]["level"], 1);
    EXPECT_EQ(events[0]["attempt"], 1);
    EXPECT_FALSE(events[0].contains("score"));
    EXPECT_FALSE(events[0].contains("reward"));

    UiController::Instance()->SetMoneyFinish(40);
    WinWithNoThanks(g);
    events = Lines(g.dataDir, "publisher");
    ASSERT_EQ(events.size(), 2u);
    // Refers into events, so it must not be used after events is filled again below.
    const nlohmann::json& done = events[1];
    EXPECT_EQ(done["event"], "level_complete");
    EXPECT_EQ(done["level"], 1);
    EXPECT_EQ(done["attempt"], 1);
    EXPECT_FALSE(done.contains("score"));
    // The balances as they stand when the player moves on: the level's coins are already paid.
    const nlohmann::json currencies = done["reward"]["products"][0]["virtualCurrencies"];
    ASSERT_EQ(currencies.size(), 2u);
    EXPECT_EQ(currencies[0], (nlohmann::json{{"name", "Coins"}, {"type", "Basic"}, {"amount", 40}}));
    EXPECT_EQ(currencies[1], (nlohmann::json{{"name", "Gems"}, {"type", "Premium"}, {"amount", 12}}));

    // Level 2, retried from the pause panel: its start is reported twice, both attempt 1.
    for (int visit = 0; visit < 2; ++visit) {
        g.LoadScene(GameScenes::kKitchen);
        g.Run(0.5);
        ASSERT_TRUE(g.TapObject("PauseButton"));
        g.Run(0.4);
        ASSERT_TRUE(g.TapObject("RetryButton"));
        g.Run(0.6);
    }
    events = Lines(g.dataDir, "publisher");
    // Two loads and two retries add just two lines to the two already there, which is why the loop
    // starts at index 2.
    ASSERT_EQ(events.size(), 4u);
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(events[i]["event"], "level_start");
        EXPECT_EQ(events[i]["level"], 2);
        EXPECT_EQ(events[i]["attempt"], 1);
    }
}
