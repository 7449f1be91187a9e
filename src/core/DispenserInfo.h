#pragma once
#include <string>

#include "core/TypeSell.h"
#include "engine/input/Sprite.h"

// One dispenser of the kitchen tuning, in unlock order.
class DispenserInfo {
  public:
    TypeSell Types = TypeSell::Cell1;
    eng::Sprite Icon;  // the open look; also the reward picture on the win screen
    std::string Name;
};
