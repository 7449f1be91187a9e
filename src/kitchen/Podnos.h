#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/time/Routine.h"

// A tray: its place points (0 for a one-line order, 1..n for longer ones).
class Podnos : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> Centers;

    const std::vector<eng::Ref<eng::GameObject>>& GetCenters() const { return Centers; }
    void FinishAnim();

  private:
    eng::Routine FinishRoutine();
};
