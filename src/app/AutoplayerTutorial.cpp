/*
 * Lets the autoplayer follow the tutorial with the gesture each step asks for, at most one per
 * call. StepTutorial first deals with an open tips panel, then waits for the finger to show, then
 * acts on the kind of step that ListStay holds at CountClick. It returns true when it acted or has
 * to wait, and false when ordinary play may go on. tutorialSeen_ holds the time the finger was
 * first found hidden, with -1 meaning that no wait is running.
 */
#include "app/Autoplayer.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "economy/MoneyBonusScripts.h"
#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Panel.h"
#include "kitchen/CellScript.h"
#include "kitchen/SpawnCellButton.h"
#include "tutorial/TutorialGenerator.h"

namespace {

// The finger needs this long to first show; the bot waits for it like a player.
constexpr double kFingerWait = 1.0;
// A spot with nothing to press in either scene (the kitchen floor beside the table).
constexpr glm::vec2 kNeutralTouch{930.0f, 1180.0f};

// Also asks for near full opacity through the parents, so a button in a fading panel is not
// pressed yet.
bool Usable(const eng::Button* b) {
    return b && b->gameObject()->ActiveInHierarchy() && b->IsInteractableInHierarchy() &&
           eng::Panel::BlocksInputInHierarchy(b->gameObject()) &&
           eng::Panel::EffectiveAlpha(b->gameObject()) > 0.99f;
}

// A cell whose destruction has been requested may still be referenced; it counts as gone here, so
// no merge is aimed at it.
const CellScript* Cell(const eng::Ref<eng::GameObject>& go) {
    return go && !go->IsDestroyRequested() ? go->GetComponent<CellScript>() : nullptr;
}

}  // namespace

bool Autoplayer::StepTutorial(eng::Engine& e) {
    // The tips tutorial leaves the jar's panel open: take the bonus when there is one, else close it.
    if (MoneyBonusScripts* tips = MoneyBonusScripts::Instance())
        if (eng::Panel* panel = tips->CurrentContainer.Get();
            panel && panel->blocksInput && panel->alpha > 0.99f) {
            // The loose button is the fallback both when the jar is not full and when the open
            // button cannot be pressed.
            eng::Button* b = tips->IsFull() && Usable(tips->OpenMoneyButton.Get())
                                 ? tips->OpenMoneyButton.Get()
                                 : tips->LooseButton.Get();
            if (!Usable(b)) return true;
            if (auto p = ScreenOf(e, b->gameObject())) {
                Tap(*p);
                cooldown_ = 30;
                Progress(e, "closed the tips jar");
            }
            return true;
        }
    TutorialGenerator* t = TutorialGenerator::Instance();
    if (!t || t->Closed() || !TutorialHooks::Guide.IsSet()) {
        tutorialSeen_ = -1.0;
        return false;
    }
    if (!t->FingerShown()) {
        // Hidden while an item grills: play on. Otherwise wait for it to appear.
        if (tutorialSeen_ < 0.0) tutorialSeen_ = e.TimeNow();
        // If the finger was first found hidden at 10.0 s, the bot holds still up to 11.0 s and
        // then plays on. The start time is kept, so later calls play on at once until the finger
        // shows.
        if (e.TimeNow() - tutorialSeen_ > kFingerWait) return false;
        waiting_ = "the tutorial's finger";
        return true;
    }
    tutorialSeen_ = -1.0;
    const size_t c = size_t(t->CountClick);
    if (c >= t->ListStay.size()) return false;
    using Kind = TutorialGenerator::StayTutorial;
    switch (t->ListStay[c]) {
        case Kind::Click:
        case Kind::DoubleClick: {
            eng::Button* need = t->CurrentNeedClick();
            if (!need) return false;
            if (!Usable(need)) {
                waiting_ = "the tutorial's button";
                return true;
            }
            // With no energy the spawn button is left alone, and the bot waits here until the
            // balance is above zero.
            if (need->gameObject()->GetComponent<SpawnCellButton>() && Keys::Energy.Get() <= 0) {
                waiting_ = "waiting for energy";
                return true;
            }
            auto p = ScreenOf(e, need->gameObject());
            if (!p) return false;
            Tap(*p);
            cooldown_ = 20;
            Progress(
                e, "tutorial " + std::to_string(t->IndexTutorial) + ": pressed " + need->gameObject()->name);
            return true;
        }
        case Kind::MoveTarget: {
            // Merge the two cells the finger slides between.
            if (c == 0 || c >= t->TargetObjects.size()) return false;
            const CellScript* a = Cell(t->TargetObjects[c]);
            const CellScript* b = Cell(t->TargetObjects[c - 1]);
            // The cells must agree in both type and index to be merged; otherwise the turn goes
            // back to ordinary play.
            if (!a || !b || a->GetType() != b->GetType() || a->GetIndex() != b->GetIndex()) return false;
            auto pa = ScreenOf(e, a->gameObject()), pb = ScreenOf(e, b->gameObject());
            if (!pa || !pb) return false;
            Drag(*pa, *pb);
            Progress(e, "tutorial " + std::to_string(t->IndexTutorial) + ": merged");
            return true;
        }
        case Kind::Finish:
        case Kind::Salt:
            // Any touch ends these.
            Tap(eng::Canvas::CanvasToScreen(kNeutralTouch, e.ScreenSize()));
            Progress(e, "tutorial " + std::to_string(t->IndexTutorial) + ": touched to go on");
            return true;
        case Kind::Grill:
            // The tutorial makes no gesture while grilling; false leaves the kitchen to ordinary
            // play.
            return false;
    }
    // Every case above returns, so only a value the switch does not name gets here.
    return false;
}
