/*
 * Projects the target to the screen, places this object there on the canvas, then shifts the kept
 * child back inside the margins. The object moves first, as the child's rectangle is measured
 * where it lands.
 */
#include "hub/WorldAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"
#include "engine/physics/Camera.h"

void WorldAnchor::Place() {
    eng::GameObject* target = Target.Get();
    eng::Camera* cam = eng::Camera::Main();
    auto* rt = gameObject()->GetComponent<eng::RectTransform>();
    if (!target || !cam || !rt) return;
    const glm::vec3 s = cam->WorldToScreenPoint(target->transform.Position());
    if (s.z <= 0.0f) return;  // behind the camera
    // One cycle lasts BobSeconds; the sibling index adds a radian per place, so neighbours do not
    // bob in step.
    const float phase =
        float(eng::Time::Now()) / BobSeconds * 6.2831853f + float(gameObject()->SiblingIndex());
    const glm::vec2 at =
        eng::Canvas::ScreenToCanvas({s.x, s.y}) + Offset + glm::vec2(0, BobHeight * std::sin(phase));
    rt->SetCanvasPosition(at);
    KeepChildOnCanvas();
}

void WorldAnchor::KeepChildOnCanvas() {
    eng::RectTransform* child = KeepOnCanvas.Get();
    if (!child) return;
    // Back to the base before measuring, or each frame's shift would add to the last.
    child->anchoredPosition = KeepBase;
    const eng::RectTransform::Rect r = child->CanvasRect();
    const glm::vec2 lo(KeepMargin), hi = eng::Canvas::kReference - glm::vec2(KeepMargin);
    glm::vec2 d(0.0f);
    if (r.min.x < lo.x) d.x = lo.x - r.min.x;
    if (r.max.x > hi.x) d.x = hi.x - r.max.x;
    const float top = eng::Canvas::kReference.y - std::max(KeepBelowTop, KeepMargin);
    if (r.max.y > top) d.y = top - r.max.y;
    if (r.min.y < lo.y) d.y = lo.y - r.min.y;
    child->anchoredPosition += d;
    if (eng::RectTransform* tail = Tail.Get()) {
        // A child 200 wide gives the tail 60 of room: a shift of -30 moves the tail +30, one of
        // -100 just +60.
        const float room = std::max(0.0f, child->Size().x * 0.5f - 40.0f);
        tail->anchoredPosition = TailBase + glm::vec2(std::clamp(-d.x, -room, room), 0.0f);
    }
}
