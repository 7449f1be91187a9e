#pragma once
#include "engine/nav/NavBoxComponent.h"

namespace eng {

// Walkable floor for the navmesh: the top face of its box. The walkable area of a scene is
// the union of its enabled surfaces minus its obstacles.
class NavSurface : public NavBoxComponent<NavSurface> {};

}  // namespace eng
