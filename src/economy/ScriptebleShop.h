#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "economy/Shop.h"

// The items of one shop category; a row's position is the item's index everywhere.
class ScriptebleShop {
  public:
    std::vector<Shop> Info;
    // Where the hub camera goes while this category is shown in the shop.
    glm::vec3 CameraPosition{0.0f};

    const std::vector<Shop>& GetAllInfo() const { return Info; }
};
