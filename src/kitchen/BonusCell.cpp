/*
 * Stores the item a drop cell asks for, and shows its sprite when icon and data exist.
 */
#include "kitchen/BonusCell.h"

#include "core/DataController.h"

void BonusCell::SetInfoCell(int _index, TypeSell _type) {
    Index = _index;
    Type = _type;
    if (!Icon) return;
    if (DataController* dc = DataController::Instance())
        if (dc->GetData()) Icon->sprite = dc->GetData()->GetCellSprite(_type, _index);
}
