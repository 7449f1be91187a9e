/*
 * Plays the real game binary through its bot and checks what a run leaves behind. RunBot starts
 * the process on a temporary data directory and captures stdout; WonLines and LevelEvents then
 * turn that output and the analytics file into values to compare. State passes between runs only
 * through the directory, so the tests edit the settings store before a run and close it again
 * before the game starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/DateTime.h"
#include "engine/storage/SettingsStore.h"

namespace {

struct Result {
    // Stays -1 when the process could not be started or did not exit normally, so a check for 0
    // fails in those cases too.
    int status = -1;
    std::string out;
};

// Runs the game binary headless with the bot; stdout only (the log goes to stderr and log.txt).
Result RunBot(const std::filesystem::path& dir, int levels) {
    const std::string cmd = std::string(PB_BINARY) + " --headless --bot --levels " + std::to_string(levels) +
                            " --seed 1 --data-dir " + dir.string() + " 2>" + (dir / "stderr.txt").string();
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    // pclose waits for the process to end, so its files can be read once RunBot returns.
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

struct Won {
    int day, balance;
};
std::vector<Won> WonLines(const std::string& out) {
    std::vector<Won> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        int day, customers, coins, mult, balance;
        char tail[16] = {};
        // All six conversions must succeed, so other output is skipped without an error and
        // callers check the count. In "coins" the final "s" lands in tail; the width of 15 leaves
        // room for the terminator.
        if (std::sscanf(l.c_str(), "day %d: %d customers, %d coins collected, x%d, balance %d coin%15s", &day,
                        &customers, &coins, &mult, &balance, tail) == 6)
            v.push_back({day, balance});
    }
    return v;
}

std::vector<nlohmann::json> LevelEvents(const std::filesystem::path& dir) {
    std::vector<nlohmann::json> v;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string l; std::getline(in, l);) {
        // A malformed line throws and fails the test, while a record with no "client" compares
        // unequal and is just left out.
        auto j = nlohmann::json::parse(l);
        if (j["client"] == "publisher") v.push_back(j);
    }
    return v;
}

}  // namespace

TEST(Bot, WinsTenLevelsThenResumesOnDayEleven) {
    char tmpl[] = "/tmp/pb-bot-XXXXXX";
    // mkdtemp writes the generated name over the X's, so tmpl has to be a writable array.
    const std::filesystem::path dir = ::mkdtemp(tmpl);

    const Result first = RunBot(dir, 10);
    ASSERT_EQ(first.status, 0) << first.out << std::ifstream(dir / "stderr.txt").rdbuf();
    const std::vector<Won> won = WonLines(first.out);
    ASSERT_EQ(won.size(), 10u) << first.out;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(won[size_t(i)].day, i + 1);

    // A start for every kitchen visit, one complete per win, with the balances the bot saw.
    std::vector<nlohmann::json> events = LevelEvents(dir);
    // expectedStart moves on only after a complete, so several starts for the same day are
    // accepted, as is a start for day 11 after the tenth win. completes also picks the printed win
    // whose balance the event must match.
    int completes = 0, expectedStart = 1;
    for (const auto& e : events) {
        if (e["event"] == "level_start") {
            EXPECT_EQ(e["level"], expectedStart);
        } else {
            ASSERT_EQ(e["event"], "level_complete");
            EXPECT_EQ(e["level"], expectedStart);
            const auto& coins = e["reward"]["products"][0]["virtualCurrencies"][0];
            EXPECT_EQ(coins["name"], "Coins");
            EXPECT_EQ(coins["amount"], won[size_t(completes)].balance);
            ++completes;
            ++expectedStart;
        }
        EXPECT_EQ(e["attempt"], 1);
    }
    EXPECT_EQ(completes, 10);

    // Hours away: the welcome-back offer greets the second run, and the bot takes it.
    {
        // Moves the last session five hours (18000 s) into the past, leaving the rest of the first
        // run's progress as it was.
        std::string err;
        ASSERT_TRUE(eng::Settings().Open(dir / "settings.db", &err)) << err;
        eng::Settings().SetString(
            "LastSession", eng::DateTime::FromUnix(eng::DateTime::Now().ToUnix() - 5 * 3600).ToString());
        eng::Settings().Close();
    }
    const Result second = RunBot(dir, 1);
    ASSERT_EQ(second.status, 0) << second.out;
    const std::vector<Won> resumed = WonLines(second.out);
    ASSERT_EQ(resumed.size(), 1u) << second.out;
    EXPECT_EQ(resumed[0].day, 11);
    events = LevelEvents(dir);
    // Guards the size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2]["event"], "level_start");
    EXPECT_EQ(events[events.size() - 2]["level"], 11);
    // The bot may spend in the hub before it plays, so the balance follows the event, not the last run.
    EXPECT_EQ(events.back()["reward"]["products"][0]["virtualCurrencies"][0]["amount"], resumed[0].balance);

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// A stored level whose orders need a dispenser that the stored progress still
// locks is played through all the same.
TEST(Bot, WinsAStoredLevelThatNeedsDispensersStillLocked) {
    struct Case {
        const char* what;
        // Written to the store as CurrentLevel, DopButton and AlchimyOpen before the run.
        int level, dopButton, alchimy;
    } cases[] = {
        {"steak on the grill, only tomatoes open", 7, 0, 0},
        {"wheat and salt, tomatoes and eggs open", 6, 1, 0},
        {"strawberries, four kinds open", 17, 3, 0},
        {"a lab dish guest, only tomatoes open", 9, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop because each mkdtemp call needs its X's intact.
        char tmpl[] = "/tmp/pb-bot-XXXXXX";
        const std::filesystem::path dir = ::mkdtemp(tmpl);
        {
            std::string err;
            ASSERT_TRUE(eng::Settings().Open(dir / "settings.db", &err)) << err;
            eng::Settings().SetInt("CurrentLevel", c.level);
            eng::Settings().SetInt("DopButton", c.dopButton);
            eng::Settings().SetInt("AlchimyOpen", c.alchimy);
            eng::Settings().Close();
        }
        const Result r = RunBot(dir, 1);
        // EXPECT rather than ASSERT, so a failed case still reaches its cleanup and the remaining
        // cases run.
        EXPECT_EQ(r.status, 0) << r.out << std::ifstream(dir / "stderr.txt").rdbuf();
        EXPECT_EQ(WonLines(r.out).size(), 1u) << r.out;
        {
            std::string err;
            ASSERT_TRUE(eng::Settings().Open(dir / "settings.db", &err)) << err;
            // One win moves the stored level by one, from 7 to 8 in the first case. DopButton may
            // rise by one at most, so a stored 1 may end as 2 but not 3, however many dispensers
            // the orders needed.
            EXPECT_EQ(eng::Settings().GetInt("CurrentLevel", 0), c.level + 1);
            // What the day opened for its orders is not an unlock.
            EXPECT_LE(eng::Settings().GetInt("DopButton", 0), c.dopButton + 1);
            eng::Settings().Close();
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}
