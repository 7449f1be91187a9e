#pragma once
#include <vector>

// Owned flags of the shop items, one list per category in asset row order:
// 1 owned, 0 not.
class ShopInfo {
  public:
    std::vector<int> Plate;
    std::vector<int> Bank;
    std::vector<int> BackGround;

    bool operator==(const ShopInfo&) const = default;
};
