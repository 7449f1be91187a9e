#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// The kitchen grid: the slots that ingredient cells lie on.
class GridCellController : public Singleton<GridCellController> {
  public:
    std::vector<eng::Ref<eng::GameObject>> Cells;

    const std::vector<eng::Ref<eng::GameObject>>& GetAllCells() const { return Cells; }

    // A random free slot (fresh order every call), or null when all are taken.
    eng::GameObject* GetOpenCell() const;
    // The first slot named _name, or null.
    eng::GameObject* GetCurrentCell(const std::string& _name) const;

    // True when a live ingredient cell lies on the object or below it.
    static bool HoldsCell(const eng::GameObject* slot);
};
