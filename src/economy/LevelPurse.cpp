#include "economy/LevelPurse.h"

#include <cmath>

#include "core/Saturate.h"
#include "economy/CellItemWorkSpace.h"
#include "economy/Data.h"
#include "economy/JsonController.h"

int LevelPurse::CoinValue(int grade, int mastery) {
    // A damaged record reads as mastery 0 or grade 0 rather than paying negative coins.
    if (mastery < 0) mastery = 0;
    if (grade < 0) grade = 0;
    const float factor = mastery != 0 ? 1.1f + 0.2f * float(mastery) : 1.0f;
    const float value = std::pow(2.2f, float(grade)) * 3.0f * factor;
    // nearbyint rounds halves to even in the default rounding mode; a huge value pins at the int limit.
    return sat::ToInt(double(std::nearbyint(value)));
}

int LevelPurse::PayFor(Data& save, TypeSell type, int grade) {
    CellItemWorkSpace* rec = save.FindRecord(type, grade);
    if (!rec) return 0;
    const int value = CoinValue(rec->Index, rec->Level);
    rec->AddCount();
    return value;
}

int LevelPurse::PayFromSave(TypeSell type, int grade) {
    JsonController* jc = JsonController::Instance();
    return jc ? PayFor(jc->DataInfo, type, grade) : 0;
}

void LevelPurse::Collect(int coins) {
    collected_ = sat::Add(collected_, coins);
}

void LevelPurse::Multiply(int factor) {
    collected_ = sat::Mul(collected_, factor);
}
