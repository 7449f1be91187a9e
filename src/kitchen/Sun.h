#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Panel.h"
#include "engine/ParticleEffect.h"

// Rays behind a reward panel. While the rays show, the panel they sit on
// takes input.
class Sun : public eng::Component {
public:
    eng::Ref<eng::ParticleEffect> EffectSun;  // on an object of its own
    eng::Ref<eng::Panel> Ray;                 // the input receiver of the sun's canvas

    void OnSetup() override;
    void Active(bool activeSun);
    void Diactive();
};
