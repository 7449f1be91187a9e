// Hand-edited stores and saves: every stored key that is read, and every save
// record number, fed with the extremes and played through two levels by the bot.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/StoredKeys.h"
#include "economy/SaveFileFormat.h"
#include "engine/storage/SettingsStore.h"
#include "support/RunProgram.h"

namespace {

struct Won {
    long long day, coins, balance;
};

std::vector<Won> WonLines(const std::string& out) {
    std::vector<Won> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        long long day, customers, coins, mult, balance;
        if (std::sscanf(l.c_str(), "day %lld: %lld customers, %lld coins collected, x%lld, balance %lld",
                        &day, &customers, &coins, &mult, &balance) == 5)
            v.push_back({day, coins, balance});
    }
    return v;
}

ProgramResult PlayLevels(const std::filesystem::path& dir, int levels = 2) {
    return RunProgram(dir, "--headless --bot --levels " + std::to_string(levels) + " --seed 1 --data-dir " +
                               (dir / "d").string());
}

void PutInStore(const std::filesystem::path& dataDir, const std::function<void()>& edit) {
    std::filesystem::create_directories(dataDir);
    std::string err;
    ASSERT_TRUE(eng::Settings().Open(dataDir / "settings.db", &err)) << err;
    edit();
    eng::Settings().Close();
}

// What a run must leave however the numbers were edited: no sanitizer report,
// a sane day, a balance that never wraps, and a save file its own reader takes whole.
void ExpectSoundRun(const ProgramResult& r, const std::filesystem::path& dataDir, long long startBalance,
                    size_t levels = 2) {
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 2000);
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 2000);
    const std::vector<Won> won = WonLines(r.out);
    ASSERT_EQ(won.size(), levels) << r.out;
    long long last = startBalance;
    for (const Won& w : won) {
        EXPECT_GE(w.day, 1);
        EXPECT_LE(w.day, Keys::kMaxDay + 1);
        EXPECT_GE(w.coins, 0);
        // The bot may spend on upgrades between days, but nothing wraps: a balance
        // that started at or above zero never turns negative, one below zero never falls.
        if (startBalance >= 0)
            EXPECT_GE(w.balance, 0) << "the balance wrapped";
        else
            EXPECT_GE(w.balance, last) << "a reward never lowers a balance the bot cannot spend";
        EXPECT_LE(w.balance, std::numeric_limits<int>::max());
        last = w.balance;
    }
    const auto text = ReadWhole(dataDir / "SaveJson.json");
    const SaveFileFormat::ReadResult back = SaveFileFormat::Read(text);
    EXPECT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.dropped.empty()) << back.dropped.front();
    EXPECT_TRUE(back.clamped.empty()) << back.clamped.front();
}

std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (const Keys::Entry& e : Keys::All()) names.emplace_back(e.name);
    return names;
}

class StoredKeyBounds : public ::testing::TestWithParam<std::string> {};

TEST_P(StoredKeyBounds, ExtremesPlayThroughSoundly) {
    const Keys::Entry* entry = nullptr;
    for (const Keys::Entry& e : Keys::All())
        if (e.name == GetParam()) entry = &e;
    ASSERT_NE(entry, nullptr);
    struct Value {
        int i;
        float f;
        std::string t;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Value values[] = {
        {INT_MIN, -inf, ""},
        {-1, -1.0f, "not a date"},
        {1'000'000'000, 1e30f, std::string(100000, '9')},
        {INT_MAX, inf, "9999-99-99 99:99:99"},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(std::string(entry->name) + " = " + std::to_string(v.i) + " / " + std::to_string(v.f));
        const auto dir = FreshDir("bounds-" + std::string(entry->name));
        PutInStore(dir / "d", [&] {
            if (entry->i) eng::Settings().SetInt(entry->name, v.i);
            if (entry->f) eng::Settings().SetFloat(entry->name, v.f);
            if (entry->t) eng::Settings().SetString(entry->name, v.t);
        });
        long long start = 0;
        if (entry->i == &Keys::Money) start = v.i;
        // Opened lab dishes bring a bonus customer to the second level, whose
        // recipe may need a dispenser the bot has not unlocked yet.
        const int levels = entry->i == &Keys::AlchimyOpen && v.i > 0 ? 1 : 2;
        ExpectSoundRun(PlayLevels(dir, levels), dir / "d", start, size_t(levels));
        std::filesystem::remove_all(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredKeyBounds, ::testing::ValuesIn(KeyNames()),
                         [](const auto& info) { return info.param; });

TEST(SaveRecordBounds, HandEditedCountsAndLevelsNeverWrapOrCostTheRecord) {
    struct Case {
        const char* what;
        const char* count;
        const char* level;
    };
    const Case cases[] = {
        {"count at the int limit", "2147483647", "0"},
        {"huge level", "0", "100000000"},
        {"both at the limit", "2147483647", "2147483647"},
        {"beyond int", "10000000000", "18446744073709551615"},
        {"negative", "-1", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = FreshDir("records");
        ASSERT_EQ(RunProgram(dir, "--headless --frames 2 --data-dir " + (dir / "d").string()).status, 0);
        // Every first-kind record (the ones the first levels serve) edited by hand.
        auto save = nlohmann::ordered_json::parse(ReadWhole(dir / "d" / "SaveJson.json"));
        for (auto& r : save["InfoWorkSpace"])
            if (r["Types"] == 0) {
                r["CurrentCount"] = 0;
                r["Level"] = 0;
            }
        std::string text = save.dump(4);
        for (std::string key : {"\"CurrentCount\": 0", "\"Level\": 0"}) {
            const std::string value = key[1] == 'C' ? c.count : c.level;
            const std::string repl = key.substr(0, key.size() - 1) + value;
            // Only the first five records are the first kind's.
            size_t at = 0;
            for (int n = 0; n < 5 && (at = text.find(key, at)) != std::string::npos; ++n) {
                text.replace(at, key.size(), repl);
                at += repl.size();
            }
        }
        { std::ofstream(dir / "d" / "SaveJson.json") << text; }
        const ProgramResult r = PlayLevels(dir);
        ExpectSoundRun(r, dir / "d", 0);
        const auto after = nlohmann::json::parse(ReadWhole(dir / "d" / "SaveJson.json"));
        const auto& first = after["InfoWorkSpace"][0];
        EXPECT_GE(first["CurrentCount"].get<long long>(), 0);
        EXPECT_GE(first["Level"].get<long long>(), 0);
        if (std::string(c.level) != "0" && c.level[0] != '-') {
            EXPECT_GT(first["Level"].get<long long>(), 0) << "the mastery level survives";
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
