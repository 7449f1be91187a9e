#pragma once
#include "scenes/KitchenLayout.h"

// The kitchen's level screen: start banner, day labels, the win panel with the
// dispenser bar and the multiplier slider, the new-dispenser panel, the pause
// control with its retry button, and the full-screen fade. Call after the
// level flow's object exists (its set-up must run first) and after the
// dispenser row is built (it becomes the lower panel of the playing screen).
void BuildLevelScreen(KitchenBuild& build);
