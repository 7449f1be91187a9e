/*
 * Finds where a world ray first meets a box or a sphere. The box brings the ray into local space,
 * while the sphere brings its centre and radius into world space; both return a world distance.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"

namespace eng {

std::optional<float> BoxCollider::Intersect(const Ray& r) const {
    // Slab test in local space, distance measured back in world space.
    const glm::mat4 inv = transform().WorldToLocal();
    const glm::vec3 o = glm::vec3(inv * glm::vec4(r.origin, 1.0f));
    const glm::vec3 d = glm::vec3(inv * glm::vec4(r.direction, 0.0f));
    const glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float tmin = -INFINITY, tmax = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces, so it misses unless it starts
        // between them.
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    if (tmax < 0) return std::nullopt;
    // A ray starting inside the box hits at distance 0.
    const float tl = tmin >= 0 ? tmin : 0.0f;
    const glm::vec3 hitWorld = transform().TransformPoint(o + d * tl);
    return glm::length(hitWorld - r.origin);
}

std::optional<float> SphereCollider::Intersect(const Ray& r) const {
    const glm::vec3 c = transform().TransformPoint(center);
    const glm::vec3 s = transform().LossyScale();
    const float rad = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const glm::vec3 oc = r.origin - c;
    const float b = glm::dot(oc, r.direction);
    const float cc = glm::dot(oc, oc) - rad * rad;
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    const float sq = std::sqrt(disc);
    // Nearer root first: radius 0.5 centred 5 ahead gives b = -5, disc = 0.25, t = 4.5. From
    // inside, the exit point is used.
    float t = -b - sq;
    if (t < 0) t = -b + sq;
    if (t < 0) return std::nullopt;
    return t;
}

}  // namespace eng
