#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "engine/object/Component.h"

namespace eng {

// Walkable floor for the navmesh: the top face of a box of `size` centred at
// `center`, both in the object's local space. The walkable area of a scene is
// the union of its enabled surfaces minus its obstacles.
class NavSurface : public Component {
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

    static unsigned long long Generation() { return generation_; }
    static const std::vector<NavSurface*>& Live() { return live_; }

  private:
    static inline unsigned long long generation_ = 0;
    static inline std::vector<NavSurface*> live_;
};

}  // namespace eng
