#pragma once
#include <glm/glm.hpp>

#include "engine/anim/MeshRenderer.h"

namespace rnd {

// The six clip planes of a view-projection, for skipping meshes off screen.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProj);
    // True when the sphere reaches inside (or touches) every plane.
    bool SphereVisible(const glm::vec3& centre, float radius) const;
    // Radius about the origin that holds the whole primitive, before scaling.
    static float LocalRadius(eng::MeshKind kind);
    // Half-size of the box about the origin that holds the whole primitive
    // at every level of detail, before scaling.
    static glm::vec3 LocalHalfExtents(eng::MeshKind kind);
    // A radius that still holds the primitive after the model matrix.
    static float WorldRadius(const glm::mat4& model, float localRadius);

  private:
    glm::vec4 planes_[6];
};

}  // namespace rnd
