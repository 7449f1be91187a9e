/*
 * Keeps a slider's value within its bounds and turns it into horizontal anchors for fill and
 * handle; both setters and both lifecycle hooks end in Sync.
 */
#include "engine/input/Slider.h"

#include <algorithm>

#include "engine/input/RectTransform.h"

namespace eng {

void Slider::OnCreate() {
    Sync();
}
void Slider::OnFrame() {
    Sync();
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero, so they read as empty.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
    value = v;
    Sync();
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Sync() {
    // std::clamp needs ordered bounds, yet a slider may run backwards: from 10 to 0, value 2.5
    // gives t = 0.75.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    const float t = NormalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        f->anchorMin.x = 0.0f;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.Get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

}  // namespace eng
