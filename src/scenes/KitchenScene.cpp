#include "scenes/SceneBuilders.h"

// Replaced by the real scene.
void BuildKitchenScene(eng::Scene& scene) { scene.CreateObject("Kitchen"); }
