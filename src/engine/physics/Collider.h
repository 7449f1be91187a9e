#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/object/Component.h"
#include "engine/physics/Camera.h"

namespace eng {

// Colliders answer rays in their object's local space; the component's
// enabled flag switches them on and off.
class Collider : public Component {
  public:
    glm::vec3 center{0.0f};
    // Distance along the (normalised) world ray to the first hit, if any.
    virtual std::optional<float> Intersect(const Ray& worldRay) const = 0;
};

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};
    std::optional<float> Intersect(const Ray& worldRay) const override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    std::optional<float> Intersect(const Ray& worldRay) const override;
};

}  // namespace eng
