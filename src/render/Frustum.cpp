#include "render/Frustum.h"

#include <cmath>

namespace rnd {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    for (glm::vec4& p : planes_) {
        const float len = glm::length(glm::vec3(p));
        if (len > 1e-12f) p /= len;
    }
}

bool Frustum::SphereVisible(const glm::vec3& c, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    return true;
}

float Frustum::LocalRadius(eng::MeshKind kind) {
    switch (kind) {
        case eng::MeshKind::Capsule:
            return 1.0f;  // 1 across, 2 tall
        case eng::MeshKind::Quad:
            return 0.70711f;  // flat unit square
        default:
            return 0.86603f;  // corner of the unit cube
    }
}

glm::vec3 Frustum::LocalHalfExtents(eng::MeshKind kind) {
    switch (kind) {
        case eng::MeshKind::Capsule:
            return {0.5f, 1.0f, 0.5f};
        case eng::MeshKind::Quad:
            return {0.5f, 0.5f, 0.0f};
        default:
            return glm::vec3(0.5f);
    }
}

float Frustum::WorldRadius(const glm::mat4& model, float localRadius) {
    // The Frobenius norm bounds the largest stretch even when a rotated child
    // under a squashed parent is sheared.
    const glm::mat3 l(model);
    const float f = glm::dot(l[0], l[0]) + glm::dot(l[1], l[1]) + glm::dot(l[2], l[2]);
    return localRadius * std::sqrt(f);
}

}  // namespace rnd
