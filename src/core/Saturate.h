#pragma once
#include <climits>
#include <cmath>
#include <cstdint>

// Reward and count arithmetic in 64 bits, clamped back into int: a huge
// hand-edited level or a very long game pins at the limit instead of wrapping.
namespace sat {

inline int ToInt(std::int64_t v) {
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

// NaN reads as 0; out-of-range values (infinities too) pin at the limits.
inline int ToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(INT_MIN)) return INT_MIN;
    if (v >= double(INT_MAX)) return INT_MAX;
    return int(v);
}

inline int Add(int a, std::int64_t b) {
    // b is at most 2^63 - 1 away from any int, so clamp b first to keep the sum in range.
    if (b > std::int64_t(UINT_MAX)) b = std::int64_t(UINT_MAX);
    if (b < -std::int64_t(UINT_MAX)) b = -std::int64_t(UINT_MAX);
    return ToInt(std::int64_t(a) + b);
}

inline int Mul(int a, int b) {
    return ToInt(std::int64_t(a) * std::int64_t(b));
}

}  // namespace sat
