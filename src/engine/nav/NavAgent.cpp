#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace eng {

float NavAgent::RemainingDistance() const {
    if (!hasPath_) return 0.0f;
    glm::vec3 d = destination_ - transform().Position();
    d.y = 0;
    return glm::length(d);
}

void NavAgent::Warp(glm::vec3 p) {
    transform().SetPosition(p);
    velocity_ = glm::vec3(0);
}

void NavAgent::OnFrame() {
    const float dt = Time::DeltaTime();
    if (!hasPath_ || isStopped || dt <= 0) {
        velocity_ = glm::vec3(0);
        return;
    }
    glm::vec3 pos = transform().Position();
    glm::vec3 to = destination_ - pos;
    to.y = 0;
    const float dist = glm::length(to);
    if (dist <= stoppingDistance) {
        velocity_ = glm::vec3(0);
        return;
    }
    const glm::vec3 dir = to / dist;
    // Ease in towards full speed, and slow into the stop.
    const float target = std::min(speed, dist / std::max(dt, 0.2f) + 0.3f);
    float cur = glm::length(velocity_);
    cur = std::min(target, cur + acceleration * dt);
    velocity_ = dir * cur;
    const float step = std::min(dist, cur * dt);
    pos += dir * step;
    transform().SetPosition(pos);
    if (updateRotation) {
        const float want = glm::degrees(std::atan2(dir.x, dir.z));
        glm::vec3 e = transform().EulerAngles();
        float diff = std::fmod(want - e.y + 540.0f, 360.0f) - 180.0f;
        const float maxTurn = angularSpeed * dt;
        diff = std::clamp(diff, -maxTurn, maxTurn);
        transform().SetEulerAngles({e.x, e.y + diff, e.z});
    }
}

}  // namespace eng
