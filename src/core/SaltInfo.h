#pragma once
#include <vector>

#include "core/TypeSell.h"
#include "engine/input/Sprite.h"

// The salted look of one (kind, grade), one icon per salt grade.
class SaltInfo {
  public:
    TypeSell _typeCell = TypeSell::Cell1;
    int Index = 0;
    std::vector<eng::Sprite> Icons;

    TypeSell GetTypeCell() const { return _typeCell; }
    int GetIndex() const { return Index; }
    const std::vector<eng::Sprite>& GetIcons() const { return Icons; }
};
