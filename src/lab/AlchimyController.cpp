/*
 * Runs the lab's cycle for one dish after another: count the ingredients, hand over to the
 * mini-game, count down the brewing, open the pot with a swipe and bring in the next pot.
 * RefreshLab is the hub of it: it reads the stored dish index and brewing flag and shows the
 * finished, brewing or collecting stage. OpenDish advances the index, resets the stored state and
 * comes back to RefreshLab. The countdown is stored with a time stamp, so time spent away can be
 * taken off later. SwipeActive and then opening_ keep a second opening from starting before the
 * first is done.
 */
#include "lab/AlchimyController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DataController.h"
#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "economy/MoneyController.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/Image.h"
#include "engine/input/UiEventSystem.h"
#include "engine/storage/DateTime.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"
#include "lab/CellAlchimy.h"
#include "lab/MiniGameController.h"

namespace {

// Looks at direct children only and returns the first text found; null when the button or such a
// child is missing.
eng::Text* LabelOf(eng::Button* b) {
    if (!b) return nullptr;
    for (eng::GameObject* ch : b->gameObject()->Children())
        if (auto* t = ch->GetComponent<eng::Text>()) return t;
    return nullptr;
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.Get()) g->SetActive(on);
}

void PlayEffectsIn(eng::GameObject* go) {
    for (auto* fx : go->GetComponentsInChildren<eng::ParticleEffect>(true)) fx->Play();
}

}  // namespace

// Fractions are cut off and negative time reads as zero. 3725.9 gives 01:02:05, and hours wrap at
// a day, so 90000 gives 01:00:00 and not 25:00:00.
std::string AlchimyController::TimeText(float seconds) {
    const long s = seconds > 0.0f ? long(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return buf;
}

// The result points into AllLevelAlchimy, so it holds only while that list is not refilled or
// resized. Callers must expect null, which is the answer once every dish is done.
const ScriptebleObjectAlchimyLevel* AlchimyController::CurrentLevel() const {
    if (CurrentLevelAchimy < 0 || Finished()) return nullptr;
    return &AllLevelAlchimy[size_t(CurrentLevelAchimy)];
}

eng::GameObject* AlchimyController::GetTutorialButton() const {
    eng::Button* b = StartMiniGameButton.Get();
    return b ? b->gameObject() : nullptr;
}

void AlchimyController::OnEnable() {
    // A duplicate that is not the singleton must not register itself as the lab or bind the shared
    // buttons.
    if (Instance() != this) return;
    HubHooks::Lab.Set(this);
    AnimSwipeFinger = gameObject()->GetComponent<eng::Animator>();
    // The object can be enabled many times, and binding again would make one tap run each action
    // twice.
    if (bound_) return;
    bound_ = true;
    if (eng::Button* b = OpenNowButton.Get()) b->AddListener([this] { ActiveSwipe(); });
    if (eng::Button* b = OpenDiamondButton.Get()) b->AddListener([this] { OpenDishForDiamond(); });
    if (eng::Button* b = FinishNextButton.Get()) b->AddListener([this] { OpenDish(); });
    if (eng::Button* b = StartMiniGameButton.Get()) b->AddListener([this] { StartMiniGame(); });
}

void AlchimyController::OnSetup() {
    RefreshLab();
}

void AlchimyController::OnDestroy() {
    HubHooks::Lab.Clear(this);
}

void AlchimyController::RefreshLab() {
    eng::GameObject* set = SceneObject.Get();
    // A refresh while the dish brews (a mastery claim) keeps the running
    // countdown and the rest pose recorded before the brewing pose was taken.
    if (set && !brewShown_) {
        StartRotateSceneObject = set->transform.LocalEulerAngles();
        StartPosSceneObject = set->transform.localPosition;
    }
    if (AllLevelAlchimy.empty())
        if (DataController* dc = DataController::Instance()) AllLevelAlchimy = dc->GetAlchimyLevels();
    // OpenDish replaces the pot, so the lid (child 0) and the opening effect (child 1) are fetched
    // again on each refresh. The order of the children in the pot prefab matters here.
    if (eng::GameObject* pot = CurrentDishObject.Get()) {
        Cap = pot->Child(0);
        LastEffect = pot->Child(1);
    }
    ActiveDish = Keys::ActiveDish.Get();
    CurrentLevelAchimy = Keys::AlchimyOpen.Get();

    // With 3 dishes the indexes 0 to 2 are open and 3 means finished. The cast to int keeps an
    // empty list at -1, where the unsigned size minus one would wrap to a huge number, so an empty
    // list also counts as finished.
    if (CurrentLevelAchimy > int(AllLevelAlchimy.size()) - 1) {
        // Every dish has been opened.
        if (eng::Button* b = StartMiniGameButton.Get()) b->gameObject()->SetActive(false);
        if (eng::Panel* p = StartContainer.Get()) {
            p->alpha = 0.0f;
            p->blocksInput = false;
        }
        // The view of the last dish taken fades rather than staying up for good.
        if (eng::Panel* open = CurrentOpenContainer.Get(); open && open != StartContainer.Get()) {
            open->blocksInput = false;
            eng::tw::Fade(open, 0.0f, 0.3f);
        }
        CurrentOpenContainer.Reset();
        StopPulse();
        Show(Bubble, false);
        Show(Bliks, false);
        Show(FinishedLabel, true);
        brewShown_ = false;
        SetSeconds(kBrewSeconds);
        return;
    }
    Show(FinishedLabel, false);
    if (ActiveDish != 0) {
        // A second refresh during brewing must stop here, because TimerAlchimy would put the
        // countdown back to the last stored seconds.
        if (brewShown_) return;
        brewShown_ = true;
        // Naming the start panel as the open one makes ActiveContainer fade it out while the timer
        // panel fades in.
        CurrentOpenContainer = StartContainer;
        ActiveContainer(TimerContainer.Get());
        TimerAlchimy();
        if (set) {
            // Only height and depth change for the brewing pose; x stays where the scene object
            // already is.
            const glm::vec3 p = set->transform.localPosition;
            eng::tw::LocalMove(set, glm::vec3(p.x, BrewY, BrewZ), 1.0f);
            eng::tw::LocalRotate(set, BrewRotation, 1.0f);
        }
        return;
    }
    brewShown_ = false;
    // SetIngredient adds to this count, so every collecting stage has to start from 0 or the
    // create button would unlock at the wrong time.
    CurrentOpenIngredient = 0;
    // StartMiniGame makes this grid transparent, and this brings it back for the next dish.
    if (eng::GameObject* grid = GridStart.Get())
        if (auto* p = grid->GetComponent<eng::Panel>()) p->alpha = 1.0f;
    SpawnCellAlchimy();
    ActiveContainer(StartContainer.Get());
    if (eng::Button* b = StartMiniGameButton.Get()) b->gameObject()->SetActive(true);
    SetSeconds(kBrewSeconds);
    // TimerAlchimy starts from this key, so the full time is stored here, before the next brewing
    // begins.
    Keys::CurrentSecondsAlchimy.Set(kBrewSeconds);
}

// Rebuilds the ingredient row from the current level, one cell per line. The old cells go first,
// even when no level is left to show.
void AlchimyController::SpawnCellAlchimy() {
    for (auto& go : StartCellItem)
        if (go) eng::Destroy(go.Get());
    StartCellItem.clear();
    const ScriptebleObjectAlchimyLevel* level = CurrentLevel();
    if (!level || !CellAlchimy) return;
    for (const LevelAlchimy& line : level->GetLevel()) {
        eng::GameObject* go = CellAlchimy.Spawn(GridStart.Get());
        StartCellItem.push_back(go);
        // The leading colons pick the class; inside this controller the plain name means the
        // prefab member.
        if (auto* cell = go->GetComponent<::CellAlchimy>()) cell->SetInfo(line);
    }
}

// Adds to the count of ready ingredients and redraws the create button for the result. With 3
// lines the button stays locked at 2 and opens at 3. The test is for equality, so the same call
// can also lock the button again.
void AlchimyController::SetIngredient(int _count) {
    CurrentOpenIngredient += _count;
    const ScriptebleObjectAlchimyLevel* level = CurrentLevel();
    const int lines = level ? int(level->GetLevel().size()) : 0;
    eng::Button* button = StartMiniGameButton.Get();
    eng::Text* label = LabelOf(button);
    if (CurrentOpenIngredient != lines) {
        Show(Bliks, false);
        Show(Bubble, false);
        if (button) button->interactable = false;
        if (label) {
            label->text = kLockedText;
            label->fontSize = kLockedFont;
        }
        StopPulse();
        return;
    }
    if (button) button->interactable = true;
    Show(Bubble, true);
    if (label) {
        label->text = kCreateText;
        label->fontSize = kCreateFont;
    }
    if (Keys::TutorialStartMenuIndex.Get() == 1) TutorialHooks::Flow.Get().ActiveTutorialInStartMenu(1);
    Show(Bliks, true);
    StartPulse();
}

void AlchimyController::StartPulse() {
    // Stopping first drops any running pulse and resets the scale, so the new one swings between 1
    // and 0.9 instead of starting from a half-shrunk size.
    StopPulse();
    eng::Button* button = StartMiniGameButton.Get();
    if (!button) return;
    SequenceButtonAnim = eng::tw::Seq(button->gameObject());
    SequenceButtonAnim
        .Append(eng::tw::Scale(button->gameObject(), glm::vec3(0.9f), 0.5f).SetEase(eng::Ease::Linear))
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void AlchimyController::StopPulse() {
    SequenceButtonAnim.Kill();
    // Killing the sequence leaves the button at whatever size it had reached, so the scale is put
    // back by hand.
    if (eng::Button* b = StartMiniGameButton.Get()) b->transform().localScale = glm::vec3(1.0f);
}

void AlchimyController::ActiveContainer(eng::Panel* _openContainer) {
    eng::Panel* current = CurrentOpenContainer.Get();
    if (current && current != _openContainer) {
        current->blocksInput = false;
        eng::tw::Fade(current, 0.0f, 0.3f);
    }
    if (!_openContainer) return;
    eng::Ref<eng::Panel> open = _openContainer;
    eng::tw::Fade(_openContainer, 1.0f, 0.3f).OnComplete([this, open] {
        if (eng::Panel* p = open.Get()) {
            p->blocksInput = true;
            // The member names the previous panel until the fade ends, so code that reads it
            // earlier still sees the old one.
            CurrentOpenContainer = open;
        }
    });
}

void AlchimyController::ActiveEffectButton() {
    eng::ParticleEffect* fx = EffectButton.Get();
    if (!fx) return;
    const ScriptebleObjectAlchimyLevel* level = CurrentLevel();
    // The same rule that unlocks the create button, plus the condition that no dish is brewing.
    const bool ready = level && ActiveDish == 0 && CurrentOpenIngredient == int(level->GetLevel().size());
    fx->gameObject()->SetActive(ready);
    if (ready)
        fx->Play();
    else
        fx->Stop();
}

void AlchimyController::CloseAnim() {
    if (eng::ParticleEffect* fx = EffectButton.Get()) {
        fx->Stop();
        fx->gameObject()->SetActive(false);
    }
}

void AlchimyController::OnFrame() {
    if (ActiveDish == 1) {
        // The clamp holds the countdown at zero, where the label reads 00:00:00.
        SetSeconds(std::max(0.0, seconds_ - double(eng::Time::DeltaTime())));
        // The text changes once a second; no new string every frame.
        const long whole = long(CurrentSeconds);
        if (whole != shownSecond_)
            if (eng::Text* t = TimerText.Get()) {
                t->text = TimeText(CurrentSeconds);
                shownSecond_ = whole;
            }
    }
    if (SwipeActive) {
        // Only while the overlay can be touched: not after leaving the lab with it up.
        if (eng::Panel* v = Vinirka.Get(); v && eng::Panel::BlocksInputInHierarchy(v->gameObject()))
            SwipeStep();
        return;
    }
    // A tap on the create button while it is locked answers with a shake.
    eng::Engine& e = eng::CurrentEngine();
    eng::Button* create = StartMiniGameButton.Get();
    // The interface reports the innermost object under the pointer, which may be the button's
    // label, so the loop climbs the parents until it meets the button itself.
    if (create && !create->interactable && e.GetInput().PointerDown() && e.Ui())
        if (eng::GameObject* hovered = e.Ui()->HoveredObject())
            for (eng::GameObject* g = hovered; g; g = g->Parent())
                if (g == create->gameObject()) {
                    Refuse(create, "Raise every ingredient in the Mastery menu");
                    break;
                }
}

// Opens the pot once the finger has moved far enough from where it went down, without waiting for
// release. Distances are in canvas units, so SwipeDistance is not a pixel count.
void AlchimyController::SwipeStep() {
    eng::Input& in = eng::CurrentEngine().GetInput();
    const glm::vec2 p = eng::Canvas::ScreenToCanvas(in.PointerPosition(), eng::CurrentEngine().ScreenSize());
    if (in.PointerDown()) {
        StartPosFinger = p;
        swipeDown_ = true;
        return;
    }
    // swipeDown_ demands a press made while the overlay was listening; a finger already down from
    // an earlier tap does not count.
    if (!in.PointerHeld() || !swipeDown_) return;
    // Up or down; sideways travel never counts.
    if (std::fabs(p.y - StartPosFinger.y) <= SwipeDistance) return;
    if (eng::Animator* a = AnimSwipeFinger.Get()) a->SetBool("ActiveSwipe", false);
    // This flag goes off just before AminationCap turns opening_ on, so between them they keep the
    // open buttons refused until OpenDish runs.
    SwipeActive = false;
    swipeDown_ = false;
    AminationCap();
    SpawnDishFinish();
}

void AlchimyController::Refuse(eng::Button* b, const char* hint) {
    if (b) RefusalFeedback::Show(b->gameObject(), hint);
}

// Restores the countdown and takes off the time spent away. With 5000 s stored and 1 h 10 min
// away, 3600 + 600 = 4200 s go and 800 remain, never less than 0. A missing or unreadable stamp
// counts as no time away.
void AlchimyController::TimerAlchimy() {
    double elapsed = 0.0;
    if (auto stored = Keys::LastSession.Get())
        if (auto last = eng::DateTime::Parse(*stored)) {
            const eng::TimeSpan d = eng::DateTime::Now() - *last;
            elapsed = double(d.Days()) * 86400.0 + d.Hours() * 3600.0 + d.Minutes() * 60.0 + d.Seconds();
            // A clock set back is no time away.
            if (elapsed < 0.0) elapsed = 0.0;
        }
    const float stored = Keys::CurrentSecondsAlchimy.Get();
    SetSeconds(stored);
    // Time away counts only when the stored value is below kOfflineFrom; from there up the stored
    // seconds are used unchanged.
    if (stored < kOfflineFrom) SetSeconds(std::max(0.0, double(stored) - elapsed));
    if (eng::Text* t = TimerText.Get()) t->text = TimeText(CurrentSeconds);
    // Marks this second as already drawn, so OnFrame does not write the same text again.
    shownSecond_ = long(CurrentSeconds);
}

// Keeps both copies in step. The countdown runs on the double because a float near 80000 moves in
// steps of about 0.0078, and a frame of 0.0167 s would be taken off as 0.0156.
void AlchimyController::SetSeconds(double s) {
    seconds_ = s;
    CurrentSeconds = float(s);
}

// Seconds and stamp must be written together: TimerAlchimy subtracts the time since the stamp, so
// new seconds with an old stamp would take the same time off twice. The pulse is stopped here too,
// and OnPause starts it again.
void AlchimyController::SaveTimer() {
    Keys::CurrentSecondsAlchimy.Set(CurrentSeconds);
    Keys::LastSession.Set(eng::DateTime::Now().ToString());
    StopPulse();
}

void AlchimyController::OnDisable() {
    SaveTimer();
}

void AlchimyController::OnPause(bool paused) {
    SaveTimer();
    // Back from a pause the create button pulses again.
    if (!paused && ActiveDish == 0)
        if (const ScriptebleObjectAlchimyLevel* level = CurrentLevel();
            level && CurrentOpenIngredient == int(level->GetLevel().size()))
            StartPulse();
}

void AlchimyController::OnQuit() {
    SaveTimer();
}

void AlchimyController::ActiveSwipe() {
    if (SwipeActive || opening_) return;
    if (eng::Panel* open = CurrentOpenContainer.Get()) {
        open->blocksInput = false;
        eng::tw::Fade(open, 0.0f, 0.3f);
    }
    SwipeActive = true;
    // Forgets any earlier press, so the swipe has to begin with a new touch.
    swipeDown_ = false;
    GameSfx::Play(GameSfx::Tap);
    if (eng::Animator* a = AnimSwipeFinger.Get()) a->SetBool("ActiveSwipe", true);
    if (eng::Panel* v = Vinirka.Get()) {
        // The overlay object was switched off after the last opening, so it must be active again
        // before it can fade in.
        v->gameObject()->SetActive(true);
        eng::tw::Fade(v, 1.0f, 0.3f);
        v->blocksInput = true;
    }
}

// Opens the brewing dish for diamonds. With a cost of 10, a balance of 10 passes because 10 is
// greater than 9. LabOpenPaid remembers the payment until OpenDish clears it.
void AlchimyController::OpenDishForDiamond() {
    if (SwipeActive || opening_) return;
    // Paid already, before a quit or a trip out of the lab: the swipe is owed, not charged again.
    if (Keys::LabOpenPaid.Get() == 1) {
        ActiveSwipe();
        return;
    }
    if (Keys::Diamon.Get() > DiamondCost - 1) {
        Keys::LabOpenPaid.Set(1);
        ActiveSwipe();
        // The charge goes through the wallet when there is one and otherwise straight to the
        // stored balance, so the price is taken either way.
        if (MoneyController* wallet = MoneyController::Instance())
            wallet->SetDiamond(-DiamondCost);
        else
            Keys::Diamon.Add(-DiamondCost);
        return;
    }
    Refuse(OpenDiamondButton.Get(), "Not enough diamonds");
}

void AlchimyController::AminationCap() {
    // Stays set until OpenDish, which refuses to run without it, so the next button works only
    // after a real opening.
    opening_ = true;
    if (eng::GameObject* cap = Cap.Get()) eng::tw::LocalMoveY(cap, 5.0f, 2.0f);
    ActiveContainer(FinishContainer.Get());
    if (eng::GameObject* fx = LastEffect.Get()) {
        fx->SetActive(true);
        PlayEffectsIn(fx);
    }
    GameSfx::Play(GameSfx::Win);
}

// Takes the swipe overlay away and shows the dish growing out of the pot. The overlay goes first,
// so it is gone even when there is no data or model to show. Name and model use the index before
// OpenDish raises it.
void AlchimyController::SpawnDishFinish() {
    if (eng::Panel* v = Vinirka.Get()) {
        v->blocksInput = false;
        v->alpha = 0.0f;
        v->gameObject()->SetActive(false);
    }
    DataController* dc = DataController::Instance();
    if (!dc || !dc->GetData()) return;
    if (eng::Text* t = DishNameText.Get())
        t->text = dc->GetData()->GetCellName(TypeSell::Bonus, CurrentLevelAchimy);
    if (eng::GameObject* centre = CenterSpawnDish.Get()) {
        eng::Template model = dc->GetData()->GetCellModel(TypeSell::Bonus, CurrentLevelAchimy);
        if (!model) return;
        eng::GameObject* dish = model.Spawn(centre);
        dish->transform.localScale = glm::vec3(0.2f);
        eng::tw::Scale(dish, glm::vec3(1.0f), 0.6f).SetEase(eng::Ease::OutBack);
        eng::tw::LocalMoveY(dish, 0.6f, 2.0f).SetEase(eng::Ease::OutQuad);
    }
}

// Takes the finished dish, moves on to the next index and changes the pot. Clearing opening_ at
// the start means a second tap on the button cannot skip a dish.
void AlchimyController::OpenDish() {
    if (!opening_) return;
    opening_ = false;
    GameSfx::Play(GameSfx::Coin);
    if (eng::Panel* v = Vinirka.Get()) v->gameObject()->SetActive(false);
    if (eng::Panel* f = FinishContainer.Get()) f->blocksInput = false;
    ++CurrentLevelAchimy;
    Keys::AlchimyOpen.Set(CurrentLevelAchimy);
    // Both keys change together: a quit during the slide must not come back
    // brewing the next dish without its mini-game.
    Keys::ActiveDish.Set(0);
    Keys::LabOpenPaid.Set(0);
    Keys::CurrentSecondsAlchimy.Set(kBrewSeconds);
    SetSeconds(kBrewSeconds);
    ActiveDish = 0;
    // The taken dish leaves with its pot.
    if (eng::GameObject* centre = CenterSpawnDish.Get())
        for (eng::GameObject* dish : centre->Children()) {
            eng::tw::Scale(dish, glm::vec3(0.0f), 0.3f);
            // The dish is destroyed just after its 0.3 s shrink. Waiting also leaves the list of
            // children unchanged while this loop walks it, and the reference covers a dish that is
            // already gone by then.
            eng::tw::Delay(dish, 0.35f, [d = eng::Ref<eng::GameObject>(dish)] {
                if (d) eng::Destroy(d.Get());
            });
        }
    if (eng::GameObject* old = CurrentDishObject.Get()) {
        eng::Ref<eng::GameObject> ref = old;
        eng::tw::LocalMoveX(old, 3.0f, 0.5f).OnComplete([ref] {
            if (ref) eng::Destroy(ref.Get());
        });
    }
    eng::GameObject* set = SceneObject.Get();
    // With no prefab or scene object there is nothing to slide in, so the next stage is shown at
    // once.
    if (!DishPrefabs || !set) {
        brewShown_ = false;
        RefreshLab();
        return;
    }
    eng::GameObject* pot = DishPrefabs.Spawn(set);
    // The new pot starts at -3 and moves to 0 while the old one moves to 3, both in half a second,
    // so they pass along like items on a belt.
    pot->transform.localPosition.x = -3.0f;
    // Must be set before the refresh below, which takes the lid and the effect from this pot.
    CurrentDishObject = pot;
    eng::Ref<eng::GameObject> setRef = set;
    eng::tw::LocalMoveX(pot, 0.0f, 0.5f).OnComplete([this, setRef] {
        if (eng::GameObject* s = setRef.Get()) {
            eng::tw::LocalMove(s, StartPosSceneObject, 0.3f);
            eng::tw::LocalRotate(s, StartRotateSceneObject, 1.0f);
        }
        Keys::ActiveDish.Set(0);
        brewShown_ = false;
        RefreshLab();
    });
}

// Clears the collecting view and passes the current level to the mini-game. It does nothing while
// a dish brews or when no dish is left. ActiveDish is not changed here, so a refresh that still
// finds it 0 shows the ingredients and the button again.
void AlchimyController::StartMiniGame() {
    const ScriptebleObjectAlchimyLevel* level = CurrentLevel();
    if (!level || ActiveDish != 0) return;
    CloseAnim();
    StopPulse();
    if (TutorialHooks::Guide.IsSet()) TutorialHooks::Guide.Get().CloseAllTutorial();
    GameSfx::Play(GameSfx::Whoosh);
    if (eng::GameObject* grid = GridStart.Get())
        if (auto* p = grid->GetComponent<eng::Panel>()) p->alpha = 0.0f;
    if (eng::Button* b = StartMiniGameButton.Get()) b->gameObject()->SetActive(false);
    Show(Bubble, false);
    Show(Bliks, false);
    if (MiniGameController* mg = MiniGameController::Instance()) mg->ActiveMiniGame(*level);
}
