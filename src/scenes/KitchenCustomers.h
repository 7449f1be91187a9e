#pragma once
#include <vector>

#include "engine/object/Template.h"

// Customer figures for the kitchen queue, built from primitive meshes: each
// template carries a Level with its hair and clothing variants, a blinking
// face, the order bubbles, and an animator with the walk and the two leaving
// clips (grab event, then finish event).
namespace KitchenCustomers {

// Times of the leaving clips' events, in seconds from the clip's start.
inline constexpr float kLeave1Length = 1.3f, kLeave1Grab = 0.5f, kLeave1Finish = 1.1f;
inline constexpr float kLeave2Length = 1.5f, kLeave2Grab = 0.8f, kLeave2Finish = 1.3f;

std::vector<eng::Template> MakeCustomerTemplates();

}  // namespace KitchenCustomers
