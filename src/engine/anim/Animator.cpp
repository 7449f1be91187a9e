#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/Engine.h"

namespace eng {

void Animator::Play(const std::string& state) {
    state_ = state;
    time_ = 0.0f;
    fresh_ = true;
    auto it = clips_.find(state_);
    if (it != clips_.end() && it->second.pose) it->second.pose(*gameObject(), 0.0f);
}

void Animator::OnSetup() {
    if (state_.empty()) Play(selector ? selector(*this) : defaultState);
}

void Animator::Advance(float dt) {
    if (selector) {
        const std::string want = selector(*this);
        if (want != state_) Play(want);
    }
    auto it = clips_.find(state_);
    if (it == clips_.end()) return;
    const AnimationClip& clip = it->second;
    const float before = time_;
    float after = time_ + dt * speed;
    // Raise events whose time lies in (before, after]; on loop wrap, those past the end and from the start.
    auto raise = [&](float a, float b) {
        for (auto& [t, name] : clip.events)
            if (t > a && t <= b) {
                auto ls = listeners_;  // a listener may add listeners
                for (auto& l : ls) l(name);
            }
    };
    if (clip.loop && clip.length > 0 && after >= clip.length) {
        raise(before, clip.length);
        after = std::fmod(after, clip.length);
        raise(-1.0f, after);
    } else {
        if (!clip.loop && after > clip.length) after = clip.length;
        raise(fresh_ ? -1.0f : before, after);
    }
    time_ = after;
    fresh_ = false;
    // The listener may have switched state; pose only the clip still playing.
    if (state_ == clip.name && clip.pose) clip.pose(*gameObject(), time_);
}

void Animator::OnFrame() {
    Advance(Time::DeltaTime());
}

}  // namespace eng
