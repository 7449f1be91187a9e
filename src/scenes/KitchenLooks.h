#pragma once
#include "engine/object/GameObject.h"

// The shop's selections as the kitchen shows them: every look of a category
// is built under one ActiveShopObject, which shows the selected one.
namespace KitchenLooks {

// The plate under a grid slot ("Plate"); `alt` for the warmer tint of every other slot.
eng::GameObject* SlotPlate(eng::GameObject* slot, bool alt);
// The tips jar's bank ("Bank"), under the jar object.
eng::GameObject* TipsBank(eng::GameObject* jar);
// The room's backdrop ("Backdrop"): wall, splashback, awning and floor.
eng::GameObject* Backdrop(eng::GameObject* room);

}  // namespace KitchenLooks
