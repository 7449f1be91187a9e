/*
 * Compares the player's stored level of an ingredient with the level a recipe line asks for, shows
 * the result in the cell and passes it to the lab as 1 or 0.
 */
#include "lab/CellAlchimy.h"

#include <string>

#include "core/DataController.h"
#include "economy/JsonController.h"
#include "lab/AlchimyController.h"

void CellAlchimy::SetInfo(const LevelAlchimy& _info) {
    if (DataController* dc = DataController::Instance(); dc && dc->GetData())
        if (eng::Image* icon = Icon.Get())
            icon->sprite = dc->GetData()->GetCellSprite(_info.TypeCellAlchimy, _info.Index);
    if (eng::Text* t = TextCountLevel.Get()) t->text = std::to_string(_info.Level);
    // A missing record (a save from before this ingredient existed) counts as level 0.
    int level = 0;
    if (JsonController* json = JsonController::Instance())
        if (const CellItemWorkSpace* r = json->DataInfo.FindRecord(_info.TypeCellAlchimy, _info.Index))
            level = r->Level;
    AlchimyController* lab = AlchimyController::Instance();
    // Reaching the level exactly is enough: a line asking for 3 is met by a stored 3 and not by 2.
    // Without a record, a line asking for 1 or more stays unmet.
    if (level < _info.Level) {
        if (lab) lab->SetIngredient(0);
        if (eng::Panel* p = CanvasCell.Get()) p->alpha = kUnmetAlpha;
    } else {
        if (eng::Panel* p = CanvasCell.Get()) p->alpha = kMetAlpha;
        if (lab) lab->SetIngredient(1);
    }
}

void CellAlchimy::StartMiniGame() {
    if (eng::GameObject* down = ContainerDown.Get()) down->SetActive(false);
}
