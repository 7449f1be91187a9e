#include "kitchen/GrillCell.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"

void GrillCell::ActiveGrillCell(bool _active) {
    if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(_active);
    // Smoke rises while something lies on the grill.
    if (auto* smoke = gameObject()->GetComponentInChildren<eng::ParticleEffect>()) {
        if (_active)
            smoke->Stop();
        else
            smoke->Play();
    }
}
