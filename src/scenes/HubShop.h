#pragma once
#include "engine/input/Panel.h"
#include "engine/object/Scene.h"

// The shop panel's content (tabs, scroll views, item buttons, info text and
// buy button), its ShopController, and the 3D set with one stage per category.
void BuildHubShop(eng::Scene& scene, eng::Panel* shopPanel);
