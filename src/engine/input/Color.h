/*
 * Builds float colours from 0..255 channels or a packed 0xRRGGBB value: Hex(0xFF8000) is about (1,
 * 0.502, 0).
 */
#pragma once
#include <glm/glm.hpp>

namespace eng {

using Color = glm::vec4;  // r, g, b, a in 0..1

inline Color Rgba(int r, int g, int b, int a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}
inline Color Hex(unsigned rgb, float a = 1.0f) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

}  // namespace eng
