#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace eng {

class NavWorld;

// Walks its object over the scene's navmesh (NavWorld) as one of its crowd:
// paths around every obstacle, steers clear of the other agents and never
// leaves the mesh. A destination off the mesh becomes the nearest point on it;
// an agent placed off the mesh is moved onto it. Disabling the agent takes it
// out of the crowd (it stands still and nobody steers round it); a
// destination set meanwhile is walked once it is enabled again.
class NavAgent : public Component {
  public:
    float speed = 1.5f;         // units per second
    float acceleration = 8.0f;  // units per second squared
    float radius = 0.3f;        // for steering round other agents
    float height = 1.8f;
    float angularSpeed = 360.0f;  // degrees per second, when it turns its object
    // Within this distance of its destination the agent stops on it.
    float stoppingDistance = 0.05f;
    // Turns the object towards its walking direction; off when the owner turns it.
    bool updateRotation = true;
    // Holds still but keeps the destination.
    bool isStopped = false;

    void SetDestination(glm::vec3 d);
    // The destination as the mesh allows: the nearest point on it.
    glm::vec3 Destination() const { return destination_; }
    // A destination not reached yet.
    bool HasPath() const { return hasDestination_; }
    void ResetPath();
    // Current velocity (zero while disabled or not on a mesh).
    glm::vec3 Velocity() const { return velocity_; }
    // Steers by this velocity instead of a destination until the next SetDestination.
    void SetVelocity(glm::vec3 v);
    // Moves the agent at once (onto the nearest mesh point); the destination is kept.
    void Warp(glm::vec3 p);
    // True once the agent stands on a navmesh.
    bool OnMesh() const { return slot_ >= 0; }
    // The nearest mesh point to p, as a destination there would end (p itself without a mesh).
    glm::vec3 ReachablePoint(glm::vec3 p) const;
    // On the last stretch to its destination.
    bool NearGoal() const { return nearGoal_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavWorld;
    Ref<NavWorld> world_;
    int slot_ = -1;  // index in the world's crowd
    bool hasDestination_ = false;
    bool velocityMode_ = false;
    bool dirty_ = false;  // the request changed since the crowd last heard it
    bool stoppedApplied_ = false;
    bool nearGoal_ = false;
    glm::vec3 requested_{0.0f};
    glm::vec3 destination_{0.0f};
    glm::vec3 steer_{0.0f};  // the velocity asked for by SetVelocity
    glm::vec3 velocity_{0.0f};
    glm::vec3 written_{0.0f};                 // where the crowd last put the object
    float pushed_[5] = {-1, -1, -1, -1, -1};  // parameters the crowd has
};

}  // namespace eng
