#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/TimeSpan.h"

namespace eng {

// A local wall-clock date-time to the second. Arithmetic goes through the
// C library's time_t conversion, so spans across a DST change are real
// elapsed time.
class DateTime {
  public:
    // 0001-01-01T00:00:00.
    DateTime() = default;

    // nullopt when any field is out of range (month 1..12, day within the
    // month, hour 0..23, minute and second 0..59, year 1..9999).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    static DateTime FromUnix(std::int64_t seconds);

    // What the game reads as now: the installed source's reading, else SystemNow.
    static DateTime Now();
    // The local clock, or the test override when one is set.
    static DateTime SystemNow();
    static void SetNowOverride(std::optional<DateTime> now);
    // A recorded session feeds (or records) every reading through here; empty restores SystemNow.
    static void SetNowSource(std::function<DateTime()> source);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }

    // Seconds since the epoch of this local time; in a DST fall-back hour the
    // C library picks one of the two instants.
    std::int64_t ToUnix() const;

    // "YYYY-MM-DDTHH:MM:SS"; Parse accepts exactly that form.
    std::string ToString() const;
    static std::optional<DateTime> Parse(std::string_view text);

    friend TimeSpan operator-(const DateTime& a, const DateTime& b);
    friend DateTime operator+(const DateTime& t, TimeSpan span);
    friend DateTime operator-(const DateTime& t, TimeSpan span) { return t + (-span); }
    auto operator<=>(const DateTime&) const = default;

  private:
    int year_ = 1;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};

}  // namespace eng
