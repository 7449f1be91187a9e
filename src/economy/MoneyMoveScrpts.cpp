/*
 * Flies one icon across the UI canvas in a tweened sequence and destroys it on arrival. MoveTarget
 * turns both ends into canvas points with CanvasPointOf, so the target may be a UI element or a
 * world object. After that the sequence runs by itself.
 */
#include "economy/MoneyMoveScrpts.h"

#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Camera.h"
#include "engine/tween/Tw.h"
#include "engine/util/Random.h"

void MoneyMoveScrpts::MoveTarget(const eng::Transform& target, float randomPos) {
    eng::GameObject* icon = gameObject();
    const glm::vec2 p = CanvasPointOf(transform());
    const float dx = eng::Rng().Range(-randomPos, randomPos);
    const float dy = eng::Rng().Range(-randomPos, randomPos);
    // The target is read now: a counter that moves later is not followed.
    const glm::vec2 end = CanvasPointOf(target);
    // Only fills the third component of the tweened vector; place drops it again.
    const float z = transform().localPosition.z;
    // The callbacks run on later frames, when the icon may be gone, so they hold Refs and test
    // them.
    eng::Ref<eng::RectTransform> rt = icon->GetComponent<eng::RectTransform>();
    auto place = [rt](const glm::vec3& v) {
        if (auto* r = rt.Get()) r->SetCanvasPosition(glm::vec2(v));
    };
    const float pause = eng::Rng().Range(kPauseMin, kPauseMax);
    eng::Ref<eng::GameObject> self = icon;
    MoneySequence = eng::tw::Seq(icon);
    MoneySequence
        .Append(
            eng::tw::Vec3(icon, {p, z}, {p.x + dx, p.y + dy, z}, kBurst, place).SetEase(eng::Ease::OutCirc))
        .AppendInterval(pause)
        .Append(eng::tw::Vec3(icon, {p.x + dx, p.y + dy, z}, {end, z}, kStream, place))
        .OnComplete([self] {
            if (auto* g = self.Get()) eng::Destroy(g);
        });
}

// Tries the object's own RectTransform, then the main camera; with neither, world x and y are used
// unchanged.
glm::vec2 MoneyMoveScrpts::CanvasPointOf(const eng::Transform& t) {
    if (eng::GameObject* go = t.Owner())
        if (auto* rt = go->GetComponent<eng::RectTransform>()) return rt->CanvasPosition();
    if (eng::Camera* cam = eng::Camera::Main()) {
        const glm::vec3 s = cam->WorldToScreenPoint(t.Position());
        return eng::Canvas::ScreenToCanvas(glm::vec2(s));
    }
    return glm::vec2(t.Position());
}
