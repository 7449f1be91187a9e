#include "scenes/SceneBuilders.h"

// Replaced by the real scene.
void BuildHubScene(eng::Scene& scene) { scene.CreateObject("Hub"); }
