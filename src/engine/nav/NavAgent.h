#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace eng {

// Walks its object towards a destination on the floor plane (straight-line
// steering; the floor is the xz plane at the object's height).
class NavAgent : public Component {
  public:
    float speed = 1.5f;
    float angularSpeed = 360.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.05f;
    bool updateRotation = true;
    bool isStopped = false;

    void SetDestination(glm::vec3 d) {
        destination_ = d;
        hasPath_ = true;
    }
    glm::vec3 Destination() const { return destination_; }
    glm::vec3 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec3 v) { velocity_ = v; }
    float RemainingDistance() const;
    bool HasPath() const { return hasPath_; }
    void ResetPath() {
        hasPath_ = false;
        velocity_ = glm::vec3(0);
    }
    void Warp(glm::vec3 p);

    void OnFrame() override;

  private:
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    bool hasPath_ = false;
};

}  // namespace eng
