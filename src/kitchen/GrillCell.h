#pragma once
#include "core/Singleton.h"

// The grill's drop target; its collider is off while an item lies on it.
class GrillCell : public Singleton<GrillCell> {
  public:
    void ActiveGrillCell(bool _active);
};
