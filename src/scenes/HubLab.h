#pragma once
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

// The hub's lab: the 3D lab set with its pot, the lab panel's views (requirements,
// brewing, opened dish, the swipe overlay) and the mini-game, built into the
// start menu's lab panel. Reads assets/lab.json.
void BuildHubLab(eng::Scene& scene, eng::GameObject* canvas, eng::Panel* labPanel);
