#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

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

    void OnEnable() override {
        ++generation_;
        live_.push_back(this);
    }
    void OnDisable() override {
        ++generation_;
        live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
    }
    // Call after changing `center` or `size` by hand.
    void MarkChanged() { ++generation_; }

    // Changes whenever any obstacle of the process is enabled, disabled or changed.
    static unsigned long long Generation() { return generation_; }
    // The enabled obstacles of every scene, in the order they were enabled.
    static const std::vector<NavObstacle*>& Live() { return live_; }

  private:
    static inline unsigned long long generation_ = 0;
    static inline std::vector<NavObstacle*> live_;
};

}  // namespace eng
