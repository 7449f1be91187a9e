#include "scenes/SceneBuilders.h"

// Replaced by the real scene.
void BuildLoadingScene(eng::Scene& scene) { scene.CreateObject("Loading"); }
