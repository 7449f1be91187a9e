// Tweens that drive a transform: position, rotation, scale, shake and punch.
#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/tween/TwRecord.h"
#include "engine/util/Random.h"

namespace eng {

TransformTarget::TransformTarget(GameObject* go) : object_(go), owner_(go) {}
// A null component leaves the owner null, which is what OnTransform tests before it makes a
// record.
TransformTarget::TransformTarget(Component* c) : object_(c), owner_(c ? c->gameObject() : nullptr) {}

namespace tw {

namespace {

using namespace detail;

// The capture functions read the start value first and then call RelativeVec, which adds that
// start to the end. The order matters: at x = 2 with a relative 3, adding before reading would not
// give 5. If the object is gone, the start is left as it was.
void CapPos(Record& r) {
    if (auto* tf = Tf(r)) r.from = glm::vec4(tf->Position(), 0.0f);
    RelativeVec(r);
}
void ApPos(Record& r, float t) {
    if (auto* tf = Tf(r)) tf->SetPosition(V3(Mix(r, t)));
}
// Axis tweens keep their value in the x slot of from and to whatever the axis; r.axis only selects
// the component of the transform to read and write.
void CapPosAxis(Record& r) {
    if (auto* tf = Tf(r)) r.from.x = tf->Position()[r.axis];
    RelativeVec(r);
}
void ApPosAxis(Record& r, float t) {
    if (auto* tf = Tf(r)) {
        // Reads the position afresh and replaces one component, so tweens on the other axes can
        // run at the same time.
        glm::vec3 p = tf->Position();
        p[r.axis] = MixX(r, t);
        tf->SetPosition(p);
    }
}
void CapLocalPos(Record& r) {
    if (auto* tf = Tf(r)) r.from = glm::vec4(tf->localPosition, 0.0f);
    RelativeVec(r);
}
void ApLocalPos(Record& r, float t) {
    if (auto* tf = Tf(r)) tf->localPosition = V3(Mix(r, t));
}
void CapLocalPosAxis(Record& r) {
    if (auto* tf = Tf(r)) r.from.x = tf->localPosition[r.axis];
    RelativeVec(r);
}
void ApLocalPosAxis(Record& r, float t) {
    if (auto* tf = Tf(r)) tf->localPosition[r.axis] = MixX(r, t);
}

glm::quat Slerp(const Record& r, float t) {
    if (t == 1.0f) return r.qTo;
    return glm::normalize(glm::slerp(r.qFrom, r.qTo, t));  // glm's slerp takes the short way
}
void CapRot(Record& r) {
    if (auto* tf = Tf(r)) r.qFrom = tf->Rotation();
    // The change is the right-hand factor, so a relative rotation turns about the object's own
    // axes rather than the world's.
    if (r.relative) r.qTo = r.qFrom * r.qTo;
}
void ApRot(Record& r, float t) {
    if (auto* tf = Tf(r)) tf->SetRotation(Slerp(r, t));
}
void CapLocalRot(Record& r) {
    if (auto* tf = Tf(r)) r.qFrom = tf->localRotation;
    if (r.relative) r.qTo = r.qFrom * r.qTo;
}
void ApLocalRot(Record& r, float t) {
    if (auto* tf = Tf(r)) tf->localRotation = Slerp(r, t);
}

void CapScale(Record& r) {
    if (auto* tf = Tf(r)) r.from = glm::vec4(tf->localScale, 0.0f);
    RelativeVec(r);
}
void ApScale(Record& r, float t) {
    if (auto* tf = Tf(r)) tf->localScale = V3(Mix(r, t));
}
void CapScaleAxis(Record& r) {
    if (auto* tf = Tf(r)) r.from.x = tf->localScale[r.axis];
    RelativeVec(r);
}
void ApScaleAxis(Record& r, float t) {
    if (auto* tf = Tf(r)) tf->localScale[r.axis] = MixX(r, t);
}

// Piecewise-linear walk along r.path by progress t (clamped), path[0] at 0.
glm::vec3 Walk(const Record& r, float t) {
    const int segments = int(r.path.size()) - 1;
    // An empty or one-point path has no segment to walk and gives a zero offset.
    if (segments <= 0) return glm::vec3(0.0f);
    const float x = std::clamp(t, 0.0f, 1.0f) * float(segments);
    // The min keeps t = 1 on the last segment, with f = 1, instead of reading past the end. With 5
    // segments, t = 0.5 gives x = 2.5: halfway from path[2] to path[3].
    const int i = std::min(int(x), segments - 1);
    const float f = x - float(i);
    return r.path[size_t(i)] + (r.path[size_t(i) + 1] - r.path[size_t(i)]) * f;
}

// At least two segments, so that path[1] is an inner point and not the resting end. Vibrato 10
// over 0.5 s gives 5; over 0.04 s it rounds to 0 and is raised to 2.
int Segments(float vibrato, float duration) {
    return std::max(2, int(std::lround(vibrato * duration)));
}

// Draws points in a cube and keeps those inside the unit ball, so directions do not crowd toward
// the corners. Very short vectors are redrawn because dividing by their length is unstable; after
// 8 misses it settles for the z axis.
glm::vec3 RandomUnit(Random& rng) {
    for (int tries = 0; tries < 8; ++tries) {
        glm::vec3 v(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
        const float l = glm::length(v);
        if (l > 0.05f && l <= 1.0f) return v / l;
    }
    return glm::vec3(0.0f, 0.0f, 1.0f);
}

// Lays out the whole shake once, at the start, so the random draws happen here and applying it is
// repeatable. Here r.to holds the strength, not an end value, and r.extra holds vibrato,
// randomness and the fade flag, as packed by Shake.
void CapShake(Record& r) {
    if (auto* tf = Tf(r)) r.qFrom = tf->localRotation;
    const glm::vec3 strength = V3(r.to);
    const int n = Segments(r.extra.x, r.duration);
    const float randomness = std::clamp(r.extra.y, 0.0f, 180.0f);
    const bool fadeOut = r.extra.z > 0.5f;
    // Only the axes that shake take part in the direction.
    const glm::vec3 mask(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                         strength.z != 0.0f ? 1.0f : 0.0f);
    // Removes the still axes and rescales to unit length. The fallback covers a vector that has
    // nearly nothing left, which could not be divided by its length.
    auto masked = [&](glm::vec3 v, glm::vec3 fallback) {
        v *= mask;
        const float l = glm::length(v);
        return l > 1e-4f ? v / l : fallback;
    };
    r.path.assign(size_t(n) + 1, glm::vec3(0.0f));
    glm::vec3 dir = masked(RandomUnit(*r.rng), mask);
    // Skips the first and last points, which stay zero, so the shake begins and ends at the
    // starting rotation.
    for (int i = 1; i < n; ++i) {
        // Swing back the other way, turned by up to `randomness` degrees.
        const glm::vec3 back = -dir;
        // The cross product gives an axis at right angles to the swing, so the turn has its full
        // angle. Near-parallel vectors give almost no axis to normalize, hence the z axis instead.
        glm::vec3 axis = glm::cross(back, RandomUnit(*r.rng));
        if (glm::length(axis) < 1e-4f) axis = glm::vec3(0.0f, 0.0f, 1.0f);
        const float angle = glm::radians(r.rng->Range(-randomness, randomness));
        dir = masked(glm::angleAxis(angle, glm::normalize(axis)) * back, back);
        // With 5 segments the swings are scaled by 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? 1.0f - float(i) / float(n) : 1.0f;
        r.path[size_t(i)] = strength * dir * fade;
    }
}
void ApShake(Record& r, float t) {
    auto* tf = Tf(r);
    if (!tf) return;
    // Puts back the captured rotation itself, free of rounding from the path.
    if (t >= 1.0f) {
        tf->localRotation = r.qFrom;
        return;
    }
    // Offsets the captured rotation, not the current one, so swings do not pile up from frame to
    // frame. Other changes to the local rotation are overwritten meanwhile.
    tf->localRotation = glm::normalize(r.qFrom * Transform::FromEuler(Walk(r, t)));
}

// Builds a path of scalar factors for the punch, stored in all three components. With 5 segments
// and elasticity 1 it is 0, 1, -0.75, 0.5, -0.25, 0. With elasticity 0 the scale goes out and
// returns without passing the start.
void CapPunch(Record& r) {
    if (auto* tf = Tf(r)) r.from = glm::vec4(tf->localScale, 0.0f);
    const int n = Segments(r.extra.x, r.duration);
    const float elasticity = std::clamp(r.extra.y, 0.0f, 1.0f);
    r.path.assign(size_t(n) + 1, glm::vec3(0.0f));
    r.path[1] = glm::vec3(1.0f);
    // Swings back past the start, smaller each time, then rests.
    for (int i = 2; i < n; ++i) {
        // The loop body runs only when n is at least 3, so the divisor is never zero.
        const float decay = 1.0f - float(i - 1) / float(n - 1);
        r.path[size_t(i)] = glm::vec3(((i & 1) ? 1.0f : -1.0f) * elasticity * decay);
    }
}
void ApPunch(Record& r, float t) {
    auto* tf = Tf(r);
    if (!tf) return;
    const glm::vec3 start = V3(r.from);
    if (t >= 1.0f) {
        tf->localScale = start;
        return;
    }
    // The factor multiplies r.to, which is the push and not a target scale, on top of the captured
    // scale.
    tf->localScale = start + V3(r.to) * Walk(r, t).x;
}

Tween MovePos(TransformTarget t, glm::vec3 to, float d) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(to, 0.0f);
        r.capture = CapPos;
        r.apply = ApPos;
    });
}

Tween MoveAxis(TransformTarget t, int axis, float to, float d, bool local) {
    return OnTransform(t, d, [&](Record& r) {
        r.axis = axis;
        r.to.x = to;
        // Capture and apply must use the same space; a world start written as a local value would
        // make the object jump.
        r.capture = local ? CapLocalPosAxis : CapPosAxis;
        r.apply = local ? ApLocalPosAxis : ApPosAxis;
    });
}

Tween LocalPos(TransformTarget t, glm::vec3 to, float d) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(to, 0.0f);
        r.capture = CapLocalPos;
        r.apply = ApLocalPos;
    });
}

Tween Rot(TransformTarget t, glm::quat to, float d, bool local) {
    return OnTransform(t, d, [&](Record& r) {
        // Normalized here because slerp expects unit quaternions and callers may pass their own.
        r.qTo = glm::normalize(to);
        r.capture = local ? CapLocalRot : CapRot;
        r.apply = local ? ApLocalRot : ApRot;
    });
}

Tween Scl(TransformTarget t, glm::vec3 to, float d) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(to, 0.0f);
        r.capture = CapScale;
        r.apply = ApScale;
    });
}

Tween SclAxis(TransformTarget t, int axis, float to, float d) {
    return OnTransform(t, d, [&](Record& r) {
        r.axis = axis;
        r.to.x = to;
        r.capture = CapScaleAxis;
        r.apply = ApScaleAxis;
    });
}

Tween Shake(TransformTarget t, float d, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(strength, 0.0f);
        // Packs the settings for CapShake, which reads the fade flag back as z > 0.5. A vibrato
        // below 1 is raised to 1.
        r.extra = glm::vec4(float(std::max(1, vibrato)), randomness, fadeOut ? 1.0f : 0.0f, 0.0f);
        r.capture = CapShake;
        r.apply = ApShake;
    });
}

Tween Punch(TransformTarget t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(punch, 0.0f);
        // Elasticity is stored as given and clamped to 0..1 in CapPunch.
        r.extra = glm::vec4(float(std::max(1, vibrato)), elasticity, 0.0f, 0.0f);
        r.capture = CapPunch;
        r.apply = ApPunch;
    });
}

}  // namespace

Tween Move(TransformTarget t, glm::vec3 to, float d) {
    return MovePos(t, to, d);
}
Tween MoveX(TransformTarget t, float to, float d) {
    return MoveAxis(t, 0, to, d, false);
}
Tween MoveY(TransformTarget t, float to, float d) {
    return MoveAxis(t, 1, to, d, false);
}
Tween MoveZ(TransformTarget t, float to, float d) {
    return MoveAxis(t, 2, to, d, false);
}

Tween LocalMove(TransformTarget t, glm::vec3 to, float d) {
    return LocalPos(t, to, d);
}
Tween LocalMoveX(TransformTarget t, float to, float d) {
    return MoveAxis(t, 0, to, d, true);
}
Tween LocalMoveY(TransformTarget t, float to, float d) {
    return MoveAxis(t, 1, to, d, true);
}
Tween LocalMoveZ(TransformTarget t, float to, float d) {
    return MoveAxis(t, 2, to, d, true);
}

// The angles become a quaternion, so full turns are lost: from 0, a target of 350 degrees turns 10
// degrees the other way, and 360 does not turn at all.
Tween Rotate(TransformTarget t, glm::vec3 e, float d) {
    return Rot(t, Transform::FromEuler(e), d, false);
}
Tween LocalRotate(TransformTarget t, glm::vec3 e, float d) {
    return Rot(t, Transform::FromEuler(e), d, true);
}
Tween RotateQuat(TransformTarget t, glm::quat q, float d) {
    return Rot(t, q, d, false);
}
Tween LocalRotateQuat(TransformTarget t, glm::quat q, float d) {
    return Rot(t, q, d, true);
}

Tween Scale(TransformTarget t, glm::vec3 to, float d) {
    return Scl(t, to, d);
}
// Sets the same end value on the three axes: 2 ends at (2, 2, 2), whatever the starting
// proportions.
Tween Scale(TransformTarget t, float to, float d) {
    return Scl(t, glm::vec3(to), d);
}
Tween ScaleX(TransformTarget t, float to, float d) {
    return SclAxis(t, 0, to, d);
}
Tween ScaleY(TransformTarget t, float to, float d) {
    return SclAxis(t, 1, to, d);
}
Tween ScaleZ(TransformTarget t, float to, float d) {
    return SclAxis(t, 2, to, d);
}

Tween ShakeRotation(TransformTarget t, float d, glm::vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, d, strength, vibrato, randomness, fadeOut);
}
Tween PunchScale(TransformTarget t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, punch, d, vibrato, elasticity);
}

}  // namespace tw
}  // namespace eng
