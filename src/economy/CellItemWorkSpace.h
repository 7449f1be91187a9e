#pragma once
#include "core/TypeSell.h"

// The saved record of one ingredient (kind and grade). Held by shared pointer
// in the save data so consumers can keep it and change it in place.
class CellItemWorkSpace {
  public:
    TypeSell Types = TypeSell::Cell1;
    int Index = 0;
    // Served since the last mastery level.
    int CurrentCount = 0;
    // Mastery level.
    int Level = 0;

    bool operator==(const CellItemWorkSpace&) const = default;
};
