#pragma once
#include <vector>

#include "engine/audio/Audio.h"

namespace rnd {

// Builds sound effects from their recipes and the background loop as mono
// PCM (float, -1..1) at start-up, so no sound files ship with the game.
class SfxSynth {
  public:
    static constexpr int kRate = 44100;
    static constexpr float kPeak = 0.85f;  // headroom for the mixer

    // The buffer holds exactly recipe.seconds of sound.
    static std::vector<float> Make(const eng::SoundRecipe& recipe);
    // A light, seamless loop; its length is a whole number of bars.
    static std::vector<float> MusicLoop();
    static float MusicSeconds();

  private:
    static void Normalize(std::vector<float>& buf, float peak);
};

}  // namespace rnd
