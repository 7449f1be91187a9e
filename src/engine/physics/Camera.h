#pragma once
#include <glm/glm.hpp>

#include "engine/input/Color.h"
#include "engine/object/Component.h"

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 At(float t) const { return origin + direction * t; }
};

// Looks along its object's +z. Screen points are pixels, origin bottom-left.
class Camera : public Component {
  public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    Color clearColor = Color(0.98f, 0.93f, 0.86f, 1.0f);
    int depth = 0;

    void OnEnable() override;
    void OnDisable() override;
    // The enabled camera of highest depth (the first enabled among equals).
    static Camera* Main();

    float Aspect() const;
    glm::mat4 View() const;
    glm::mat4 Projection() const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // z is the distance from the camera along its view direction.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

  private:
    glm::vec2 Screen() const;
};

}  // namespace eng
