/*
 * Runs a panel's intro, loop and outro as a small state machine. A Play call picks the phase and
 * rewinds the clock; OnFrame then advances the clock and writes scale and alpha through Apply.
 * Intro and outro drop back to Idle before reporting completion, while the loop runs until another
 * Play call.
 */
#include "engine/anim/PanelAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Panel.h"

namespace eng {

void PanelAnimator::PlayIntro(std::function<void()> done) {
    phase_ = Phase::Intro;
    t_ = 0.0f;
    done_ = std::move(done);
    // Shows the start pose at once rather than at the next OnFrame. A negative alpha tells Apply
    // to leave the Panel's alpha alone.
    Apply(0.85f, fadeAlpha ? 0.0f : -1.0f);
}

void PanelAnimator::PlayLoop() {
    phase_ = Phase::Loop;
    t_ = 0.0f;
}

void PanelAnimator::PlayOutro(std::function<void()> done) {
    phase_ = Phase::Outro;
    t_ = 0.0f;
    done_ = std::move(done);
}

void PanelAnimator::Apply(float scale, float alpha) {
    gameObject()->transform.localScale = glm::vec3(scale, scale, 1.0f);
    if (alpha >= 0.0f)
        if (Panel* p = gameObject()->GetComponent<Panel>()) p->alpha = alpha;
}

void PanelAnimator::OnFrame() {
    if (phase_ == Phase::Idle) return;
    t_ += Time::DeltaTime();
    auto finish = [this](Phase next) {
        phase_ = next;
        t_ = 0.0f;
        if (done_) {
            // The callback is taken out first, so it may call PlayIntro or PlayOutro and the new
            // done_ survives.
            auto fn = std::move(done_);
            done_ = nullptr;
            fn();
        }
    };
    switch (phase_) {
        case Phase::Intro: {
            const float u = std::min(1.0f, t_ / introTime);
            // Out-back overshoot for the pop.
            const float c = 1.70158f, v = u - 1.0f;
            // e runs from 0 at u = 0 to 1 at u = 1, peaking near 1.1 around u = 0.58, so the scale
            // briefly reaches about 1.015.
            const float e = 1.0f + (c + 1.0f) * v * v * v + c * v * v;
            Apply(0.85f + 0.15f * e, fadeAlpha ? std::min(1.0f, u * 2.0f) : -1.0f);
            if (u >= 1.0f) finish(Phase::Idle);
            break;
        }
        case Phase::Loop: {
            const float s = 1.0f + loopAmount * std::sin(t_ / loopPeriod * 6.2831853f);
            Apply(s, -1.0f);
            break;
        }
        case Phase::Outro: {
            const float u = std::min(1.0f, t_ / outroTime);
            Apply(1.0f - 0.1f * u, fadeAlpha ? 1.0f - u : -1.0f);
            if (u >= 1.0f) finish(Phase::Idle);
            break;
        }
        case Phase::Idle:
            break;
    }
}

}  // namespace eng
