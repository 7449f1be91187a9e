#include "economy/LevelPurse.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "economy/CellItemWorkSpace.h"
#include "economy/Data.h"
#include "economy/JsonController.h"

namespace {
int Saturate(std::int64_t v) {
    return int(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}
}  // namespace

int LevelPurse::CoinValue(int grade, int mastery) {
    const float factor = mastery != 0 ? 1.1f + 0.2f * float(mastery) : 1.0f;
    const double value = double(std::pow(2.2f, float(grade)) * 3.0f * factor);
    if (!(value < double(INT_MAX))) return INT_MAX;
    // nearbyint rounds halves to even in the default rounding mode.
    return int(std::nearbyint(value));
}

int LevelPurse::PayFor(Data& save, TypeSell type, int grade) {
    CellItemWorkSpace* rec = save.FindRecord(type, grade);
    if (!rec) return 0;
    const int value = CoinValue(rec->Index, rec->Level);
    if (rec->CurrentCount < INT_MAX) rec->CurrentCount += 1;
    return value;
}

int LevelPurse::PayFromSave(TypeSell type, int grade) {
    JsonController* jc = JsonController::Instance();
    return jc ? PayFor(jc->DataInfo, type, grade) : 0;
}

void LevelPurse::Collect(int coins) {
    collected_ = Saturate(std::int64_t(collected_) + coins);
}

void LevelPurse::Multiply(int factor) {
    collected_ = Saturate(std::int64_t(collected_) * factor);
}
