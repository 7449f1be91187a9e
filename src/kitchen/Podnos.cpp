#include "kitchen/Podnos.h"

#include "kitchen/LevelController.h"

void Podnos::FinishAnim() {
    StartRoutine(FinishRoutine());
}

eng::Routine Podnos::FinishRoutine() {
    co_await eng::Wait(0.0);
    if (LevelController* lc = LevelController::Instance()) lc->NextPlayer();
}
