#pragma once
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// One appearance variant of a visitor: one part per slot (slot i of every
// variant is the same kind of part: hair, outfit, face...). Hidden in the template.
struct SkinBot {
    std::vector<eng::Ref<eng::GameObject>> Skin;
};
