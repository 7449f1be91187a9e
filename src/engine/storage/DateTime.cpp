/*
 * Converts local date-times between calendar fields, Unix seconds and fixed-width text. Parsed
 * text passes through FromParts, which checks ranges, while clock readings and sums come in
 * through FromUnix, which relies on the C library for valid fields. Differences and sums go by way
 * of ToUnix, so they depend on the process's time zone. Two file-level globals steer the current
 * time: an installed source answers Now first, and the override is consulted only inside
 * SystemNow.
 */
#include "engine/storage/DateTime.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace eng {

namespace {

std::optional<DateTime> g_nowOverride;
std::function<DateTime()> g_nowSource;

bool IsLeap(int y) {
    // Century years need the 400 rule: 2000 is a leap year, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must already be 1..12.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Fixed-width decimal field; false on any non-digit.
bool Digits(std::string_view s, size_t pos, size_t n, int* out) {
    // The caller guarantees that pos + n lies within s; out is written only on success.
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = v;
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth runs, and short-circuiting keeps a bad month away
    // from its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    DateTime t;
    t.year_ = year;
    t.month_ = month;
    t.day_ = day;
    t.hour_ = hour;
    t.minute_ = minute;
    t.second_ = second;
    return t;
}

DateTime DateTime::FromUnix(std::int64_t seconds) {
    const std::time_t tt = static_cast<std::time_t>(seconds);
    std::tm tm{};
    DateTime t;
    // If the conversion fails, the result is the default 0001-01-01T00:00:00.
    if (!localtime_r(&tt, &tm)) return t;
    t.year_ = tm.tm_year + 1900;
    t.month_ = tm.tm_mon + 1;
    t.day_ = tm.tm_mday;
    t.hour_ = tm.tm_hour;
    t.minute_ = tm.tm_min;
    // A leap second reads as the last ordinary second.
    t.second_ = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return t;
}

DateTime DateTime::Now() {
    return g_nowSource ? g_nowSource() : SystemNow();
}

DateTime DateTime::SystemNow() {
    if (g_nowOverride) return *g_nowOverride;
    return FromUnix(static_cast<std::int64_t>(std::time(nullptr)));
}

void DateTime::SetNowOverride(std::optional<DateTime> now) {
    g_nowOverride = now;
}

void DateTime::SetNowSource(std::function<DateTime()> source) {
    g_nowSource = std::move(source);
}

std::int64_t DateTime::ToUnix() const {
    std::tm tm{};
    tm.tm_year = year_ - 1900;
    tm.tm_mon = month_ - 1;
    tm.tm_mday = day_;
    tm.tm_hour = hour_;
    tm.tm_min = minute_;
    tm.tm_sec = second_;
    tm.tm_isdst = -1;  // let the zone rules decide
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year_, month_, day_, hour_, minute_,
                  second_);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    // The length test comes first so that the fixed indexes after it stay in bounds.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, sec;
    if (!Digits(s, 0, 4, &y) || !Digits(s, 5, 2, &mo) || !Digits(s, 8, 2, &d) || !Digits(s, 11, 2, &h) ||
        !Digits(s, 14, 2, &mi) || !Digits(s, 17, 2, &sec)) {
        return std::nullopt;
    }
    return FromParts(y, mo, d, h, mi, sec);
}

TimeSpan operator-(const DateTime& a, const DateTime& b) {
    // Where clocks jump from 02:00 to 03:00, 03:30 minus 01:30 that night is 3600 seconds.
    return TimeSpan::FromSeconds(a.ToUnix() - b.ToUnix());
}

DateTime operator+(const DateTime& t, TimeSpan span) {
    return DateTime::FromUnix(t.ToUnix() + span.WholeSeconds());
}

}  // namespace eng
