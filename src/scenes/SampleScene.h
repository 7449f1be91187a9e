#pragma once
#include "engine/object/Scene.h"

// A small showcase of what the renderer draws: a warm kitchen counter with
// dishes and items, floating text, effects and a game-style UI. Shown while
// the real scenes are being built, and used to check the look.
void BuildSampleScene(eng::Scene& scene);
