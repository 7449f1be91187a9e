/*
 * Gives a refused action its error sound, a shake of the target and a small text pill on the
 * target's canvas. Show records the hint and count, plays the sound, then hands a non-null target
 * to Shake and, for a non-empty text, to ShowHint. The rest rotation lives in a component on the
 * target, so it carries over from one shake to the next. The delayed callbacks hold Refs and test
 * them, as their object may be gone by then.
 */
#include "core/RefusalFeedback.h"

#include "core/GameSfx.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/input/Canvas.h"
#include "engine/input/Image.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Text.h"
#include "engine/object/Scene.h"
#include "engine/tween/Tw.h"
#include "engine/tween/Tween.h"

namespace {
std::string g_lastHint;
int g_count = 0;
// One hint on screen at a time: a new refusal replaces the old hint.
eng::Ref<eng::GameObject> g_hint;
// Where a shaken object rests, so a shake started mid-shake still ends at rest.
class ShakeRest : public eng::Component {
  public:
    glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    bool shaking = false;
    eng::Tween tween;
};

// Climbs to the top and keeps overwriting the result, so the outermost canvas wins over nested
// ones. Null when no ancestor has a canvas, which makes ShowHint give up.
eng::GameObject* CanvasRootOf(eng::GameObject* go) {
    eng::GameObject* root = nullptr;
    for (eng::GameObject* g = go; g; g = g->Parent())
        if (g->GetComponent<eng::Canvas>()) root = g;
    return root;
}

void ShowHint(eng::GameObject* target, std::string_view hint, glm::vec2 offset) {
    // Goes before the checks below, so the old hint disappears even when the new target cannot
    // carry one.
    if (eng::GameObject* old = g_hint.Get()) eng::Destroy(old);
    eng::GameObject* canvas = CanvasRootOf(target);
    auto* targetRect = target->GetComponent<eng::RectTransform>();
    if (!canvas || !targetRect || !target->GetScene()) return;
    eng::GameObject* pill = target->GetScene()->CreateObject("RefusalHint", canvas);
    auto* rt = pill->AddComponent<eng::RectTransform>();
    // The length counts bytes: 5 give 240, raised to 260, and 10 give 390.
    const float width = 90.0f + 30.0f * float(hint.size());
    rt->sizeDelta = {width < 260.0f ? 260.0f : width, 100.0f};
    glm::vec2 at = targetRect->CanvasPosition() + offset;
    // Keep the whole pill on the canvas.
    const float half = rt->sizeDelta.x * 0.5f;
    // Half the width plus a margin of 20: a 260 wide pill keeps its centre at least 150 from
    // either side.
    at.x = glm::clamp(at.x, half + 20.0f, eng::Canvas::kReference.x - half - 20.0f);
    at.y = glm::clamp(at.y, 70.0f, eng::Canvas::kReference.y - 70.0f);
    rt->SetCanvasPosition(at);
    auto* bg = pill->AddComponent<eng::Image>();
    bg->color = eng::Color(0.29f, 0.18f, 0.12f, 0.92f);
    bg->cornerRadius = 50.0f;
    bg->shadow = true;
    bg->raycastTarget = false;
    eng::GameObject* label = target->GetScene()->CreateObject("Label", pill);
    auto* lrt = label->AddComponent<eng::RectTransform>();
    lrt->Stretch();
    auto* text = label->AddComponent<eng::Text>();
    text->text = std::string(hint);
    text->fontSize = 52.0f;
    text->minFontSize = 44.0f;  // the house floor: 11 px on the smallest window
    text->color = eng::Color(1.0f, 0.97f, 0.9f, 1.0f);
    g_hint = pill;

    pill->transform.localScale = glm::vec3(0.6f);
    eng::tw::Scale(pill, 1.0f, 0.15f).SetEase(eng::Ease::OutBack);
    eng::tw::AnchorPosY(rt, rt->anchoredPosition.y + 50.0f, RefusalFeedback::kHintSeconds);
    // With 1.1 seconds in all, the fade starts at 0.75 and ends as the pill is destroyed.
    const float fadeAt = RefusalFeedback::kHintSeconds - 0.35f;
    eng::Ref<eng::Image> bgRef = bg;
    eng::Ref<eng::Text> textRef = text;
    eng::tw::Delay(pill, fadeAt, [bgRef, textRef] {
        if (eng::Image* i = bgRef.Get()) eng::tw::Fade(i, 0.0f, 0.35f);
        if (eng::Text* t = textRef.Get()) eng::tw::Fade(t, 0.0f, 0.35f);
    });
    eng::Ref<eng::GameObject> pillRef = pill;
    eng::tw::Delay(pill, RefusalFeedback::kHintSeconds, [pillRef] {
        if (eng::GameObject* p = pillRef.Get()) eng::Destroy(p);
    });
}
}  // namespace

void RefusalFeedback::Shake(eng::GameObject* target, glm::vec3 strength) {
    if (!target) return;
    ShakeRest* rest = target->GetComponent<ShakeRest>();
    if (!rest) rest = target->AddComponent<ShakeRest>();
    if (rest->shaking) {
        rest->tween.Kill();
        target->transform.localRotation = rest->rest;
    } else {
        // Sampled only while no shake runs; a rotation read mid-shake would be kept as a tilted
        // rest.
        rest->rest = target->transform.localRotation;
    }
    rest->shaking = true;
    eng::Ref<ShakeRest> ref = rest;
    rest->tween = eng::tw::ShakeRotation(target, kShakeSeconds, strength, 15, 90.0f, true).OnComplete([ref] {
        if (ShakeRest* r = ref.Get()) r->shaking = false;
    });
}

void RefusalFeedback::Show(eng::GameObject* target, std::string_view hint, glm::vec2 offset) {
    // Counted and stored before the null check, so a refusal without a target still registers and
    // sounds.
    ++g_count;
    g_lastHint = std::string(hint);
    GameSfx::Play(GameSfx::Error);
    if (!target) return;
    Shake(target);
    if (!hint.empty()) ShowHint(target, hint, offset);
}

const std::string& RefusalFeedback::LastHint() {
    return g_lastHint;
}
int RefusalFeedback::Count() {
    return g_count;
}
void RefusalFeedback::Reset() {
    g_lastHint.clear();
    g_count = 0;
    // Only lets go of the pill; its own delayed callback still destroys it.
    g_hint.Reset();
}
