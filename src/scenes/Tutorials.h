#pragma once
#include "engine/object/Scene.h"

// The scene's tutorials from assets/tutorials.json: the controller, one
// hidden object per tutorial with its finger, wired to the scene's objects.
// Built last, so every object a tutorial names exists and set-up runs after
// the parts that start tutorials have locked their buttons for the day.
void BuildKitchenTutorials(eng::Scene& scene);
void BuildHubTutorials(eng::Scene& scene);
