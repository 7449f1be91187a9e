#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "engine/object/Component.h"

namespace eng {

// A component holding a box of `size` centred at `center`, both in the object's local space, that the navmesh
// reads. Each kind (`Self`) keeps its own list of enabled boxes and a generation that
// changes whenever one of them is enabled, disabled or changed, so the mesh knows to rebuild.
template <class Self>
class NavBoxComponent : public Component {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    void OnEnable() override {
        ++generation_;
        live_.push_back(static_cast<Self*>(this));
    }
    void OnDisable() override {
        ++generation_;
        live_.erase(std::remove(live_.begin(), live_.end(), static_cast<Self*>(this)), live_.end());
    }
    // Call after changing `center` or `size` by hand.
    void MarkChanged() { ++generation_; }

    // Changes whenever any box of this kind in the process is enabled, disabled or changed.
    static unsigned long long Generation() { return generation_; }
    // The enabled boxes of this kind in every scene, in the order they were enabled.
    static const std::vector<Self*>& Live() { return live_; }

  private:
    static inline unsigned long long generation_ = 0;
    static inline std::vector<Self*> live_;
};

}  // namespace eng
