#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Color.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Slider.h"
#include "engine/input/Text.h"
#include "engine/object/GameObject.h"

// Small builders for the house look: warm pastels, rounded corners, bold
// rounded type. Positions and sizes are canvas units (1080 x 1920).
namespace UiKit {

namespace Palette {
inline const eng::Color Cream = eng::Hex(0xFFF6E5);
inline const eng::Color Butter = eng::Hex(0xFFE08A);
inline const eng::Color Peach = eng::Hex(0xFFB38A);
inline const eng::Color Coral = eng::Hex(0xFF7A6B);
inline const eng::Color Mint = eng::Hex(0x8EDFB4);
inline const eng::Color Sky = eng::Hex(0x8CCBFF);
inline const eng::Color Lilac = eng::Hex(0xC9A7FF);
inline const eng::Color Cocoa = eng::Hex(0x6B4226);
inline const eng::Color Ink = eng::Hex(0x4A2F1E);
inline const eng::Color White = eng::Color(1.0f);
inline const eng::Color Shade = eng::Color(0.12f, 0.07f, 0.04f, 0.55f);
inline const eng::Color Green = eng::Hex(0x5CC76B);
inline const eng::Color Locked = eng::Rgba(201, 143, 93, 255);
}  // namespace Palette

// The smallest text size, canvas units. The canvas scales with the window's
// height, so this is 11 px on a 480 px tall window: every label is at least
// this size, and labels that shrink to fit their box stop here.
inline constexpr float kMinText = 44.0f;

// A root canvas object.
eng::GameObject* MakeCanvas(eng::GameObject* parent, const std::string& name, int sortOrder = 0);

// A bare rect: anchors at the given point of the parent (0..1), pivot centred.
eng::GameObject* MakeRect(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size);
// A rect that fills its parent, inset by `inset` on every side.
eng::GameObject* MakeFill(eng::GameObject* parent, const std::string& name, float inset = 0.0f);
// A bare rect over `control` under a second name (its controller's name for it), so scripts and the
// state dump find the control by either; a tap on it lands on the control.
eng::GameObject* NameTag(eng::GameObject* control, const std::string& name);

eng::Image* MakeImage(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                      glm::vec2 size, eng::Color color, const std::string& sprite = "", float radius = 0.0f);
// A rounded card with a soft shadow.
eng::Image* MakeCard(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size, eng::Color color = Palette::Cream, float radius = 36.0f);
eng::Text* MakeText(eng::GameObject* parent, const std::string& name, const std::string& text,
                    glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize = 56.0f,
                    eng::Color color = Palette::Ink, eng::Text::Align align = eng::Text::Center);
// A rounded pill button with a centred label; the label is child "Label".
eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& label,
                        glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, eng::Color color = Palette::Green,
                        float fontSize = 56.0f);
// An icon (emoji or ui shape) image, not a raycast target.
eng::Image* MakeIcon(eng::GameObject* parent, const std::string& name, const std::string& sprite,
                     glm::vec2 anchor, glm::vec2 pos, float size);
// A full-screen panel (group) with a dim backdrop that swallows taps; hidden
// (alpha 0, no input) until opened.
eng::Panel* MakeModal(eng::GameObject* canvas, const std::string& name, bool startOpen = false);
// A horizontal bar with a filled image inside; returns the fill image.
eng::Image* MakeBar(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                    glm::vec2 size, eng::Color fill, eng::Color back = eng::Hex(0xE9D7C0));
// A slider with fill and handle; returns the slider.
eng::Slider* MakeSlider(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size);

// The turning rays behind a reward card: a "Sun" rect with a hidden "Rays"
// effect that a Sun component shows and hides.
struct SunRays {
    eng::GameObject* sun;
    eng::ParticleEffect* rays;
};
SunRays MakeSunRays(eng::GameObject* parent, glm::vec2 pos, float size, eng::Color color);

std::string Emoji(unsigned codepoint);

}  // namespace UiKit
