#pragma once
#include "core/Singleton.h"
#include "engine/physics/Collider.h"

class CellScript;

// The grill's drop target; its collider is off while an item lies on it.
class GrillCell : public Singleton<GrillCell> {
  public:
    void ActiveGrillCell(bool _active);
    // The item on the grill under `ray` that cannot be taken yet (grilling, or a wrong one
    // going), or null. Its own collider is off until it is done, so rays miss it.
    CellScript* BusyItemHit(const eng::Ray& ray) const;
    // While the kitchen is paused the item on the grill neither cooks on nor burns.
    void Hold(bool hold);
    bool Holding() const { return holding_; }

  private:
    bool holding_ = false;
};
