#pragma once
#include "engine/object/Component.h"

namespace eng {

class GameObject;

// A group: alpha fades the subtree; blocksInput false hides it from pointer
// routing; interactable false disables every button below.
class Panel : public Component {
  public:
    float alpha = 1.0f;
    bool blocksInput = true;
    bool interactable = true;

    // Product of the alphas of enabled Panels at or above the object.
    static float EffectiveAlpha(const GameObject* go);
    // False when an enabled Panel at or above the object has blocksInput off.
    static bool BlocksInputInHierarchy(const GameObject* go);
    // False when an enabled Panel at or above the object is not interactable.
    static bool InteractableInHierarchy(const GameObject* go);
};

}  // namespace eng
