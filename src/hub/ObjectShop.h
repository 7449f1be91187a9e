#pragma once
#include <vector>

#include "economy/TypeShop.h"
#include "engine/object/GameObject.h"

// The 3D items of one category in the shop's set, one per item index.
struct ObjectShop {
    TypeShop _typeShop = TypeShop::Plate;
    std::vector<eng::Ref<eng::GameObject>> ObjectActive;
    eng::Ref<eng::GameObject> CurrentOpenObject;
};
