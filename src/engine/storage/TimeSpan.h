/*
 * Holds a duration as one signed 64-bit count of seconds. The factories scale their unit to
 * seconds and the readers divide back out of that count, so spans of equal length compare equal
 * however they were built. Nothing checks for overflow.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace eng {

// A signed duration in whole seconds. Components truncate toward zero and
// carry the span's sign, so -1 h 30 min reads Hours -1, Minutes -30.
class TimeSpan {
  public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan(s); }
    static constexpr TimeSpan FromMinutes(std::int64_t m) { return TimeSpan(m * 60); }
    static constexpr TimeSpan FromHours(std::int64_t h) { return TimeSpan(h * 3600); }
    static constexpr TimeSpan FromDays(std::int64_t d) { return TimeSpan(d * 86400); }
    static constexpr TimeSpan FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                        std::int64_t seconds) {
        // Parts are summed, not range-checked, so they may exceed their usual limits: 1 hour and
        // 90 minutes make 9000 s, which reads back as Hours 2, Minutes 30.
        return TimeSpan(((days * 24 + hours) * 60 + minutes) * 60 + seconds);
    }

    constexpr std::int64_t Days() const { return seconds_ / 86400; }
    // The remainder drops whole days before the division: 90000 s leaves 3600, so Hours is 1 and
    // Days is 1.
    constexpr int Hours() const { return static_cast<int>(seconds_ % 86400 / 3600); }
    constexpr int Minutes() const { return static_cast<int>(seconds_ % 3600 / 60); }
    constexpr int Seconds() const { return static_cast<int>(seconds_ % 60); }

    constexpr std::int64_t WholeSeconds() const { return seconds_; }
    constexpr double TotalSeconds() const { return static_cast<double>(seconds_); }
    constexpr double TotalMinutes() const { return static_cast<double>(seconds_) / 60.0; }
    constexpr double TotalHours() const { return static_cast<double>(seconds_) / 3600.0; }
    constexpr double TotalDays() const { return static_cast<double>(seconds_) / 86400.0; }

    constexpr TimeSpan operator-() const { return TimeSpan(-seconds_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(seconds_ + o.seconds_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(seconds_ - o.seconds_); }
    // Also supplies == and !=, since a defaulted <=> declares a defaulted == too.
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    // Private and explicit, so callers must name a unit.
    constexpr explicit TimeSpan(std::int64_t s) : seconds_(s) {}
    std::int64_t seconds_ = 0;
};

}  // namespace eng
