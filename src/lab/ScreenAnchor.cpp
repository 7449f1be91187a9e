/*
 * Projects the target's world position to the screen and then to canvas units; without a target,
 * camera or rect, or with the target behind the camera, the rect stays where it was.
 */
#include "lab/ScreenAnchor.h"

#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"
#include "engine/physics/Camera.h"

void ScreenAnchor::Follow() {
    eng::GameObject* target = Target.Get();
    eng::Camera* cam = eng::Camera::Main();
    auto* rt = gameObject()->GetComponent<eng::RectTransform>();
    if (!target || !cam || !rt) return;
    const glm::vec3 s = cam->WorldToScreenPoint(target->transform.Position());
    if (s.z <= 0.0f) return;  // behind the camera
    rt->SetCanvasPosition(
        eng::Canvas::ScreenToCanvas(glm::vec2(s.x, s.y), eng::CurrentEngine().ScreenSize()));
}
