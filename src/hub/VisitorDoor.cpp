#include "hub/VisitorDoor.h"

#include "engine/tween/Tw.h"
#include "hub/Bot.h"
#include "hub/SpawnBotController.h"

namespace {
constexpr float kSlideTime = 0.35f;
}

void VisitorDoor::OnSetup() {
    closedX_.clear();
    for (const auto& p : Parts) closedX_.push_back(p ? p->transform.localPosition.x : 0.0f);
}

void VisitorDoor::OnFrame() {
    const SpawnBotController* c = SpawnBotController::Instance();
    if (!c || !Doorway) return;
    const glm::vec3 d = Doorway->transform.Position();
    bool near = false;
    for (const eng::GameObject* v : c->gameObject()->Children()) {
        const glm::vec3 p = v->transform.Position();
        if (glm::length(glm::vec2(p.x - d.x, p.z - d.z)) < Reach && v->GetComponent<Bot>()) {
            near = true;
            break;
        }
    }
    if (near == open_) return;
    open_ = near;
    for (size_t i = 0; i < Parts.size() && i < closedX_.size(); ++i)
        if (eng::GameObject* part = Parts[i].Get()) {
            eng::tw::KillTweensOf(part);
            eng::tw::LocalMoveX(part, closedX_[i] + (open_ ? Slide : 0.0f), kSlideTime);
        }
}
