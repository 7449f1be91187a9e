#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// Keeps a UI rect over a point of the 3D scene (the pot's mouth for the
// mini-game's last flight), through the main camera, every frame.
class ScreenAnchor : public eng::Component {
  public:
    eng::Ref<eng::GameObject> Target;

    void OnFrame() override { Follow(); }
    void Follow();
};
