#pragma once
#include <glm/glm.hpp>

#include "core/TypeSell.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/physics/Physics.h"

class CellScript;

// Turns touches in the kitchen into picks, drags and drops of ingredient
// cells: merge, serve, park, board, grill, or back to where it came from.
class InputController : public eng::Component {
  public:
    eng::Ref<eng::GameObject> GrabObject;
    glm::vec3 StartPosGrabObject{0.0f};
    float DeltaX = 0.0f;
    float DeltaY = 0.0f;

    static constexpr float kPickScale = 1.2f;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kLiftZ = 1.0f;

    void OnFrame() override;

  private:
    void PickUp(eng::GameObject* go);
    void Drop(glm::vec2 screen);
    void BackToStart(CellScript& held);
};
