#pragma once
#include "engine/input/Color.h"
#include "engine/input/Sprite.h"
#include "engine/object/Component.h"

namespace eng {

enum class ParticleStyle { Burst, Smoke, Sparkle, Coins, SunRays, Confetti };

// Play/stop state of an effect; the renderer draws its sprites from the
// elapsed time, so the state is all the game sees.
class ParticleEffect : public Component {
  public:
    ParticleStyle style = ParticleStyle::Burst;
    Color color{1.0f};
    Sprite sprite;
    float duration = 1.0f;  // one cycle
    bool loop = false;
    bool playOnEnable = false;
    float size = 1.0f;  // world units (or canvas units inside the UI)
    int count = 16;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsStopped() const { return !playing_; }
    float Elapsed() const { return elapsed_; }
    unsigned Seed() const { return seed_; }

    void OnEnable() override;
    void OnFrame() override;

  private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    unsigned seed_ = 1;
};

}  // namespace eng
