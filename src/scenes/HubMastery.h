#pragma once
#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/object/Scene.h"

// The mastery panel's content (tabs with locks and bubbles, a row container
// per tab, the row template), its SpawnCellWorkSpace, and the bubble on the
// start menu's mastery button.
void BuildHubMastery(eng::Scene& scene, eng::Panel* workPanel, eng::Button* workButton);
