/*
 * Turns a particle effect and the input blocking of a panel on and off; setup leaves the panel
 * unblocked, and either reference may be missing without stopping the other.
 */
#include "core/Sun.h"

#include "engine/object/GameObject.h"

void Sun::OnSetup() {
    if (eng::Panel* r = Ray.Get()) r->blocksInput = false;
}

void Sun::Active(bool activeSun) {
    if (eng::ParticleEffect* fx = EffectSun.Get()) {
        fx->gameObject()->SetActive(activeSun);
        fx->Play();
    }
    if (eng::Panel* r = Ray.Get()) r->blocksInput = true;
}

void Sun::Diactive() {
    if (eng::ParticleEffect* fx = EffectSun.Get()) {
        fx->gameObject()->SetActive(false);
        fx->Stop();
    }
    if (eng::Panel* r = Ray.Get()) r->blocksInput = false;
}
