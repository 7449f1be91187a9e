#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/input/Color.h"

namespace rnd {

// Where every sprite of an effect is at a moment, computed from its style,
// elapsed time and seed alone, so the same frame always looks the same.
// Offsets are in the effect's units (world units in 3D, canvas units in UI),
// y up; z is only used in 3D (towards the viewer is negative).
class ParticleSim {
  public:
    struct Particle {
        glm::vec3 offset{0.0f};
        float size = 0.0f;
        float rotation = 0.0f;  // degrees, counter-clockwise
        eng::Color color{1.0f};
        std::string_view sprite;
        // Rays pivot at their base, everything else at its centre.
        bool pivotAtBase = false;
    };

    struct Params {
        eng::ParticleStyle style = eng::ParticleStyle::Burst;
        eng::Color color{1.0f};
        std::string_view sprite;  // the effect's own sprite, if any
        float duration = 1.0f;
        bool loop = false;
        float size = 1.0f;
        int count = 16;
        float elapsed = 0.0f;
        unsigned seed = 1;
    };

    static Params From(const eng::ParticleEffect& fx);
    // Appends the live sprites; nothing once a one-shot effect has run out.
    static void Evaluate(const Params& p, std::vector<Particle>& out);

    static float Hash(unsigned seed, int i, int k);
};

}  // namespace rnd
