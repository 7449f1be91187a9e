#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace eng {

// A solid footprint on the floor that walking agents go around: a box of
// `size` centred at `center`, both in the object's local space. The navmesh
// takes every enabled obstacle of the scene; enabling, disabling or moving one
// marks the mesh for a rebuild.
class NavObstacle : public Component {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    void OnEnable() override { ++generation_; }
    void OnDisable() override { ++generation_; }
    // Call after changing `center` or `size` by hand.
    void MarkChanged() { ++generation_; }

    // Changes whenever any obstacle of the process is enabled, disabled or changed.
    static unsigned long long Generation() { return generation_; }

  private:
    static inline unsigned long long generation_ = 0;
};

}  // namespace eng
