#pragma once
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

// The restaurant of the hub: every upgradable piece with its looks per level
// (assets/hub.json), the upgrade bubbles over them, the stars, the table
// income with its rising numbers, the offline-earnings panel and the rating
// board inside the rating panel. `menu` is the start menu's panel (bubbles and
// stars show with it); `rating` the rating panel to fill.
void BuildRestaurantHub(eng::Scene& scene, eng::GameObject* canvas, eng::Panel* menu, eng::Panel* rating);
