#include "engine/tween/Tw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Slider.h"
#include "engine/input/Text.h"
#include "engine/input/Text3D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace eng {

TweenManager& Tweens() {
    return CurrentEngine().Tweens();
}

namespace tw {

namespace {

using Record = TweenManager::Record;

glm::vec3 V3(const glm::vec4& v) {
    return glm::vec3(v);
}

// The object whose transform a transform tween moves.
Transform* Tf(Record& r) {
    GameObject* g = r.owner.Get();
    return g ? &g->transform : nullptr;
}

template <class T>
T* Target(Record& r) {
    return static_cast<T*>(r.target.Get());
}

Record& Make(Tween& h, Object* target, GameObject* owner, float duration) {
    Record& r = Tweens().NewRecord(h, false);
    r.target = Ref<Object>(target);
    r.hasTarget = target != nullptr;
    r.owner = Ref<GameObject>(owner);
    r.duration = std::max(0.0f, duration);
    return r;
}

template <class Fn>
Tween OnTransform(GameObject* go, float duration, Fn&& fill) {
    Tween h;
    if (!go) return h;
    fill(Make(h, go, go, duration));
    return h;
}

template <class Fn>
Tween OnTransform(Component* c, float duration, Fn&& fill) {
    Tween h;
    if (!c || !c->gameObject()) return h;
    fill(Make(h, c, c->gameObject(), duration));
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
void RelativeVec(Record& r) {
    if (r.relative) r.to += r.from;
}

// The end value is hit exactly, not within rounding.
glm::vec4 Mix(const Record& r, float t) {
    return t == 1.0f ? r.to : r.from + (r.to - r.from) * t;
}
float MixX(const Record& r, float t) {
    return t == 1.0f ? r.to.x : r.from.x + (r.to.x - r.from.x) * t;
}

void CapPos(Record& r) {
    if (auto* tf = Tf(r)) r.from = glm::vec4(tf->Position(), 0.0f);
    RelativeVec(r);
}
void ApPos(Record& r, float t) {
    if (auto* tf = Tf(r)) tf->SetPosition(V3(Mix(r, t)));
}
void CapPosAxis(Record& r) {
    if (auto* tf = Tf(r)) r.from.x = tf->Position()[r.axis];
    RelativeVec(r);
}
void ApPosAxis(Record& r, float t) {
    if (auto* tf = Tf(r)) {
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

// Colour of any widget with a `color` field.
template <class T>
void CapColor(Record& r) {
    if (auto* w = Target<T>(r)) r.from = w->color;
    RelativeVec(r);
}
template <class T>
void ApColor(Record& r, float t) {
    if (auto* w = Target<T>(r)) w->color = Mix(r, t);
}
template <class T>
void CapAlpha(Record& r) {
    if (auto* w = Target<T>(r)) r.from.x = w->color.a;
    RelativeVec(r);
}
template <class T>
void ApAlpha(Record& r, float t) {
    if (auto* w = Target<T>(r)) w->color.a = MixX(r, t);
}

void CapPanel(Record& r) {
    if (auto* p = Target<Panel>(r)) r.from.x = p->alpha;
    RelativeVec(r);
}
void ApPanel(Record& r, float t) {
    if (auto* p = Target<Panel>(r)) p->alpha = MixX(r, t);
}
void CapFill(Record& r) {
    if (auto* i = Target<Image>(r)) r.from.x = i->fillAmount;
    RelativeVec(r);
}
void ApFill(Record& r, float t) {
    if (auto* i = Target<Image>(r)) i->fillAmount = MixX(r, t);
}
void CapSlider(Record& r) {
    if (auto* s = Target<Slider>(r)) r.from.x = s->value;
    RelativeVec(r);
}
void ApSlider(Record& r, float t) {
    // SetValue keeps the fill and handle in step this frame, not the next.
    if (auto* s = Target<Slider>(r)) s->SetValue(MixX(r, t));
}
void CapAnchor(Record& r) {
    if (auto* rt = Target<RectTransform>(r)) r.from = glm::vec4(rt->anchoredPosition, 0.0f, 0.0f);
    RelativeVec(r);
}
void ApAnchor(Record& r, float t) {
    if (auto* rt = Target<RectTransform>(r)) rt->anchoredPosition = glm::vec2(Mix(r, t));
}
void CapAnchorAxis(Record& r) {
    if (auto* rt = Target<RectTransform>(r)) r.from.x = rt->anchoredPosition[r.axis];
    RelativeVec(r);
}
void ApAnchorAxis(Record& r, float t) {
    if (auto* rt = Target<RectTransform>(r)) rt->anchoredPosition[r.axis] = MixX(r, t);
}

void CapFloat(Record& r) {
    if (r.relative) r.to.x += r.from.x;
}
void ApFloat(Record& r, float t) {
    if (r.setFloat) r.setFloat(MixX(r, t));
}
void CapVec3(Record& r) {
    RelativeVec(r);
}
void ApVec3(Record& r, float t) {
    if (r.setVec3) r.setVec3(V3(Mix(r, t)));
}

// Splits text into characters (UTF-8 code points) and, with rich text, whole tags.
void SplitUnits(const std::string& s, bool rich, bool keepTags, std::vector<Record::TextUnit>& out) {
    out.clear();
    const std::uint32_t n = std::uint32_t(s.size());
    for (std::uint32_t i = 0; i < n;) {
        if (rich && s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string::npos) {
                const std::uint32_t size = std::uint32_t(close + 1 - i);
                if (keepTags) out.push_back({i, size, true});
                i += size;
                continue;
            }
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::uint32_t size = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 1;
        size = std::min(size, n - i);
        out.push_back({i, size, false});
        i += size;
    }
}

template <class T>
void CapText(Record& r) {
    auto* w = Target<T>(r);
    if (!w) return;
    bool rich = true;
    if constexpr (requires { w->richText; }) rich = w->richText;
    r.startText = w->text;
    SplitUnits(r.text, rich, true, r.unitsTo);
    SplitUnits(r.startText, rich, false, r.unitsFrom);  // the old tags would not pair up
    int visible = 0;
    for (auto& u : r.unitsTo) visible += u.tag ? 0 : 1;
    r.extra.x = float(visible);
}

template <class T>
void ApText(Record& r, float t) {
    auto* w = Target<T>(r);
    if (!w) return;
    if (t >= 1.0f) {
        w->text.assign(r.text);
        return;
    }
    const int visible = int(r.extra.x);
    const int shown = std::clamp(int(std::floor(std::max(0.0f, t) * float(visible))), 0, visible);
    std::string& out = r.scratch;
    out.clear();
    int index = 0;
    auto fromChar = [&](int i) {
        const auto& u = r.unitsFrom[size_t(i)];
        out.append(r.startText, u.begin, u.size);
    };
    for (const auto& u : r.unitsTo) {
        if (u.tag) {
            out.append(r.text, u.begin, u.size);
            continue;
        }
        if (index < shown)
            out.append(r.text, u.begin, u.size);
        else if (r.scramble)
            out.push_back(char('0' + r.rng->Range(0, 10)));
        else if (index < int(r.unitsFrom.size()))
            fromChar(index);
        ++index;
    }
    if (!r.scramble)
        for (int i = visible; i < int(r.unitsFrom.size()); ++i) fromChar(i);
    w->text.assign(out);
}

// Piecewise-linear walk along r.path by progress t (clamped), path[0] at 0.
glm::vec3 Walk(const Record& r, float t) {
    const int segments = int(r.path.size()) - 1;
    if (segments <= 0) return glm::vec3(0.0f);
    const float x = std::clamp(t, 0.0f, 1.0f) * float(segments);
    const int i = std::min(int(x), segments - 1);
    const float f = x - float(i);
    return r.path[size_t(i)] + (r.path[size_t(i) + 1] - r.path[size_t(i)]) * f;
}

int Segments(float vibrato, float duration) {
    return std::max(2, int(std::lround(vibrato * duration)));
}

glm::vec3 RandomUnit(Random& rng) {
    for (int tries = 0; tries < 8; ++tries) {
        glm::vec3 v(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
        const float l = glm::length(v);
        if (l > 0.05f && l <= 1.0f) return v / l;
    }
    return glm::vec3(0.0f, 0.0f, 1.0f);
}

void CapShake(Record& r) {
    if (auto* tf = Tf(r)) r.qFrom = tf->localRotation;
    const glm::vec3 strength = V3(r.to);
    const int n = Segments(r.extra.x, r.duration);
    const float randomness = std::clamp(r.extra.y, 0.0f, 180.0f);
    const bool fadeOut = r.extra.z > 0.5f;
    // Only the axes that shake take part in the direction.
    const glm::vec3 mask(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                         strength.z != 0.0f ? 1.0f : 0.0f);
    auto masked = [&](glm::vec3 v, glm::vec3 fallback) {
        v *= mask;
        const float l = glm::length(v);
        return l > 1e-4f ? v / l : fallback;
    };
    r.path.assign(size_t(n) + 1, glm::vec3(0.0f));
    glm::vec3 dir = masked(RandomUnit(*r.rng), mask);
    for (int i = 1; i < n; ++i) {
        // Swing back the other way, turned by up to `randomness` degrees.
        const glm::vec3 back = -dir;
        glm::vec3 axis = glm::cross(back, RandomUnit(*r.rng));
        if (glm::length(axis) < 1e-4f) axis = glm::vec3(0.0f, 0.0f, 1.0f);
        const float angle = glm::radians(r.rng->Range(-randomness, randomness));
        dir = masked(glm::angleAxis(angle, glm::normalize(axis)) * back, back);
        const float fade = fadeOut ? 1.0f - float(i) / float(n) : 1.0f;
        r.path[size_t(i)] = strength * dir * fade;
    }
}
void ApShake(Record& r, float t) {
    auto* tf = Tf(r);
    if (!tf) return;
    if (t >= 1.0f) {
        tf->localRotation = r.qFrom;
        return;
    }
    tf->localRotation = glm::normalize(r.qFrom * Transform::FromEuler(Walk(r, t)));
}

void CapPunch(Record& r) {
    if (auto* tf = Tf(r)) r.from = glm::vec4(tf->localScale, 0.0f);
    const int n = Segments(r.extra.x, r.duration);
    const float elasticity = std::clamp(r.extra.y, 0.0f, 1.0f);
    r.path.assign(size_t(n) + 1, glm::vec3(0.0f));
    r.path[1] = glm::vec3(1.0f);
    // Swings back past the start, smaller each time, then rests.
    for (int i = 2; i < n; ++i) {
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
    tf->localScale = start + V3(r.to) * Walk(r, t).x;
}

template <class Tgt>
Tween MovePos(Tgt* t, glm::vec3 to, float d) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(to, 0.0f);
        r.capture = CapPos;
        r.apply = ApPos;
    });
}
template <class Tgt>
Tween MoveAxis(Tgt* t, int axis, float to, float d, bool local) {
    return OnTransform(t, d, [&](Record& r) {
        r.axis = axis;
        r.to.x = to;
        r.capture = local ? CapLocalPosAxis : CapPosAxis;
        r.apply = local ? ApLocalPosAxis : ApPosAxis;
    });
}
template <class Tgt>
Tween LocalPos(Tgt* t, glm::vec3 to, float d) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(to, 0.0f);
        r.capture = CapLocalPos;
        r.apply = ApLocalPos;
    });
}
template <class Tgt>
Tween Rot(Tgt* t, glm::quat to, float d, bool local) {
    return OnTransform(t, d, [&](Record& r) {
        r.qTo = glm::normalize(to);
        r.capture = local ? CapLocalRot : CapRot;
        r.apply = local ? ApLocalRot : ApRot;
    });
}
template <class Tgt>
Tween Scl(Tgt* t, glm::vec3 to, float d) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(to, 0.0f);
        r.capture = CapScale;
        r.apply = ApScale;
    });
}
template <class Tgt>
Tween SclAxis(Tgt* t, int axis, float to, float d) {
    return OnTransform(t, d, [&](Record& r) {
        r.axis = axis;
        r.to.x = to;
        r.capture = CapScaleAxis;
        r.apply = ApScaleAxis;
    });
}
template <class Tgt>
Tween Shake(Tgt* t, float d, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(strength, 0.0f);
        r.extra = glm::vec4(float(std::max(1, vibrato)), randomness, fadeOut ? 1.0f : 0.0f, 0.0f);
        r.capture = CapShake;
        r.apply = ApShake;
    });
}
template <class Tgt>
Tween Punch(Tgt* t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return OnTransform(t, d, [&](Record& r) {
        r.to = glm::vec4(punch, 0.0f);
        r.extra = glm::vec4(float(std::max(1, vibrato)), elasticity, 0.0f, 0.0f);
        r.capture = CapPunch;
        r.apply = ApPunch;
    });
}

template <class T>
Tween ColorOf(T* w, eng::Color to, float d) {
    return OnComponent(w, d, [&](Record& r) {
        r.to = to;
        r.capture = CapColor<T>;
        r.apply = ApColor<T>;
    });
}
template <class T>
Tween AlphaOf(T* w, float alpha, float d) {
    return OnComponent(w, d, [&](Record& r) {
        r.to.x = alpha;
        r.capture = CapAlpha<T>;
        r.apply = ApAlpha<T>;
    });
}
template <class T>
Tween TextOf(T* w, std::string to, float d, bool scramble) {
    return OnComponent(w, d, [&](Record& r) {
        r.text = std::move(to);
        r.scramble = scramble;
        r.capture = CapText<T>;
        r.apply = ApText<T>;
    });
}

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

Tween Move(GameObject* go, glm::vec3 to, float d) {
    return MovePos(go, to, d);
}
Tween Move(Component* c, glm::vec3 to, float d) {
    return MovePos(c, to, d);
}
Tween MoveX(GameObject* go, float to, float d) {
    return MoveAxis(go, 0, to, d, false);
}
Tween MoveX(Component* c, float to, float d) {
    return MoveAxis(c, 0, to, d, false);
}
Tween MoveY(GameObject* go, float to, float d) {
    return MoveAxis(go, 1, to, d, false);
}
Tween MoveY(Component* c, float to, float d) {
    return MoveAxis(c, 1, to, d, false);
}
Tween MoveZ(GameObject* go, float to, float d) {
    return MoveAxis(go, 2, to, d, false);
}
Tween MoveZ(Component* c, float to, float d) {
    return MoveAxis(c, 2, to, d, false);
}

Tween LocalMove(GameObject* go, glm::vec3 to, float d) {
    return LocalPos(go, to, d);
}
Tween LocalMove(Component* c, glm::vec3 to, float d) {
    return LocalPos(c, to, d);
}
Tween LocalMoveX(GameObject* go, float to, float d) {
    return MoveAxis(go, 0, to, d, true);
}
Tween LocalMoveX(Component* c, float to, float d) {
    return MoveAxis(c, 0, to, d, true);
}
Tween LocalMoveY(GameObject* go, float to, float d) {
    return MoveAxis(go, 1, to, d, true);
}
Tween LocalMoveY(Component* c, float to, float d) {
    return MoveAxis(c, 1, to, d, true);
}
Tween LocalMoveZ(GameObject* go, float to, float d) {
    return MoveAxis(go, 2, to, d, true);
}
Tween LocalMoveZ(Component* c, float to, float d) {
    return MoveAxis(c, 2, to, d, true);
}

Tween Rotate(GameObject* go, glm::vec3 e, float d) {
    return Rot(go, Transform::FromEuler(e), d, false);
}
Tween Rotate(Component* c, glm::vec3 e, float d) {
    return Rot(c, Transform::FromEuler(e), d, false);
}
Tween LocalRotate(GameObject* go, glm::vec3 e, float d) {
    return Rot(go, Transform::FromEuler(e), d, true);
}
Tween LocalRotate(Component* c, glm::vec3 e, float d) {
    return Rot(c, Transform::FromEuler(e), d, true);
}
Tween RotateQuat(GameObject* go, glm::quat q, float d) {
    return Rot(go, q, d, false);
}
Tween RotateQuat(Component* c, glm::quat q, float d) {
    return Rot(c, q, d, false);
}
Tween LocalRotateQuat(GameObject* go, glm::quat q, float d) {
    return Rot(go, q, d, true);
}
Tween LocalRotateQuat(Component* c, glm::quat q, float d) {
    return Rot(c, q, d, true);
}

Tween Scale(GameObject* go, glm::vec3 to, float d) {
    return Scl(go, to, d);
}
Tween Scale(Component* c, glm::vec3 to, float d) {
    return Scl(c, to, d);
}
Tween Scale(GameObject* go, float to, float d) {
    return Scl(go, glm::vec3(to), d);
}
Tween Scale(Component* c, float to, float d) {
    return Scl(c, glm::vec3(to), d);
}
Tween ScaleX(GameObject* go, float to, float d) {
    return SclAxis(go, 0, to, d);
}
Tween ScaleX(Component* c, float to, float d) {
    return SclAxis(c, 0, to, d);
}
Tween ScaleY(GameObject* go, float to, float d) {
    return SclAxis(go, 1, to, d);
}
Tween ScaleY(Component* c, float to, float d) {
    return SclAxis(c, 1, to, d);
}
Tween ScaleZ(GameObject* go, float to, float d) {
    return SclAxis(go, 2, to, d);
}
Tween ScaleZ(Component* c, float to, float d) {
    return SclAxis(c, 2, to, d);
}

Tween Color(Image* image, eng::Color to, float d) {
    return ColorOf(image, to, d);
}
Tween Fade(Image* image, float alpha, float d) {
    return AlphaOf(image, alpha, d);
}
Tween Color(eng::Text* text, eng::Color to, float d) {
    return ColorOf(text, to, d);
}
Tween Fade(eng::Text* text, float alpha, float d) {
    return AlphaOf(text, alpha, d);
}
Tween Color(Text3D* text, eng::Color to, float d) {
    return ColorOf(text, to, d);
}
Tween Fade(Text3D* text, float alpha, float d) {
    return AlphaOf(text, alpha, d);
}

Tween Fade(Panel* panel, float alpha, float d) {
    return OnComponent(panel, d, [&](Record& r) {
        r.to.x = alpha;
        r.capture = CapPanel;
        r.apply = ApPanel;
    });
}
Tween Fill(Image* image, float amount, float d) {
    return OnComponent(image, d, [&](Record& r) {
        r.to.x = amount;
        r.capture = CapFill;
        r.apply = ApFill;
    });
}
Tween Value(Slider* slider, float value, float d) {
    return OnComponent(slider, d, [&](Record& r) {
        r.to.x = value;
        r.capture = CapSlider;
        r.apply = ApSlider;
    });
}
Tween AnchorPos(RectTransform* rt, glm::vec2 to, float d) {
    return OnComponent(rt, d, [&](Record& r) {
        r.to = glm::vec4(to, 0.0f, 0.0f);
        r.capture = CapAnchor;
        r.apply = ApAnchor;
    });
}
Tween AnchorPosX(RectTransform* rt, float to, float d) {
    return OnComponent(rt, d, [&](Record& r) {
        r.axis = 0;
        r.to.x = to;
        r.capture = CapAnchorAxis;
        r.apply = ApAnchorAxis;
    });
}
Tween AnchorPosY(RectTransform* rt, float to, float d) {
    return OnComponent(rt, d, [&](Record& r) {
        r.axis = 1;
        r.to.x = to;
        r.capture = CapAnchorAxis;
        r.apply = ApAnchorAxis;
    });
}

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

Tween Text(eng::Text* text, std::string to, float d, bool scramble) {
    return TextOf(text, std::move(to), d, scramble);
}
Tween Text(Text3D* text, std::string to, float d, bool scramble) {
    return TextOf(text, std::move(to), d, scramble);
}

Tween ShakeRotation(GameObject* go, float d, glm::vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(go, d, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Component* c, float d, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(c, d, strength, vibrato, randomness, fadeOut);
}
Tween PunchScale(GameObject* go, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(go, punch, d, vibrato, elasticity);
}
Tween PunchScale(Component* c, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(c, punch, d, vibrato, elasticity);
}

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
