#pragma once
// Shared by the tween factories (transform, widget and free tweens): making a
// record on the current engine and mixing its values.
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/tween/TweenManager.h"

namespace eng::tw::detail {

using Record = TweenManager::Record;

inline glm::vec3 V3(const glm::vec4& v) {
    return glm::vec3(v);
}

// The object whose transform a transform tween moves.
inline Transform* Tf(Record& r) {
    GameObject* g = r.owner.Get();
    return g ? &g->transform : nullptr;
}

template <class T>
T* Target(Record& r) {
    return static_cast<T*>(r.target.Get());
}

inline Record& Make(Tween& h, Object* target, GameObject* owner, float duration) {
    Record& r = Tweens().NewRecord(h, false);
    r.target = Ref<Object>(target);
    r.hasTarget = target != nullptr;
    r.owner = Ref<GameObject>(owner);
    r.duration = std::max(0.0f, duration);
    return r;
}

template <class Fn>
Tween OnTransform(TransformTarget t, float duration, Fn&& fill) {
    Tween h;
    if (!t.Owner()) return h;
    fill(Make(h, t.Target(), t.Owner(), duration));
    return h;
}

template <class T, class Fn>
Tween OnComponent(T* c, float duration, Fn&& fill) {
    Tween h;
    if (!c) return h;
    fill(Make(h, c, c->gameObject(), duration));
    return h;
}

// Vector values: start in from, end in to (made absolute at the start).
inline void RelativeVec(Record& r) {
    if (r.relative) r.to += r.from;
}

// The end value is hit exactly, not within rounding.
inline glm::vec4 Mix(const Record& r, float t) {
    return t == 1.0f ? r.to : r.from + (r.to - r.from) * t;
}
inline float MixX(const Record& r, float t) {
    return t == 1.0f ? r.to.x : r.from.x + (r.to.x - r.from.x) * t;
}

}  // namespace eng::tw::detail
