/*
 * Keeps an effect's clock: Play rewinds it and steps the seed, and OnFrame advances it, stopping a
 * non-looping effect once duration is reached.
 */
#include "engine/anim/ParticleEffect.h"

#include "engine/Engine.h"

namespace eng {

void ParticleEffect::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    seed_ = seed_ * 1664525u + 1013904223u;
}

void ParticleEffect::Stop() {
    playing_ = false;
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::OnFrame() {
    if (!playing_) return;
    elapsed_ += Time::DeltaTime();
    if (!loop && elapsed_ >= duration) playing_ = false;
}

}  // namespace eng
