#include "core/BackKeyController.h"

#include "core/BackTarget.h"
#include "core/RefusalFeedback.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/Input.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/UiEventSystem.h"

bool BackKeyController::Reachable(eng::Button* b) {
    if (!b || !b->IsInteractableInHierarchy()) return false;
    if (!eng::Panel::BlocksInputInHierarchy(b->gameObject())) return false;
    if (eng::Panel::EffectiveAlpha(b->gameObject()) < 0.5f) return false;
    auto* rt = b->gameObject()->GetComponent<eng::RectTransform>();
    if (!rt) return false;
    eng::Engine& e = eng::CurrentEngine();
    eng::Component* hit = eng::UiEventSystem::RaycastAt(e, rt->CanvasRect().Center());
    return eng::UiEventSystem::PressableButtonFor(hit) == b;
}

eng::Button* BackKeyController::Target() {
    eng::Button* best = nullptr;
    int bestPriority = 0;
    for (BackTarget* t : eng::CurrentEngine().FindObjectsOfType<BackTarget>()) {
        eng::Button* b = t->gameObject()->GetComponent<eng::Button>();
        if (!Reachable(b) || (t->allowed && !t->allowed())) continue;
        if (!best || t->priority >= bestPriority) {
            best = b;
            bestPriority = t->priority;
        }
    }
    return best;
}

void BackKeyController::OnFrame() {
    if (eng::CurrentEngine().GetInput().KeyDown(eng::Key::Escape)) Back();
}

void BackKeyController::Back() {
    if (eng::Button* b = Target()) {
        b->Click();
        return;
    }
    if (fallback) {
        fallback();
        return;
    }
    RefusalFeedback::Show(nullptr, "");
}
