#pragma once
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

// Rays against every enabled collider on an active object of the loaded scenes.
class Physics {
  public:
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace eng
