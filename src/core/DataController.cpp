/*
 * Leaves before touching the engine unless development keys are on; otherwise a key picks the
 * scene number.
 */
#include "core/DataController.h"

#include "core/GameEnv.h"
#include "engine/Engine.h"

void DataController::OnFrame() {
    if (!GameEnv::DevKeys()) return;
    auto& engine = eng::CurrentEngine();
    if (engine.GetInput().KeyDown(eng::Key::Num1)) engine.LoadScene(1);
    if (engine.GetInput().KeyDown(eng::Key::Num2)) engine.LoadScene(2);
}
