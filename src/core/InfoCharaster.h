#pragma once
#include <vector>

#include "core/SailInfo.h"
#include "core/TypeSell.h"

// One customer's order; the four arrays are parallel, one entry per line.
// Salt and Grill may be empty (then no line is salted / grilled).
class InfoCharaster {
  public:
    std::vector<TypeSell> _typeCell;
    std::vector<int> Index;
    std::vector<SailInfo> Salt;
    std::vector<bool> Grill;

    const std::vector<TypeSell>& GetTypePlayer() const { return _typeCell; }
    const std::vector<int>& GetIndex() const { return Index; }
    const std::vector<SailInfo>& GetSalt() const { return Salt; }
    const std::vector<bool>& GetGrill() const { return Grill; }

    // Turns the order into the single line (_bonusType, _bonusIndex); Salt and Grill stay.
    void SetBonusCharaster(TypeSell _bonusType, int _bonusIndex) {
        _typeCell = {_bonusType};
        Index = {_bonusIndex};
    }

    bool operator==(const InfoCharaster&) const = default;
};
