#include "hub/WorldAnchor.h"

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
    const float phase =
        float(eng::Time::Now()) / BobSeconds * 6.2831853f + float(gameObject()->SiblingIndex());
    const glm::vec2 at =
        eng::Canvas::ScreenToCanvas({s.x, s.y}) + Offset + glm::vec2(0, BobHeight * std::sin(phase));
    rt->SetCanvasPosition(at);
}
