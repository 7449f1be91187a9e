#pragma once
#include "engine/object/Component.h"

namespace eng {

// Clips what its object's children draw to its own rect (a scrolled list's window).
class RectMask : public Component {};

}  // namespace eng
