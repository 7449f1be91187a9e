#pragma once

namespace eng {

// Easing curves for tweens. Tweens that name none use OutQuad.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// How a looping tween begins its next pass.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play backwards on every other pass
    Incremental,  // continue from the end value by the same change
};

// Maps linear progress t in 0..1 (clamped) to eased progress; 0 -> 0 and 1 -> 1
// for every curve, Back and Elastic overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace eng
