#include "tutorial/ObjectFinger.h"

#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Text.h"
#include "engine/input/UiEventSystem.h"

namespace {

using Rect = eng::RectTransform::Rect;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The smallest shown button under the fingertip: the one it points at.
eng::Button* ButtonAt(glm::vec2 tip) {
    eng::Button* best = nullptr;
    float bestArea = 0.0f;
    for (eng::Button* b : eng::UiEventSystem::AllButtons(eng::CurrentEngine())) {
        eng::GameObject* go = b->gameObject();
        if (!go->ActiveInHierarchy() || eng::Panel::EffectiveAlpha(go) < 0.01f) continue;
        const auto* rt = go->GetComponent<eng::RectTransform>();
        if (!rt) continue;
        const Rect r = rt->CanvasRect();
        if (!r.Contains(tip)) continue;
        const glm::vec2 size = r.max - r.min;
        if (!best || size.x * size.y < bestArea) {
            best = b;
            bestArea = size.x * size.y;
        }
    }
    return best;
}

// Whether a hand centred at `centre` would hide any of the button's shown texts.
bool HidesText(eng::Button* b, glm::vec2 centre, float size) {
    const Rect hand{centre - glm::vec2(size * 0.35f, size * 0.5f),
                    centre + glm::vec2(size * 0.35f, size * 0.5f)};
    for (eng::Text* t : b->gameObject()->GetComponentsInChildren<eng::Text>()) {
        if (t->text.empty() || !t->gameObject()->ActiveInHierarchy()) continue;
        if (const auto* rt = t->gameObject()->GetComponent<eng::RectTransform>())
            if (Overlaps(hand, rt->CanvasRect())) return true;
    }
    return false;
}

}  // namespace

void ObjectFinger::OnEnable() {
    Pose(false);
}

void ObjectFinger::OnFrame() {
    const auto* rt = gameObject()->GetComponent<eng::RectTransform>();
    if (!rt) return;
    const glm::vec2 tip = rt->CanvasPosition();
    bool above = false;
    if (eng::Button* b = ButtonAt(tip))
        above = HidesText(b, tip + HandOffset, Size) && !HidesText(b, tip - HandOffset, Size);
    if (above != fromAbove_) Pose(above);
}

void ObjectFinger::Pose(bool fromAbove) {
    fromAbove_ = fromAbove;
    // Turned half round about the fingertip: the hand then hangs above it.
    const float sign = fromAbove ? -1.0f : 1.0f;
    auto place = [&](eng::Image* img, glm::vec2 at) {
        if (!img) return;
        if (auto* r = img->gameObject()->GetComponent<eng::RectTransform>()) r->anchoredPosition = at;
        img->gameObject()->transform.SetLocalEulerAngles({0.0f, 0.0f, fromAbove ? 180.0f : 0.0f});
    };
    // The light stays where it was: the shadow drops the same way in either pose.
    place(Shadow.Get(), HandOffset * sign + ShadowDrop);
    place(Hand.Get(), HandOffset * sign);
}
