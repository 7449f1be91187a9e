#pragma once
#include <climits>
#include <cstdint>

#include "core/TypeSell.h"

// The saved record of one ingredient (kind and grade). Held by shared pointer
// in the save data so consumers can keep it and change it in place.
class CellItemWorkSpace {
  public:
    // What the reader accepts; values beyond are clamped into it when the file is read.
    static constexpr int kMaxCount = INT_MAX;
    static constexpr int kMaxLevel = 1'000'000;  // far past any real game; keeps rewards finite

    TypeSell Types = TypeSell::Cell1;
    int Index = 0;
    // Served since the last mastery level.
    int CurrentCount = 0;
    // Mastery level.
    int Level = 0;

    // The one place each changes by an amount: saturating, never wrapping, so
    // the file written is always one the reader accepts.
    void AddCount(std::int64_t n = 1) { CurrentCount = Clamp(std::int64_t(CurrentCount) + n, kMaxCount); }
    void AddLevel(std::int64_t n = 1) { Level = Clamp(std::int64_t(Level) + n, kMaxLevel); }
    static int Clamp(std::int64_t v, int max) { return v < 0 ? 0 : v > max ? max : int(v); }

    bool operator==(const CellItemWorkSpace&) const = default;
};
