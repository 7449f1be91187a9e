/*
 * Turns an Escape press into one action: Back clicks the best reachable target, else lets a
 * locking tutorial refuse, else runs the fallback, else shows a refusal.
 */
#include "core/BackKeyController.h"

#include "core/BackTarget.h"
#include "core/RefusalFeedback.h"
#include "core/TutorialHooks.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/Input.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/UiEventSystem.h"

bool BackKeyController::Reachable(eng::Button* b) {
    return eng::UiEventSystem::WouldTap(eng::CurrentEngine(), b);
}

eng::Button* BackKeyController::Target() {
    eng::Button* best = nullptr;
    int bestPriority = 0;
    for (BackTarget* t : eng::CurrentEngine().FindObjectsOfType<BackTarget>()) {
        eng::Button* b = t->gameObject()->GetComponent<eng::Button>();
        if (!Reachable(b) || (t->allowed && !t->allowed())) continue;
        // On equal priority the later one found wins: of 5, 9, 9 the third is taken. Testing
        // `best` for null lets negative priorities win too.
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
    // Comes before the tutorial check, so a button that can still be tapped works during a
    // tutorial.
    if (eng::Button* b = Target()) {
        b->Click();
        return;
    }
    // A running tutorial holds the buttons: pausing or quitting now would leave
    // the player on a panel whose buttons it keeps locked.
    if (TutorialHooks::Flow.Get().Locking()) {
        TutorialHooks::Flow.Get().Refuse();
        return;
    }
    if (fallback) {
        fallback();
        return;
    }
    RefusalFeedback::Show(nullptr, "");
}
