#pragma once
#include "core/TypeSell.h"

// One requirement line of a lab level: an ingredient and the mastery level it needs.
class LevelAlchimy {
  public:
    TypeSell TypeCellAlchimy = TypeSell::Cell1;
    int Index = 0;
    int Level = 0;

    bool operator==(const LevelAlchimy&) const = default;
};
