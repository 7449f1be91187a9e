#include "kitchen/GrillCell.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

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
