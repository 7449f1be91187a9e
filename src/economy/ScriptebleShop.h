#pragma once
#include <vector>

#include "economy/Shop.h"

// The items of one shop category; a row's position is the item's index everywhere.
class ScriptebleShop {
  public:
    std::vector<Shop> Info;

    const std::vector<Shop>& GetAllInfo() const { return Info; }
};
