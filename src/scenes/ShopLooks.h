#pragma once
#include "economy/Shop.h"
#include "engine/object/GameObject.h"

// The 3D looks of the shop's items, built from the primitive meshes in the
// row's colour and the house palette. Shared by the shop's 3D set and the
// scenes that show the selected item.
namespace ShopLooks {

// A plate 1 unit across, its eating face towards a camera looking along +z.
// `alt` gives the slightly warmer tint of every other kitchen slot.
eng::GameObject* BuildPlate(eng::GameObject* parent, const Shop& row, bool alt = false);
// A bank for the tips: upright, about 1 unit wide, its foot at y = -0.55.
eng::GameObject* BuildBank(eng::GameObject* parent, const Shop& row);
// The kitchen's backdrop in kitchen coordinates: the wall with its pattern,
// the splashback, the rail and the wall decorations; with `room`, also the
// awning over the counter and the floor under the grid.
eng::GameObject* BuildBackdrop(eng::GameObject* parent, const Shop& row, bool room);

}  // namespace ShopLooks
