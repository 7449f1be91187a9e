#pragma once
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Panel.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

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
