#pragma once
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// One dish a visitor eats at the table: its objects (the first two are shown).
// Hidden in the template.
struct EatActive {
    std::vector<eng::Ref<eng::GameObject>> Eats;
};
