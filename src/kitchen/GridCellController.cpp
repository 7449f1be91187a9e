/*
 * Finds slots on the kitchen grid. A slot counts as taken from what lies under it rather than from
 * a stored flag, so nothing needs updating when cells move.
 */
#include "kitchen/GridCellController.h"

#include "engine/util/Random.h"
#include "kitchen/CellScript.h"

bool GridCellController::HoldsCell(const eng::GameObject* slot) {
    if (!slot || slot->IsDestroyRequested() || !slot->ActiveInHierarchy()) return false;
    if (slot->GetComponent<CellScript>()) return true;
    // Searches the whole subtree; an inactive or dying branch counts as empty.
    for (const eng::GameObject* ch : slot->Children())
        if (HoldsCell(ch)) return true;
    return false;
}

eng::GameObject* GridCellController::GetOpenCell() const {
    // Shuffles a copy, so Cells keeps its order for GetCurrentCell, where the first match wins.
    std::vector<eng::Ref<eng::GameObject>> order = Cells;
    eng::Rng().Shuffle(order);
    for (const auto& slot : order)
        if (slot && !HoldsCell(slot.Get())) return slot.Get();
    return nullptr;
}

eng::GameObject* GridCellController::GetCurrentCell(const std::string& _name) const {
    for (const auto& slot : Cells)
        if (slot && slot->name == _name) return slot.Get();
    return nullptr;
}
