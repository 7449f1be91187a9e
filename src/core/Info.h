#pragma once
#include <string>
#include <vector>

#include "core/TypeSell.h"
#include "engine/input/Sprite.h"
#include "engine/object/Template.h"

// One catalog row: the icon and 3D model of every grade of one kind.
class Info {
  public:
    TypeSell _typeCell = TypeSell::Cell1;
    std::vector<eng::Sprite> Icons;
    // Filled by the scene that can show item models; empty elsewhere.
    std::vector<eng::Template> Model;
    // Display name of each grade, parallel to Icons.
    std::vector<std::string> Names;

    TypeSell GetTypeCell() const { return _typeCell; }
    const std::vector<eng::Sprite>& GetIcons() const { return Icons; }
    const std::vector<eng::Template>& GetModel() const { return Model; }
    const std::vector<std::string>& GetNames() const { return Names; }
};
