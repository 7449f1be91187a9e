#pragma once
#include "engine/object/Scene.h"

// One builder per scene; each creates the scene's objects and wires them.
void BuildLoadingScene(eng::Scene& scene);
void BuildHubScene(eng::Scene& scene);
void BuildKitchenScene(eng::Scene& scene);
