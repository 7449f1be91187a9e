#pragma once
#include <glm/glm.hpp>

#include "core/Singleton.h"

// The hub camera's short moves when panels open and close.
class CameraAnim : public Singleton<CameraAnim> {
  public:
    glm::vec3 StartPos{0.0f};

    void OnSetup() override;
    void MoveStartPos();
    void MoveForward();
    void MovePosShop(glm::vec3 pos);
};
