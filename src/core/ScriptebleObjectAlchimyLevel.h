#pragma once
#include <vector>

#include "core/LevelAlchimy.h"

// One lab level: the recipe of lab dish i (catalog kind Bonus, grade i).
class ScriptebleObjectAlchimyLevel {
  public:
    std::vector<LevelAlchimy> InfoLevel;

    const std::vector<LevelAlchimy>& GetLevel() const { return InfoLevel; }
};
