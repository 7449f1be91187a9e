#pragma once
#include <vector>

#include "engine/audio/Audio.h"

namespace rnd {

// Builds the game's sound effects and the background loop as mono PCM
// (float, -1..1) at start-up, so no sound files ship with the game.
class SfxSynth {
  public:
    static constexpr int kRate = 44100;
    static constexpr float kPeak = 0.85f;  // headroom for the mixer

    static std::vector<float> Make(eng::Sfx sfx);
    // Seconds each effect lasts (the buffer holds exactly this much).
    static float Duration(eng::Sfx sfx);
    // A light, seamless loop; its length is a whole number of bars.
    static std::vector<float> MusicLoop();
    static float MusicSeconds();

  private:
    static void Normalize(std::vector<float>& buf, float peak);
};

}  // namespace rnd
