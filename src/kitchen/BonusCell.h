#pragma once
#include "core/TypeSell.h"
#include "engine/input/Image.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

// One drop cell of the bonus/salt board: the item it asks for.
class BonusCell : public eng::Component {
  public:
    eng::Ref<eng::Image> Icon;
    int Index = 0;
    TypeSell Type = TypeSell::Cell1;

    TypeSell GetType() const { return Type; }
    int GetIndex() const { return Index; }

    void SetInfoCell(int _index, TypeSell _type);
};
