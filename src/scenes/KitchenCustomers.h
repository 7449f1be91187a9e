#pragma once
#include <vector>

#include "engine/input/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

// Customer figures for the kitchen queue, built from primitive meshes: each
// template carries a Level with its hair and clothing variants, a blinking
// face, the order bubbles, and an animator with the walk and the two leaving
// clips (grab event, then finish event).
namespace KitchenCustomers {

// Times of the leaving clips' events, in seconds from the clip's start.
inline constexpr float kLeave1Length = 1.3f, kLeave1Grab = 0.5f, kLeave1Finish = 1.1f;
inline constexpr float kLeave2Length = 1.5f, kLeave2Grab = 0.8f, kLeave2Finish = 1.3f;

// The taken tray rides level in front of the belly (model-local), small enough
// that its dishes stay under the chin and above the counter top.
inline constexpr float kCarryX = 0.0f, kCarryY = 1.22f, kCarryZ = -0.9f;
inline constexpr float kCarryScale = 0.55f;
// The carrying arm's pitch once the tray is held (degrees).
inline constexpr float kCarryPitch = 45.0f;

std::vector<eng::Template> MakeCustomerTemplates();

// The colours and build of one figure.
struct Look {
    eng::Color skin, hair, shirt, accent, pants;
    float width;   // body girth
    float height;  // body scale
};
// Head radius; the face and hair are laid out against it.
inline constexpr float kHeadR = 0.62f;
// Figure parts shared with the hub's visitors (front towards -z, feet at 0,
// the head's centre 2.42 up): every variant (or only the one numbered `only`)
// is built hidden. There are kHairStyles and kClothStyles.
inline constexpr int kHairStyles = 7, kClothStyles = 6;
std::vector<eng::Ref<eng::GameObject>> BuildHair(eng::GameObject* head, const Look& l, int only = -1);
std::vector<eng::Ref<eng::GameObject>> BuildClothes(eng::GameObject* body, const Look& l, int only = -1);

}  // namespace KitchenCustomers
