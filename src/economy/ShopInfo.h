#pragma once
#include <vector>

// Owned flags of the shop items, one list per category in asset row order:
// 1 owned, 0 not.
class ShopInfo {
  public:
    std::vector<int> Plate;
    std::vector<int> Bank;
    std::vector<int> BackGround;

    // The list of a category (0 plates, 1 banks, 2 backgrounds); null for any other.
    std::vector<int>* List(int category) {
        switch (category) {
            case 0:
                return &Plate;
            case 1:
                return &Bank;
            case 2:
                return &BackGround;
            default:
                return nullptr;
        }
    }
    const std::vector<int>* List(int category) const { return const_cast<ShopInfo*>(this)->List(category); }

    bool operator==(const ShopInfo&) const = default;
};
