/*
 * Checks the engine's date and time type, its seeded random generator and its log through their
 * public calls. Text without an offset is read in the local zone, so tests that depend on the zone
 * put a ZoneGuard in place before parsing anything. The current-time override, the shared
 * generator and the log are process-wide state: a test that changes the clock or the log puts it
 * back, while the shared generator is seeded just before it is compared. The random tests use
 * fixed seeds, so a failure repeats on each run.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/DateTime.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"
#include "engine/util/LogCapture.h"
#include "engine/util/Random.h"

namespace fs = std::filesystem;
using eng::DateTime;
using eng::TimeSpan;

namespace {

// Pins the local zone for one test and restores the caller's afterwards.
class ZoneGuard {
  public:
    explicit ZoneGuard(const char* tz) {
        // The value is copied at once because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // The C library keeps its own parsed copy of the zone, so it has to be told to read TZ
        // again after each change.
        tzset();
    }
    // A variable that was unset before is removed again rather than set to an empty string, since
    // the two can mean different zones to the C library.
    ~ZoneGuard() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty means TZ was not set at all, as distinct from set to an empty string.
    std::optional<std::string> old_;
};

// Parses text a test expects to be valid. A bad text records a failure that names it and yields a
// default DateTime, so the test runs on instead of reading an empty optional.
DateTime At(const char* text) {
    auto t = DateTime::Parse(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(DateTime());
}

TEST(DateTimeTest, TextFormRoundTrips) {
    ZoneGuard zone("UTC0");
    // Covers a leap day, the first and last accepted years, fields that need zero padding, and the
    // second before the Unix epoch. In UTC that last one is time -1, which is also what mktime
    // returns on failure, so it must not be mistaken for an error.
    for (const char* text : {"2024-02-29T23:59:59", "0001-01-01T00:00:00", "9999-12-31T23:59:59",
                             "2025-07-04T08:05:09", "1969-12-31T23:59:59"}) {
        EXPECT_EQ(At(text).ToString(), text);
    }
    const DateTime t = At("2025-07-04T08:05:09");
    EXPECT_EQ(std::vector<int>({t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()}),
              std::vector<int>({2025, 7, 4, 8, 5, 9}));
    const DateTime now = DateTime::Now();
    // The text form has no fraction, so this holds only if Now() carries nothing finer than a
    // second that the comparison would see.
    EXPECT_EQ(DateTime::Parse(now.ToString()), now);
}

TEST(DateTimeTest, RejectsAnythingButTheOneForm) {
    // Each entry breaks one rule: a field out of range, a day the month lacks, or a shape that
    // differs from YYYY-MM-DDTHH:MM:SS in width, separator, sign or trailing text. 1900 is
    // divisible by 100 but not by 400, so it has no February 29.
    const char* bad[] = {
        "",
        "garbage",
        "2024-13-01T00:00:00",
        "2024-00-10T00:00:00",
        "2024-01-00T00:00:00",
        "2023-02-29T00:00:00",  // not a leap year
        "1900-02-29T00:00:00",
        "2024-04-31T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T23:60:00",
        "2024-01-01T23:59:60",
        "0000-01-01T00:00:00",
        "2024-01-01 12:00:00",
        "2024-1-01T12:00:00",
        "2024-01-01T12:00",
        "2024-01-01T12:00:00Z",
        "2024-01-01T12:00:00.5",
        " 2024-01-01T12:00:00",
        "+024-01-01T12:00:00",
        "2024-01-0aT12:00:00",
        "2024/01/01T12:00:00",
        "5/1/2024 10:00:00 AM",
        "01.05.2024 10:00:00",
    };
    for (const char* text : bad) EXPECT_EQ(DateTime::Parse(text), std::nullopt) << '"' << text << '"';
    // The visible text is 19 characters and the explicit length of 20 takes in the NUL after it.
    // Built from a plain C string, the view would stop before the NUL and the text would be valid.
    EXPECT_EQ(DateTime::Parse(std::string_view("2024-01-01T12:00:00\0", 20)), std::nullopt);
    // Building from parts applies the same calendar check as parsing, so February 30 is refused
    // and not rolled over into March.
    EXPECT_EQ(DateTime::FromParts(2024, 2, 30), std::nullopt);
}

TEST(DateTimeTest, SpanComponents) {
    ZoneGuard zone("UTC0");
    // Expected parts of the span from one moment to the other. The parts carry the sign of the
    // whole span and are cut toward zero: 1 day, 3 hours and 30 seconds backwards is -1, -3, 0,
    // -30, which totals -(1440 + 180 + 0.5) = -1620.5 minutes.
    struct Case {
        const char* from;
        const char* to;
        std::int64_t days;
        int hours, minutes, seconds;
        double totalMinutes;
    };
    const Case cases[] = {
        {"2024-05-01T10:00:00", "2024-05-01T12:05:00", 0, 2, 5, 0, 125},
        {"2024-05-01T10:00:00", "2024-05-02T13:00:00", 1, 3, 0, 0, 1620},
        {"2024-05-01T10:00:00", "2024-05-01T10:00:59", 0, 0, 0, 59, 59.0 / 60},
        {"2024-02-28T22:54:53", "2024-03-01T01:00:00", 1, 2, 5, 7, 1565 + 7.0 / 60},  // across Feb 29
        {"2023-12-31T23:59:59", "2024-01-01T00:00:00", 0, 0, 0, 1, 1.0 / 60},
        {"2024-05-01T12:05:00", "2024-05-01T10:00:00", 0, -2, -5, 0, -125},  // clock went back
        {"2024-05-02T13:00:30", "2024-05-01T10:00:00", -1, -3, 0, -30, -1620.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const TimeSpan ts = At(c.to) - At(c.from);
        EXPECT_EQ(ts.Days(), c.days);
        EXPECT_EQ(ts.Hours(), c.hours);
        EXPECT_EQ(ts.Minutes(), c.minutes);
        EXPECT_EQ(ts.Seconds(), c.seconds);
        EXPECT_DOUBLE_EQ(ts.TotalMinutes(), c.totalMinutes);
        // The other totals are derived from the minutes, so each case needs just one expected
        // total.
        EXPECT_DOUBLE_EQ(ts.TotalSeconds(), c.totalMinutes * 60);
        EXPECT_DOUBLE_EQ(ts.TotalHours(), c.totalMinutes / 60);
        // Adding the span to the start and taking it from the end must land exactly on the other
        // moment, for negative spans too.
        EXPECT_EQ(At(c.from) + ts, At(c.to));
        EXPECT_EQ(At(c.to) - ts, At(c.from));
    }
    // 86400 + 2 x 3600 + 5 x 60 + 7 = 93907.
    EXPECT_EQ(TimeSpan::FromParts(1, 2, 5, 7), TimeSpan::FromSeconds(93907));
}

// Spans are elapsed time, so a day with a DST change is 23 or 25 hours long.
TEST(DateTimeTest, ArithmeticFollowsDaylightSaving) {
    // A POSIX rule string needs no zone database: five hours behind UTC, with summer time from the
    // second Sunday in March to the first Sunday in November. In 2024 those are March 10 and
    // November 3, the two days measured below.
    ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_DOUBLE_EQ((At("2024-03-11T00:00:00") - At("2024-03-10T00:00:00")).TotalHours(), 23);
    EXPECT_DOUBLE_EQ((At("2024-11-04T00:00:00") - At("2024-11-03T00:00:00")).TotalHours(), 25);
    // Clocks jump from 02:00 to 03:00 that night, so one hour after 01:30 reads 03:30.
    EXPECT_EQ((At("2024-03-10T01:30:00") + TimeSpan::FromHours(1)).ToString(), "2024-03-10T03:30:00");
    // 200 days of elapsed time end an hour earlier on the wall clock in winter.
    EXPECT_EQ((At("2024-07-01T12:00:00") + TimeSpan::FromDays(200)).ToString(), "2025-01-17T11:00:00");
}

TEST(DateTimeTest, NowCanBeOverridden) {
    const DateTime fixed = At("2024-05-01T10:00:00");
    DateTime::SetNowOverride(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    // The override outlives the test unless it is cleared, and later tests would then see a frozen
    // clock.
    DateTime::SetNowOverride(std::nullopt);
    // The two clocks are read one after the other, so a few seconds of slack are allowed.
    EXPECT_NEAR(static_cast<double>(DateTime::Now().ToUnix()), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST(RandomTest, SameSeedSameSequence) {
    // Mixes whole-number ranges, float ranges and unit values from one generator, so the 150
    // numbers compared cover the three kinds of draw in turn.
    auto draw = [](std::uint64_t seed) {
        eng::Random r(seed);
        std::vector<double> v;
        for (int i = 0; i < 50; ++i) {
            v.push_back(r.Range(0, 1000));
            v.push_back(r.Range(-1.f, 1.f));
            v.push_back(r.Value());
        }
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));

    // Seeding the shared generator must discard whatever was drawn from it earlier, so from here
    // on it matches a new generator with the same seed.
    eng::Rng().Seed(7);
    eng::Random local(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(eng::Rng().Range(0, 1000), local.Range(0, 1000));

    // Fixed output for one seed: replays and recorded runs depend on it not changing.
    eng::Random pinned(1);
    std::vector<int> picks;
    for (int i = 0; i < 8; ++i) picks.push_back(pinned.Range(0, 100));
    EXPECT_EQ(picks, (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
}

TEST(RandomTest, RangesStayInBounds) {
    eng::Random r(42);
    struct IntCase {
        int lo, hi;
    };
    // The upper bound is excluded: -3 to 3 can give six values, -3 through 2. With 2000 draws over
    // at most seven values, each one is expected to turn up, so the count of distinct values must
    // equal hi - lo.
    for (IntCase c : {IntCase{0, 1}, IntCase{-3, 3}, IntCase{1, 3}, IntCase{0, 7}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo) << c.lo << ".." << c.hi;
    }
    // An empty or reversed whole-number range returns its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(7, 3), 7);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit in an int, so working out hi - lo in int would
        // overflow.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }

    // Started at the opposite ends so that the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(0.5f, 3.f);
        ASSERT_GE(v, 0.5f);
        // Float ranges may return their upper bound, unlike the whole-number ones.
        ASSERT_LE(v, 3.f);
        const float u = r.Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    // Of 20000 even draws about 20 fall within 0.001 of each end, so missing an end means the
    // output does not span the unit range.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
    // Reversed float bounds still give a value between the two, whereas the whole-number form
    // returns the first.
    const float swapped = r.Range(3.f, 1.f);
    EXPECT_TRUE(swapped >= 1.f && swapped <= 3.f);

    // Coarse evenness: a mapping bug (skipped value, modulo slip) shows up here.
    int buckets[10] = {};
    // For an even spread the standard deviation of one bucket is about 95, so a margin of 600
    // leaves room for chance but not for a skewed mapping.
    for (int i = 0; i < 100000; ++i) ++buckets[r.Range(0, 10)];
    for (int b : buckets) EXPECT_NEAR(b, 10000, 600);
}

TEST(RandomTest, ShuffleIsADeterministicPermutation) {
    std::vector<int> items(100);
    std::iota(items.begin(), items.end(), 0);
    auto a = items, b = items;
    eng::Random(3).Shuffle(a);
    eng::Random(3).Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, items);
    // The items start in ascending order, so sorting the shuffled copy gives them back only if
    // nothing was lost or repeated.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, items);

    // unique_ptr cannot be copied, so Shuffle has to move or swap elements, and each pointer must
    // still own its value when it is read below.
    std::vector<std::unique_ptr<int>> owned;
    for (int i = 0; i < 5; ++i) owned.push_back(std::make_unique<int>(i));
    eng::Random(3).Shuffle(owned);
    std::vector<int> values;
    for (const auto& p : owned) values.push_back(*p);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4}));

    std::vector<int> empty;
    eng::Random(3).Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

// Keeps log lines off the console during a test. The log is static, so the file is closed and echo
// turned back on in TearDown, which also runs when an ASSERT ends the test early.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Log::SetEcho(false); }
    void TearDown() override {
        eng::Log::CloseFile();
        eng::Log::SetEcho(true);
    }
};

TEST_F(LogTest, CaptureSeesLinesWhileAlive) {
    eng::Log::Debug("before");
    eng::LogCapture outer;
    {
        eng::LogCapture inner;
        eng::Log::Debug("Gain 5");
        eng::Log::Error("Null Type");
        EXPECT_EQ(inner.Lines(), (std::vector<eng::LogLine>{{eng::LogLevel::Debug, "Gain 5"},
                                                            {eng::LogLevel::Error, "Null Type"}}));
        EXPECT_TRUE(inner.Contains(eng::LogLevel::Error, "Null Type"));
        EXPECT_FALSE(inner.Contains(eng::LogLevel::Debug, "Null Type"));  // level matters
        EXPECT_FALSE(inner.Contains(eng::LogLevel::Error, "Null"));       // whole line
        EXPECT_TRUE(inner.ContainsPart(eng::LogLevel::Error, "Null"));
    }
    eng::Log::Warning("after");
    // Captures nest: the outer one receives the two lines logged while the inner one was alive as
    // well as the later warning, but not the line logged before it was created.
    EXPECT_EQ(outer.Lines().size(), 3u);
    EXPECT_FALSE(outer.Contains(eng::LogLevel::Debug, "before"));
    EXPECT_TRUE(outer.Contains(eng::LogLevel::Warning, "after"));
}

TEST_F(LogTest, FileGetsEveryLineAppendedAtOnce) {
    std::string tmpl = (fs::temp_directory_path() / "pb-log-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs the string's own buffer, and from
    // here tmpl holds the real directory name.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path file = fs::path(tmpl) / "log.txt";

    std::string err;
    ASSERT_TRUE(eng::Log::OpenFile(file, &err)) << err;
    eng::Log::Debug("first run");
    ASSERT_TRUE(eng::Log::OpenFile(file, &err)) << err;  // reopening appends
    eng::Log::Error("second run");
    // Still open: every line must already be on disk.
    const std::string text = eng::ReadFile(file).value_or("");
    // Searching for the tail of the line leaves room for whatever is written ahead of the level
    // tag.
    EXPECT_NE(text.find("[debug] first run\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] second run\n"), std::string::npos) << text;
    EXPECT_LT(text.find("first run"), text.find("second run"));
    // Two newlines for two messages: opening and reopening add no lines of their own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);

    // A file grown past its cap is moved aside at the next opening, the older one replaced.
    eng::Log::CloseFile();
    // The second round finds a \".1\" file left by the first, so it covers replacing an older file
    // as well as the plain move.
    for (int round = 0; round < 2; ++round) {
        // One byte over the cap, the smallest size that counts as past it.
        ASSERT_TRUE(eng::WriteFileAtomic(file, std::string(eng::Log::kMaxFileBytes + 1, 'x'), &err)) << err;
        ASSERT_TRUE(eng::Log::OpenFile(file, &err)) << err;
        eng::Log::Debug("fresh");
        const std::string fresh = eng::ReadFile(file).value_or("");
        // A size this small shows that the old content is gone and not merely added to. The
        // failure text is cut to 80 characters because the file could be huge.
        EXPECT_LT(fresh.size(), 64u) << fresh.substr(0, 80);
        EXPECT_NE(fresh.find("[debug] fresh\n"), std::string::npos);
        EXPECT_EQ(fs::file_size(fs::path(file.string() + ".1")), eng::Log::kMaxFileBytes + 1);
        eng::Log::CloseFile();
    }

    // Opening does not create missing parent folders. The failure names the path in err and leaves
    // no file open.
    EXPECT_FALSE(eng::Log::OpenFile(fs::path(tmpl) / "missing" / "log.txt", &err));
    EXPECT_NE(err.find("missing"), std::string::npos) << err;
    EXPECT_FALSE(eng::Log::IsFileOpen());
    fs::remove_all(tmpl);
}

}  // namespace
