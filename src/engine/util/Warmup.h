#pragma once

namespace eng {

// The first-use costs of whatever draws the game (shader variants, mesh
// uploads, render targets) paid a step at a time behind the loading bar
// rather than in the first frames of play. Without a window there is nothing
// to warm and every step reports done.
class Warmup {
  public:
    virtual ~Warmup() = default;
    // Does the next step; returns the share done so far (1 when finished).
    virtual float Step() = 0;

    static void Set(Warmup* w);
    // Clears only when `w` is the one set.
    static void Clear(Warmup* w);
    // Steps the one set and returns its share done; 1 when none is set.
    static float StepCurrent();
};

}  // namespace eng
