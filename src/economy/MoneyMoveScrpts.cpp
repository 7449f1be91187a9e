#include "economy/MoneyMoveScrpts.h"

#include "economy/MoveMoneyController.h"
#include "engine/Engine.h"
#include "engine/input/RectTransform.h"
#include "engine/tween/Tw.h"
#include "engine/util/Random.h"

void MoneyMoveScrpts::MoveTarget(const eng::Transform& target, float randomPos) {
    eng::GameObject* icon = gameObject();
    const glm::vec2 p = MoveMoneyController::CanvasPointOf(transform());
    const float dx = eng::Rng().Range(-randomPos, randomPos);
    const float dy = eng::Rng().Range(-randomPos, randomPos);
    // The target is read now: a counter that moves later is not followed.
    const glm::vec2 end = MoveMoneyController::CanvasPointOf(target);
    const float z = transform().localPosition.z;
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
