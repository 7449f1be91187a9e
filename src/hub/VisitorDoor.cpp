/*
 * Polls the spawn controller's child objects for one with a Bot near the doorway, and moves the
 * door's parts when the answer changes. Between changes a frame ends after the distance test, so
 * running tweens go undisturbed. The closed and open positions are gathered anew at each change,
 * but carried over for parts already known.
 */
#include "hub/VisitorDoor.h"

#include <algorithm>

#include "engine/tween/Tw.h"
#include "hub/Bot.h"
#include "hub/SpawnBotController.h"

namespace {
constexpr float kSlideTime = 0.35f;
}

void VisitorDoor::Collect() {
    std::vector<Leaf> found;
    std::vector<eng::GameObject*> stack;
    if (Door) stack.push_back(Door.Get());
    while (!stack.empty()) {
        eng::GameObject* g = stack.back();
        stack.pop_back();
        if (!g->ActiveInHierarchy()) continue;
        if (g != Door.Get() && g->name.rfind("Leaf", 0) == 0) {
            auto known =
                std::find_if(leaves_.begin(), leaves_.end(), [&](const Leaf& l) { return l.part == g; });
            // A known part keeps its recorded ends, since its present x may be the open position
            // or one halfway through a slide.
            if (known != leaves_.end()) {
                found.push_back(*known);
            } else {
                // Each part slides with its leaf: as far as the leaf is wide.
                const std::string& n = g->name;
                const bool left = n.rfind("LeafL", 0) == 0;
                const std::string leafName = left ? "LeafL" : (n.rfind("LeafR", 0) == 0 ? "LeafR" : "Leaf");
                eng::GameObject* leaf = g->Parent() ? g->Parent()->Find(leafName) : nullptr;
                const float width = leaf ? leaf->transform.localScale.x : g->transform.localScale.x;
                const float x = g->transform.localPosition.x;
                // A LeafL part at x -0.5 with a leaf 1.0 wide opens to -1.45.
                found.push_back({eng::Ref<eng::GameObject>(g), x, x + (left ? -width : width) * 0.95f});
            }
        }
        for (eng::GameObject* c : g->Children()) stack.push_back(c);
    }
    leaves_ = std::move(found);
}

void VisitorDoor::OnFrame() {
    const SpawnBotController* c = SpawnBotController::Instance();
    if (!c || !Doorway || !Door) return;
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
    // The door's look may have changed with an upgrade since the last time.
    Collect();
    for (const Leaf& l : leaves_)
        if (eng::GameObject* part = l.part.Get()) {
            // A visitor may turn back mid-slide, so the running tween is dropped before the
            // opposite one starts.
            eng::tw::KillTweensOf(part);
            eng::tw::LocalMoveX(part, open_ ? l.openX : l.closedX, kSlideTime);
        }
}
