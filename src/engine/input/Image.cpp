/*
 * Limits the drawn fraction of an image to 0..1.
 */
#include "engine/input/Image.h"

#include <algorithm>

namespace eng {

float Image::EffectiveFill() const {
    if (fillMethod == None) return 1.0f;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace eng
