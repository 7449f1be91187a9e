// Free values through setters, delays, sequences and kills.
#include "engine/tween/Tw.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/tween/TwRecord.h"

namespace eng {
// Looks the engine up on each call, so the result follows a change of current engine.
TweenManager& Tweens() {
    return CurrentEngine().Tweens();
}

namespace tw {

namespace {

using namespace detail;

// Turns a relative change into an absolute end: from 2 and to 3 end at 5.
void CapFloat(Record& r) {
    if (r.relative) r.to.x += r.from.x;
}
void ApFloat(Record& r, float t) {
    // Calling an empty std::function would throw, so a missing setter is skipped.
    if (r.setFloat) r.setFloat(MixX(r, t));
}
void CapVec3(Record& r) {
    RelativeVec(r);
}
void ApVec3(Record& r, float t) {
    if (r.setVec3) r.setVec3(V3(Mix(r, t)));
}

// Makes a record with no target or owner, only a link. Unlike the transform factories, a null link
// still gives a tween; hasLink tells "never had a link" from "the link is gone". The fill runs
// before this returns, so the callers' by-reference captures stay valid.
template <class Fn>
Tween Free(GameObject* link, float d, Fn&& fill) {
    Tween h;
    Record& r = Make(h, nullptr, nullptr, d);
    r.link = Ref<GameObject>(link);
    r.hasLink = link != nullptr;
    fill(r);
    return h;
}

}  // namespace

Tween Float(GameObject* link, float from, float to, float d, std::function<void(float)> setter) {
    return Free(link, d, [&](Record& r) {
        r.from.x = from;
        r.to.x = to;
        r.setFloat = std::move(setter);
        r.capture = CapFloat;
        r.apply = ApFloat;
    });
}
Tween Vec3(GameObject* link, glm::vec3 from, glm::vec3 to, float d,
           std::function<void(const glm::vec3&)> setter) {
    return Free(link, d, [&](Record& r) {
        r.from = glm::vec4(from, 0.0f);
        r.to = glm::vec4(to, 0.0f);
        r.setVec3 = std::move(setter);
        r.capture = CapVec3;
        r.apply = ApVec3;
    });
}

// Sets an action but no capture or apply, as there is no value to mix.
Tween Delay(GameObject* link, float d, std::function<void()> fn) {
    return Free(link, d, [&](Record& r) { r.action = std::move(fn); });
}

Sequence Seq(GameObject* link) {
    Sequence s;
    Record& r = Tweens().NewRecord(s, true);
    r.link = Ref<GameObject>(link);
    r.hasLink = link != nullptr;
    return s;
}

void KillTweensOf(GameObject* go, bool complete) {
    Tweens().KillTweensOf(go, complete);
}
void KillTweensOf(Component* c, bool complete) {
    Tweens().KillTweensOf(c, complete);
}

}  // namespace tw
}  // namespace eng
