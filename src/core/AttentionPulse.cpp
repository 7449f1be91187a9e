/*
 * Swings the object's scale on a sine while the watched button is interactable, and resets it once
 * when that ends.
 */
#include "core/AttentionPulse.h"

#include <cmath>

#include "engine/Engine.h"

void AttentionPulse::OnFrame() {
    eng::Button* b = Watch.Get();
    const bool on = b && b->IsInteractableInHierarchy();
    eng::GameObject* glow = Glow.Get();
    if (on != pulsing_) {
        pulsing_ = on;
        t_ = 0.0f;
        if (glow) glow->SetActive(on);
        if (!on) {
            gameObject()->transform.localScale = glm::vec3(1.0f);
            if (glow) glow->transform.localScale = glm::vec3(1.0f);
        }
    }
    if (!on) return;
    t_ += eng::Time::DeltaTime();
    const float s = std::sin(t_ / Period * 6.2831853f);
    gameObject()->transform.localScale = glm::vec3(1.0f + Amount * s, 1.0f + Amount * s, 1.0f);
    // Unlike the object, which swings from 0.92 to 1.08 at Amount 0.08, the glow stays at or above
    // full size: 1.0 to 1.16.
    if (glow) glow->transform.localScale = glm::vec3(1.0f + 2.0f * Amount * (0.5f + 0.5f * s));
}

void AttentionPulse::OnDisable() {
    pulsing_ = false;
    gameObject()->transform.localScale = glm::vec3(1.0f);
}
