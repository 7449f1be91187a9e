#pragma once
#include "engine/nav/NavBoxComponent.h"

namespace eng {

// A solid footprint on the floor that walking agents go around. The navmesh takes every
// enabled obstacle of the scene; enabling, disabling or moving one marks it for a rebuild.
class NavObstacle : public NavBoxComponent<NavObstacle> {};

}  // namespace eng
