#pragma once
#include <string>

#include "economy/TypeShop.h"
#include "engine/input/Color.h"
#include "engine/input/Sprite.h"

// One item of a shop category.
class Shop {
  public:
    eng::Sprite Icons;
    int Cost = 0;
    // Kept from the content; every price is paid in coins.
    bool AlmazCost = false;
    TypeShop Types = TypeShop::Plate;
    // Shown in the shop and used to tint the item's 3D look.
    std::string Name;
    eng::Color Colour{1.0f};
    // Which built look (mesh set) shows the item in 3D; checked against the category's looks at load.
    std::string Look;

    const eng::Sprite& GetIcons() const { return Icons; }
    int GetCost() const { return Cost; }
    bool GetAlmazCost() const { return AlmazCost; }
    TypeShop GetTypes() const { return Types; }
};
