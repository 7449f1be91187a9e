#pragma once
#include "scenes/KitchenLayout.h"

// The kitchen's play board: the grid of slots with the drag-and-drop input,
// the ingredient cell template, the grill board, the bonus/salt board, the
// dispenser row and the recipes panel. Fills grid, grillBoard, bonusBoard,
// dispenserRow and cellTemplate of the build.
void BuildKitchenBoard(KitchenBuild& build);
