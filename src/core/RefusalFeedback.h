#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"

// Answers a refused touch on screen as well as in sound, so a player with the
// sound off still sees why nothing happened: the target shakes and, for UI
// targets, a short hint pops up beside it and fades away.
class RefusalFeedback {
  public:
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kHintSeconds = 1.1f;

    // Error sound, shake, and the hint (empty: no hint) `offset` canvas units from the target's centre.
    static void Show(eng::GameObject* target, std::string_view hint, glm::vec2 offset = {0.0f, 120.0f});
    // The shake alone (a 3D figure or a bubble), restarting from rest when one is running;
    // `strength` in degrees per axis.
    static void Shake(eng::GameObject* target, glm::vec3 strength = {0.0f, 0.0f, 15.0f});

    // What the last refusal showed (tests read it); Reset forgets it with the game context.
    static const std::string& LastHint();
    static int Count();
    static void Reset();
};
