#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// Keeps a UI object over a point of the 3D scene as the camera moves, with a
// gentle bob so the bubbles read as floating.
class WorldAnchor : public eng::Component {
  public:
    eng::Ref<eng::GameObject> Target;
    glm::vec2 Offset{0.0f};
    float BobHeight = 8.0f;
    float BobSeconds = 1.6f;

    void OnSetup() override { Place(); }
    void OnFrame() override { Place(); }
    void Place();
};
