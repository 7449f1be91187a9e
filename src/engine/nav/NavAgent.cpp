/*
 * Records what an agent is asked to do and passes it to the NavWorld crowd it belongs to. Outside
 * the crowd (slot_ below 0) a request just stays in the fields with dirty_ set.
 */
#include "engine/nav/NavAgent.h"

#include "engine/nav/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace eng {

void NavAgent::SetDestination(glm::vec3 d) {
    requested_ = d;
    destination_ = d;
    hasDestination_ = true;
    // Destination and velocity steering exclude each other; the latest request wins.
    velocityMode_ = false;
    dirty_ = true;
    if (NavWorld* w = world_.Get(); w && slot_ >= 0) w->Request(this);
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    velocityMode_ = false;
    dirty_ = true;
    if (NavWorld* w = world_.Get(); w && slot_ >= 0) w->Request(this);
}

void NavAgent::SetVelocity(glm::vec3 v) {
    steer_ = v;
    velocityMode_ = true;
    hasDestination_ = false;
    dirty_ = true;
    if (NavWorld* w = world_.Get(); w && slot_ >= 0) w->Request(this);
}

void NavAgent::Warp(glm::vec3 p) {
    // Place is given no position, so the transform must be written first.
    transform().SetPosition(p);
    if (NavWorld* w = world_.Get(); w && IsActiveAndEnabled()) w->Place(this);
}

glm::vec3 NavAgent::ReachablePoint(glm::vec3 p) const {
    glm::vec3 q = p;
    if (NavWorld* w = world_.Get(); w && w->Nearest(p, &q)) return q;
    return p;
}

void NavAgent::OnEnable() {
    if (!gameObject()) return;
    NavWorld* w = world_.Get();
    // An agent that already has a world rejoins it; otherwise the scene supplies one.
    if (!w) w = NavWorld::For(*gameObject()->GetScene());
    w->Add(this);
}

void NavAgent::OnDisable() {
    if (NavWorld* w = world_.Get()) w->Remove(this);
    velocity_ = glm::vec3(0.0f);
}

}  // namespace eng
