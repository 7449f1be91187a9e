/*
 * Casts a ray at the colliders the engine finds and returns the hits nearest first; Raycast keeps
 * just the front one.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/Engine.h"

namespace eng {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& rayIn, float maxDistance) {
    std::vector<RaycastHit> hits;
    Engine* e = Engine::Current();
    if (!e) return hits;
    Ray ray = rayIn;
    // SphereCollider's equation assumes a unit direction, and maxDistance is compared in world
    // units.
    ray.direction = glm::normalize(ray.direction);
    for (Collider* c : e->FindObjectsOfType<Collider>()) {
        if (!c->Enabled()) continue;
        if (auto t = c->Intersect(ray); t && *t <= maxDistance)
            hits.push_back({c, c->gameObject(), ray.At(*t), *t});
    }
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    auto all = RaycastAll(ray, maxDistance);
    // On a miss the caller's hit stays untouched.
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

}  // namespace eng
