#pragma once
#include <vector>

#include "core/TypeSell.h"

// A list of items (kind, grade); in a level definition, the starting cells.
class InfoBonusCell {
  public:
    std::vector<TypeSell> _typeCell;
    std::vector<int> Index;

    const std::vector<TypeSell>& GetTypePlayer() const { return _typeCell; }
    const std::vector<int>& GetIndex() const { return Index; }

    bool operator==(const InfoBonusCell&) const = default;
};
