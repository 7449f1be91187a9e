/*
 * Maps raw 64-bit draws to ranges, and picks the generator that Rng hands out: the installed one,
 * or else a lazily made fallback.
 */
#include "engine/util/Random.h"

namespace eng {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Reject the short tail so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    // With span 10 the limit ends in ...610, a multiple of 10, so each remainder comes up equally
    // often.
    do {
        x = NextU64();
    } while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % span));
}

float Random::Value() {
    // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 reaches 1.0.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    const double t = Value();
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    // Narrowing to float can round past a bound, hence the clamp. Swapped bounds work too.
    return std::clamp(static_cast<float>(v), lo, hi);
}

namespace {
Random* g_installedRng = nullptr;
}

void InstallRng(Random* rng) {
    // Not owned; it must outlive its use, or be replaced with null first.
    g_installedRng = rng;
}

Random& Rng() {
    if (g_installedRng) return *g_installedRng;
    static Random rng{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
    return rng;
}

}  // namespace eng
