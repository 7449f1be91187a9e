/*
 * Walks the player through a list of steps, with a pointing finger and with the other buttons
 * locked, where CountClick is the index of the current step. Begin looks up the targets, narrows
 * the button list it shares with TutorialController and starts Timer. After its delay, Timer locks
 * the buttons except the step's own and starts the finger's motion. NextClick moves on one step
 * and starts Timer again, while OnFrame lets go of the buttons whenever the step's button is
 * covered. CloseAllTutorial ends the run by giving the buttons back and removing the object. The
 * flags closed_, released_, suspended_ and stepShown_ decide which of these calls still act.
 */
#include "tutorial/TutorialGenerator.h"

#include <algorithm>

#include "core/RefusalFeedback.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/Input.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/UiEventSystem.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"
#include "kitchen/BonusCell.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/CellScript.h"
#include "kitchen/DopButtonController.h"
#include "kitchen/GridCellController.h"
#include "kitchen/GrillCell.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/Level.h"
#include "kitchen/SpawnCellButton.h"
#include "tutorial/TutorialController.h"

namespace {

// Children already marked for destruction are skipped, because they stay attached until the object
// is really gone and would be taken for a live item.
CellScript* CellOn(const eng::GameObject* holder) {
    for (eng::GameObject* ch : holder->Children())
        if (!ch->IsDestroyRequested())
            if (auto* c = ch->GetComponent<CellScript>()) return c;
    return nullptr;
}

// The order bubble of the customer at the counter: where a served item is dropped.
eng::GameObject* OrderBubble() {
    eng::GameObject* customer = KitchenHooks::Queue.Get().CurrentCustomer();
    if (!customer) return nullptr;
    if (auto* lv = customer->GetComponent<Level>())
        if (eng::GameObject* bubble = lv->GridIcon.Get()) return bubble;
    return customer;
}

// The item the customer at the counter wants first (a grilled line before the others):
// a grid cell holding it, else the dispenser of its kind.
eng::GameObject* OrderCell() {
    eng::GameObject* customer = KitchenHooks::Queue.Get().CurrentCustomer();
    Level* lv = customer ? customer->GetComponent<Level>() : nullptr;
    if (!lv || lv->TypeCurrent.empty()) return nullptr;
    size_t line = 0;
    for (size_t i = 0; i < lv->Grill.size() && i < lv->TypeCurrent.size(); ++i)
        if (lv->Grill[i]) {
            line = i;
            break;
        }
    const TypeSell kind = lv->TypeCurrent[line];
    // A line without an entry in Index counts as grade 0.
    const int grade = line < lv->Index.size() ? lv->Index[line] : 0;
    // A grid cell must match both type and grade. The dispensers below are matched by type alone.
    if (GridCellController* grid = GridCellController::Instance())
        for (const auto& slot : grid->GetAllCells())
            if (slot)
                if (CellScript* c = CellOn(slot.Get()); c && c->GetType() == kind && c->GetIndex() == grade)
                    return c->gameObject();
    if (DopButtonController* dop = DopButtonController::Instance())
        for (const auto& b : dop->DopButton)
            if (b && b->Types == kind) return b->gameObject();
    return nullptr;
}

// An unknown name gives null, the same as a query that finds nothing at the moment.
eng::GameObject* Query(const std::string& q) {
    if (q == "@order") return OrderBubble();
    if (q == "@orderCell") return OrderCell();
    return nullptr;
}

eng::GameObject* BonusCellObject(size_t k) {
    BonusCellController* board = BonusCellController::Instance();
    if (!board) return nullptr;
    const auto& cells = board->GetAllBonusCells();
    return k < cells.size() && cells[k] ? cells[k]->gameObject() : nullptr;
}

eng::GameObject* GrillCellObject() {
    GrillCell* g = GrillCell::Instance();
    return g ? g->gameObject() : nullptr;
}

}  // namespace

void TutorialGenerator::OnInstance() {
    TutorialHooks::Guide.Set(this);
}

void TutorialGenerator::OnDestroy() {
    TutorialHooks::Guide.Clear(this);
}

// Runs at each Begin, so a tutorial that starts again points at the current customer and items. An
// empty query leaves the target set in the scene alone, while one that finds nothing overwrites
// its slot with null. Slots are matched by index: one target and a query at index 2 grow the list
// to three, with slot 1 empty.
void TutorialGenerator::ResolveQueries() {
    for (size_t i = 0; i < TargetQueries.size(); ++i) {
        if (TargetQueries[i].empty()) continue;
        if (TargetObjects.size() <= i) TargetObjects.resize(i + 1);
        TargetObjects[i] = Query(TargetQueries[i]);
    }
    if (!FinishQuery.empty()) FinishPos = Query(FinishQuery);
}

// Covers the first start only. When the set-up step has already run, TutorialController::Start
// calls Begin itself.
void TutorialGenerator::OnSetup() {
    if (Instance() != this || closed_) return;
    Begin();
}

void TutorialGenerator::Begin() {
    // Stepping back gives up both the instance and the Guide hook, so a second start has to claim
    // them again.
    if (m_Instance.Get() != this) {
        m_Instance = this;
        TutorialHooks::Guide.Set(this);
    }
    closed_ = released_ = stepShown_ = suspended_ = false;
    firstShow_ = true;
    coveredFor_ = 0.0f;
    CountClick = 0;
    // Noted once, before ResolveQueries can lengthen the list; size_t(-1) means not noted yet.
    // With two scene targets and a query at index 2 the list grows to three, and stepping back
    // cuts it to two again.
    if (initialTargets_ == size_t(-1)) initialTargets_ = TargetObjects.size();
    ResolveQueries();
    TutorialController* controller = TutorialController::Instance();
    // Must be gathered before anything is locked here. Buttons the game had already disabled are
    // left out, and the controller gets the same list, so giving the buttons back does not wake
    // them.
    std::vector<eng::Ref<eng::Button>> open;
    if (controller)
        for (const auto& b : controller->GetInterectebleAllButton())
            if (b && b->interactable) open.push_back(b);
    InterectebleButtons = open;
    if (controller) controller->SetInterectebleButton(open);
    // A step that needs a button the day still keeps locked cannot be followed yet.
    for (const auto& need : NeedClickButton)
        if (eng::Button* b = need.Get(); b && !b->interactable) {
            eng::Log::Debug("Tutorial " + std::to_string(IndexTutorial) + " waits: " + b->gameObject()->name +
                            " is locked");
            // Until the next Begin clears it, late reports and timers return early.
            closed_ = true;
            // Kept, hidden, for when its moment comes again in this scene.
            TutorialHooks::Guide.Clear(this);
            if (m_Instance.Get() == this) m_Instance.Reset();
            TargetObjects.resize(std::min(TargetObjects.size(), initialTargets_));
            gameObject()->SetActive(false);
            if (controller) controller->Withdraw(this);
            return;
        }
    if (eng::Image* f = ObjectFinger.Get()) f->gameObject()->SetActive(false);
    if (eng::GameObject* d = DopObject.Get()) d->SetActive(false);
    timerId_ = StartRoutine(Timer(kFirstShow));
}

// The button comes from one of two places. If NeedClickFromTarget is set for step c, it is the
// Button on TargetObjects[c], which a report may have added; otherwise it is NeedClickButton[c].
// Null means the step has no button to press, and then every listed button stays locked.
eng::Button* TutorialGenerator::CurrentNeedClick() const {
    if (CountClick < 0) return nullptr;
    const size_t c = size_t(CountClick);
    if (c < NeedClickFromTarget.size() && NeedClickFromTarget[c]) {
        eng::GameObject* t = c < TargetObjects.size() ? TargetObjects[c].Get() : nullptr;
        return t ? t->GetComponent<eng::Button>() : nullptr;
    }
    return c < NeedClickButton.size() ? NeedClickButton[c].Get() : nullptr;
}

bool TutorialGenerator::FingerShown() const {
    eng::Image* f = ObjectFinger.Get();
    return !closed_ && f && f->gameObject()->ActiveSelf();
}

// Does nothing after Release, so a late step cannot take the buttons back. The callback holds Refs
// and checks the tutorial at the time of the tap, since the override may still be called after the
// tutorial has closed.
void TutorialGenerator::Lock(eng::Button* b) {
    if (!b || released_) return;
    b->interactable = false;
    eng::Ref<TutorialGenerator> self(this);
    eng::Ref<eng::Button> ref(b);
    b->refusalOverride = [self, ref] {
        if (TutorialGenerator* t = self.Get(); t && !t->closed_) t->RefuseTap(ref.Get());
    };
}

// Does not check who disabled the button, so callers must pass only the step's button or one that
// carries this lock.
void TutorialGenerator::Unlock(eng::Button* b) {
    if (!b) return;
    b->interactable = true;
    b->refusalOverride = nullptr;
}

void TutorialGenerator::RefuseTap(eng::Button* b) {
    RefusalFeedback::Show(b ? b->gameObject() : nullptr, kLockedHint);
    // The finger nods, so the eye goes where the tap should have gone.
    if (eng::Image* f = ObjectFinger.Get(); f && f->gameObject()->ActiveSelf())
        eng::tw::PunchScale(f->gameObject(), glm::vec3(0.25f), 0.4f, 6, 0.5f);
}

// A button step whose button is not on screen (the panel's Back while no
// panel is open) is one the player has already passed.
bool TutorialGenerator::StepHidden() const {
    const size_t c = size_t(CountClick);
    // The last step never counts as hidden, which keeps the skipping loop in Timer inside the
    // list: with three steps, index 2 returns false here.
    if (c >= ListStay.size() || ListStay[c] != StayTutorial::Click || c + 1 >= ListStay.size()) return false;
    eng::Button* b = CurrentNeedClick();
    if (!b) return false;
    eng::GameObject* go = b->gameObject();
    // A faded-out button counts as hidden only if its panel also lets input through.
    return !go->ActiveInHierarchy() ||
           (eng::Panel::EffectiveAlpha(go) < 0.01f && !eng::Panel::BlocksInputInHierarchy(go));
}

// Everything is locked first because the step's own button is usually in the list too; the other
// order would lock it again.
void TutorialGenerator::LockForStep() {
    for (const auto& b : InterectebleButtons) Lock(b.Get());
    if (eng::Button* need = CurrentNeedClick(); need && !released_) Unlock(need);
}

eng::Routine TutorialGenerator::Timer(float Timer) {
    co_await eng::Wait(Timer);
    // The tutorial may have closed during the wait.
    if (closed_) co_return;
    suspended_ = false;
    coveredFor_ = 0.0f;
    LockForStep();
    // Only where the tutorial starts: later, a button is off screen only while its menu fades back in.
    while (firstShow_ && StepHidden()) {
        // Has to come before the increment, since CurrentNeedClick reads CountClick. If step 0
        // wants a hidden button A and step 1 a visible B, A is locked, the count becomes 1 and B
        // is unlocked.
        Lock(CurrentNeedClick());
        ++CountClick;
        if (eng::Button* need = CurrentNeedClick(); need && !released_) Unlock(need);
    }
    firstShow_ = false;
    ActiveAnim();
    stepShown_ = true;
    // Under a panel already open (an offer at the hub's start) the step waits at once, so that
    // panel's own buttons answer the first tap.
    if (eng::Button* need = CurrentNeedClick();
        need && !eng::UiEventSystem::WouldTap(eng::CurrentEngine(), need))
        Suspend();
}

// Keeps CountClick and stepShown_, so OnFrame goes on checking and can resume the same step.
void TutorialGenerator::Suspend() {
    suspended_ = true;
    // The override marks buttons locked by a tutorial; one the game disabled without it stays
    // disabled.
    for (const auto& ref : InterectebleButtons)
        if (eng::Button* b = ref.Get(); b && b->refusalOverride) Unlock(b);
    NewSequence.Kill();
    // Otherwise a tap on the covering panel would count as the tap that ends the tutorial.
    StopRoutine(clickId_);
    if (eng::Image* f = ObjectFinger.Get()) f->gameObject()->SetActive(false);
    eng::Log::Debug("Tutorial " + std::to_string(IndexTutorial) + " waits: its button is covered");
}

void TutorialGenerator::OnFrame() {
    if (closed_ || released_ || !stepShown_) return;
    eng::Button* need = CurrentNeedClick();
    // A step without a button is never covered.
    const bool covered = need && !eng::UiEventSystem::WouldTap(eng::CurrentEngine(), need);
    // Resuming is immediate, while suspending needs an unbroken kCoveredSeconds.
    if (suspended_) {
        if (covered) return;
        suspended_ = false;
        coveredFor_ = 0.0f;
        LockForStep();
        ActiveAnim();
        return;
    }
    // One uncovered frame sets the count back to zero: after 1.0 s covered and a clear frame, a
    // full 1.5 s is needed again.
    coveredFor_ = covered ? coveredFor_ + eng::CurrentEngine().DeltaTime() : 0.0f;
    if (coveredFor_ > kCoveredSeconds) Suspend();
}

// A press anywhere ends the tutorial, whether or not it hits the target.
eng::Routine TutorialGenerator::TimerClick() {
    co_await eng::Until([] { return eng::CurrentEngine().GetInput().PointerDown(); });
    CloseAllTutorial();
}

void TutorialGenerator::NextClick(eng::GameObject* Object, float Timer) {
    if (closed_) return;
    // The last step has no next one to go to.
    if (size_t(CountClick) + 1 >= ListStay.size()) {
        eng::Log::Debug("Tutorial " + std::to_string(IndexTutorial) + ": report after the last step ignored");
        return;
    }
    // Appended, not placed by step: with one target at step 0, the reported object lands at index
    // 1, where step 1 looks for it. It must be in the list before the next button is looked up.
    if (Object) TargetObjects.emplace_back(Object);
    if (eng::Button* need = CurrentNeedClick()) Lock(need);
    ++CountClick;
    stepShown_ = false;
    // The new button answers at once; only the finger waits for the delay.
    if (eng::Button* need = CurrentNeedClick(); need && !released_) Unlock(need);
    // A single timer runs at a time, so two quick reports show only the later step.
    StopRoutine(timerId_);
    StopRoutine(clickId_);
    timerId_ = StartRoutine(this->Timer(Timer));
}

// Shows the current step again after the delay, without moving CountClick.
void TutorialGenerator::ClickButton(float timer) {
    if (closed_) return;
    StopRoutine(timerId_);
    timerId_ = StartRoutine(Timer(timer));
}

// UI objects already have a canvas position. World objects go through the main camera to the
// screen and then to the canvas. Without an object or a camera there is no point.
std::optional<glm::vec2> TutorialGenerator::PointOf(const eng::GameObject* go) {
    if (!go || go->IsDestroyRequested()) return std::nullopt;
    if (auto* rt = go->GetComponent<eng::RectTransform>()) return rt->CanvasRect().Center();
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return std::nullopt;
    glm::vec3 world = go->transform.Position();
    // A drop target is aimed at its collider's centre, as a finger would.
    if (auto* c = go->GetComponent<eng::Collider>()) world = go->transform.TransformPoint(c->center);
    const glm::vec3 s = cam->WorldToScreenPoint(world);
    return eng::Canvas::ScreenToCanvas(glm::vec2(s.x, s.y));
}

std::optional<glm::vec2> TutorialGenerator::TargetPoint(size_t k) const {
    return k < TargetObjects.size() ? PointOf(TargetObjects[k].Get()) : std::nullopt;
}

// Without a point the finger stays where it was.
void TutorialGenerator::PlaceFinger(std::optional<glm::vec2> p) {
    eng::Image* f = ObjectFinger.Get();
    if (!f || !p) return;
    if (auto* rt = f->gameObject()->GetComponent<eng::RectTransform>()) rt->SetCanvasPosition(*p);
}

void TutorialGenerator::ActiveAnim() {
    eng::Image* finger = ObjectFinger.Get();
    if (!finger || closed_ || released_) return;
    eng::GameObject* go = finger->gameObject();
    go->SetActive(true);
    NewSequence.Kill();
    StopRoutine(clickId_);
    // Also ends an unfinished nod from RefuseTap. With the scale reset below, the new motion
    // starts at full size and not partway through a pulse.
    eng::tw::KillTweensOf(go);
    go->transform.localScale = glm::vec3(1.0f);
    const size_t c = size_t(std::max(0, CountClick));
    if (c >= ListStay.size()) return;
    eng::Ref<TutorialGenerator> self(this);
    // Slides between two live points, so a moving target keeps its finger.
    auto slide = [self, go](auto from, auto to, float seconds) {
        return eng::tw::Float(go, 0.0f, 1.0f, seconds, [self, from, to](float t) {
            TutorialGenerator* g = self.Get();
            if (!g) return;
            const auto a = from(*g), b = to(*g);
            // Both ends are looked up on each update. From (100, 0) to (300, 0), t = 0.25 puts the
            // finger at (150, 0); if either end is gone it stays put.
            if (a && b) g->PlaceFinger(*a + (*b - *a) * t);
        });
    };
    auto target = [](size_t k) { return [k](const TutorialGenerator& g) { return g.TargetPoint(k); }; };
    auto object = [](eng::GameObject* (*find)()) {
        return [find](const TutorialGenerator&) { return PointOf(find()); };
    };
    NewSequence = eng::tw::Seq(gameObject());
    switch (ListStay[c]) {
        // Slides from this step's target to the previous one: step 2 goes from target 2 to target
        // 1. Step 0 has no previous target, so the finger rests on target 0.
        case StayTutorial::MoveTarget:
            PlaceFinger(TargetPoint(c));
            NewSequence
                .Append(
                    slide(target(c), target(c == 0 ? 0 : c - 1), kSlideSeconds).SetEase(eng::Ease::Linear))
                .SetLoops(-1, eng::LoopType::Restart);
            break;
        // Pulses between full size and about 0.77 of it, and is placed again on each update to
        // follow a moving target.
        case StayTutorial::Click:
            PlaceFinger(TargetPoint(c));
            NewSequence.Append(eng::tw::Scale(go, kPulseScale, kPulseSeconds))
                .SetLoops(-1, eng::LoopType::Yoyo)
                .OnUpdate([self, c] {
                    if (TutorialGenerator* g = self.Get()) g->PlaceFinger(g->TargetPoint(c));
                });
            break;
        // Points at target 0 whatever the step's index, and is placed only once.
        case StayTutorial::DoubleClick:
            PlaceFinger(TargetPoint(0));
            NewSequence.Append(eng::tw::Scale(go, kPulseScale, kPulseSeconds))
                .SetLoops(-1, eng::LoopType::Yoyo);
            break;
        case StayTutorial::Finish: {
            PlaceFinger(TargetPoint(c));
            auto finish = [](const TutorialGenerator& g) { return PointOf(g.FinishPos.Get()); };
            NewSequence.Append(slide(target(c), finish, kSlideSeconds).SetEase(eng::Ease::Linear))
                .SetLoops(-1, eng::LoopType::Restart);
            clickId_ = StartRoutine(TimerClick());
            break;
        }
        // Shows two drags in turn, target c to bonus cell 2 and target c + 1 to bonus cell 1, so
        // the step needs two targets. The zero-second slides have the same point at both ends and
        // set the finger at the start of each drag.
        case StayTutorial::Salt: {
            auto cell2 = object([] { return BonusCellObject(2); });
            auto cell1 = object([] { return BonusCellObject(1); });
            NewSequence.Append(slide(target(c), target(c), 0.0f))
                .Append(slide(target(c), cell2, kSaltSlideSeconds))
                .Append(slide(target(c + 1), target(c + 1), 0.0f))
                .Append(slide(target(c + 1), cell1, kSaltSlideSeconds))
                .SetLoops(-1, eng::LoopType::Restart);
            clickId_ = StartRoutine(TimerClick());
            break;
        }
        // No tap routine here: unlike Finish and Salt, a press elsewhere does not end the
        // tutorial.
        case StayTutorial::Grill:
            PlaceFinger(TargetPoint(c));
            NewSequence.Append(slide(target(c), target(c), 0.0f))
                .Append(slide(target(c), object(GrillCellObject), kSlideSeconds))
                .SetLoops(-1, eng::LoopType::Restart);
            break;
    }
}

// Called from the controller's ActiveAllButton once the buttons are given back. The tutorial is
// not closed by this: it stays the current guide until CloseAllTutorial runs.
void TutorialGenerator::Release() {
    released_ = true;
    NewSequence.Kill();
    StopRoutine(clickId_);
    if (eng::Image* f = ObjectFinger.Get()) f->gameObject()->SetActive(false);
}

// Only the finger goes; the step and its locks remain until LastGrillClick or a report brings the
// finger back.
void TutorialGenerator::TimerGrill() {
    NewSequence.Kill();
    if (eng::Image* f = ObjectFinger.Get()) f->gameObject()->SetActive(false);
}

// Pulses on the current step's target in place of that step's usual motion, leaving CountClick as
// it is.
void TutorialGenerator::LastGrillClick() {
    eng::Image* finger = ObjectFinger.Get();
    if (!finger || closed_ || released_) return;
    eng::GameObject* go = finger->gameObject();
    go->SetActive(true);
    NewSequence.Kill();
    go->transform.localScale = glm::vec3(1.0f);
    const size_t c = size_t(std::max(0, CountClick));
    PlaceFinger(TargetPoint(c));
    eng::Ref<TutorialGenerator> self(this);
    NewSequence = eng::tw::Seq(gameObject());
    NewSequence.Append(eng::tw::Scale(go, kPulseScale, kPulseSeconds))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .OnUpdate([self, c] {
            if (TutorialGenerator* g = self.Get()) g->PlaceFinger(g->TargetPoint(c));
        });
}

void TutorialGenerator::ActiveDopObject(bool Active) {
    if (eng::GameObject* d = DopObject.Get()) d->SetActive(Active && !closed_);
}

void TutorialGenerator::CloseAllTutorial() {
    if (closed_) return;
    // Set first, so that a call coming back in during the steps below returns at once.
    closed_ = true;
    if (eng::Image* f = ObjectFinger.Get()) f->gameObject()->SetActive(false);
    NewSequence.Kill();
    StopAllRoutines();
    // Needs the Guide hook still set, because ActiveAllButton finds the tutorial to release
    // through it; Remove therefore comes last. When another tutorial takes over, this also makes
    // the buttons interactable again before its Begin picks out the usable ones.
    if (TutorialController* controller = TutorialController::Instance()) controller->ActiveAllButton();
    if (eng::GameObject* d = DopObject.Get()) d->SetActive(false);
    eng::Log::Debug("Tutorial " + std::to_string(IndexTutorial) + " closed");
    Remove();
}

void TutorialGenerator::Remove() {
    // Calls later in this frame find no tutorial, and another may start at
    // once, though the object itself goes at the frame's end.
    TutorialHooks::Guide.Clear(this);
    // Leaves the instance alone if another tutorial has already claimed it.
    if (m_Instance.Get() == this) m_Instance.Reset();
    gameObject()->SetActive(false);
    eng::Destroy(gameObject());
}
