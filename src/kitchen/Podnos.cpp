/*
 * Asks the queue for the next customer from a routine, after a zero-second wait.
 */
#include "kitchen/Podnos.h"

#include "kitchen/KitchenHooks.h"

void Podnos::FinishAnim() {
    StartRoutine(FinishRoutine());
}

eng::Routine Podnos::FinishRoutine() {
    co_await eng::Wait(0.0);
    KitchenHooks::Queue.Get().NextPlayer();
}
