#pragma once
#include "engine/object/Component.h"

namespace eng {

// Clips what its object's children draw to its own rect (a panel's shine,
// a scroll view's rows). The rect is taken axis-aligned.
class RectMask : public Component {};

}  // namespace eng
