#pragma once
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"

// The start menu's buttons and tags leave (a quick fade) while a feature panel
// is open, so nothing of the menu shows around or through a card.
void FadeMenuItemsWithMenu(eng::GameObject* menuObj, eng::Panel* menu);
