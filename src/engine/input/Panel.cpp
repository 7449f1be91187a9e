/*
 * Resolves group settings by walking from an object up through its parents, combining the enabled
 * Panels on the way. Alphas multiply, so 0.5 under 0.5 gives 0.25, while one switched-off flag
 * settles the answer. A null object yields 1 or true.
 */
#include "engine/input/Panel.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace eng {

float Panel::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    for (const GameObject* g = go; g; g = g->Parent())
        for (Panel* p : g->GetComponents<Panel>())
            if (p->Enabled()) a *= std::clamp(p->alpha, 0.0f, 1.0f);
    return a;
}

bool Panel::BlocksInputInHierarchy(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->Parent())
        for (Panel* p : g->GetComponents<Panel>())
            if (p->Enabled() && !p->blocksInput) return false;
    return true;
}

bool Panel::InteractableInHierarchy(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->Parent())
        for (Panel* p : g->GetComponents<Panel>())
            if (p->Enabled() && !p->interactable) return false;
    return true;
}

}  // namespace eng
