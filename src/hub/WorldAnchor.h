#pragma once
#include <glm/glm.hpp>

#include "engine/input/RectTransform.h"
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
    // A child kept whole on the canvas (a bubble over a piece at the screen's
    // edge slides inwards from KeepBase), its Tail still pointing at the target.
    eng::Ref<eng::RectTransform> KeepOnCanvas;
    glm::vec2 KeepBase{0.0f};
    eng::Ref<eng::RectTransform> Tail;
    glm::vec2 TailBase{0.0f};
    float KeepMargin = 16.0f;
    float KeepBelowTop = 16.0f;  // room left at the canvas top (the bars drawn over the child)

    void OnSetup() override { Place(); }
    void OnFrame() override { Place(); }
    void Place();

  private:
    void KeepChildOnCanvas();
};
