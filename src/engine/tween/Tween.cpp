/*
 * Implements the tween handle as a thin layer over the manager's records. Each call looks its
 * record up again through Live, so a handle whose tween has ended turns into a no-op instead of
 * touching a reused slot. Setters return the handle for chaining, and some settings are accepted
 * only before the tween starts.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

namespace eng {

// A record marked dead may still sit in its slot until the next sweep, so it is filtered out here
// as well.
TweenManager::Record* Tween::Live() const {
    TweenManager* m = mgr_.Get();
    if (!m) return nullptr;
    TweenManager::Record* r = m->Resolve(index_, gen_);
    return (r && !r->dead) ? r : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Live()) r->ease = ease;
    return *this;
}

// Ignored once started, because pos already includes the delay.
Tween& Tween::SetDelay(float seconds) {
    if (auto* r = Live())
        if (!r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* r = Live()) {
        // Any negative count means endless, and 0 becomes 1.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* r = Live()) r->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* r = Live()) r->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* r = Live()) r->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* r = Live())
        if (!r->started) r->relative = relative;
    return *this;
}

Tween& Tween::Pause() {
    if (auto* r = Live()) r->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto* r = Live()) r->paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* r = Live()) Manager()->Kill(*r, complete);
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    auto* r = Live();
    return r && !r->paused;
}

float Tween::Duration(bool includeLoops) const {
    auto* r = Live();
    if (!r) return 0.0f;
    const double pass = Manager()->PassLength(*r);
    if (!includeLoops) return float(pass);
    // A zero-length pass is excluded because it plays once even when endless.
    if (r->loops < 0 && pass > 0.0) return std::numeric_limits<float>::infinity();
    return float(pass * std::max(1, r->loops));
}

float Tween::Elapsed() const {
    auto* r = Live();
    if (!r) return 0.0f;
    // During the delay pos is smaller than the delay, so the result is held at 0.
    return float(std::max(0.0, r->pos - r->delay));
}

}  // namespace eng
