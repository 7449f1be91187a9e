#include "tutorial/TutorialController.h"

#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/input/UiEventSystem.h"
#include "engine/util/Log.h"

void TutorialController::OnInstance() {
    TutorialHooks::Flow.Set(this);
}

void TutorialController::OnDestroy() {
    TutorialHooks::Flow.Clear(this);
}

void TutorialController::OnSetup() {
    CurrentTutorialActiveGame = Keys::TutorialGameIndex.Get();
    CurrentTutorialActiveStartGame = Keys::TutorialStartMenuIndex.Get();
}

bool TutorialController::Start(int index, bool hub) {
    if (index < 0 || size_t(index) >= Tutorial.size() || !Tutorial[size_t(index)]) return false;
    // One tutorial at a time: a new moment takes over from one still on screen.
    if (TutorialHooks::Guide.IsSet()) TutorialHooks::Guide.Get().CloseAllTutorial();
    InterectebleButtons.clear();
    for (eng::Button* b : eng::UiEventSystem::AllButtons(eng::CurrentEngine()))
        InterectebleButtons.emplace_back(b);
    // Recorded before it is shown: a tutorial that steps back at once restores this.
    startedIndex_ = index;
    startedInHub_ = hub;
    const IntKey& key = hub ? Keys::TutorialStartMenuIndex : Keys::TutorialGameIndex;
    previousStored_ = key.Get();
    key.Set(index + 1);
    TutorialGenerator* t = Tutorial[size_t(index)].Get();
    t->gameObject()->SetActive(true);
    // Shown again after stepping back: its set-up step has run already.
    if (t->SetupDone()) t->Begin();
    return true;
}

void TutorialController::ActiveTutorial(int _index) {
    if (Start(_index, false)) eng::Log::Debug("Active Tutorial " + std::to_string(_index));
}

void TutorialController::ActiveTutorialInStartMenu(int _index) {
    Start(_index, true);
}

void TutorialController::Withdraw(TutorialGenerator* tutorial) {
    if (!tutorial || startedIndex_ < 0 || size_t(startedIndex_) >= Tutorial.size() ||
        Tutorial[size_t(startedIndex_)].Get() != tutorial)
        return;
    if (startedInHub_)
        Keys::TutorialStartMenuIndex.Set(previousStored_);
    else
        Keys::TutorialGameIndex.Set(previousStored_);
    InterectebleButtons.clear();
    startedIndex_ = -1;
}

void TutorialController::ActiveAllButton() {
    for (const auto& ref : InterectebleButtons)
        if (eng::Button* b = ref.Get()) {
            b->interactable = true;
            b->refusalOverride = nullptr;
        }
    // Given back once: a later call (the win) must not wake buttons the game has locked since.
    InterectebleButtons.clear();
    if (TutorialHooks::Guide.IsSet())
        if (auto* running = dynamic_cast<TutorialGenerator*>(&TutorialHooks::Guide.Get())) running->Release();
}

bool TutorialController::Locking() const {
    if (!TutorialHooks::Guide.IsSet() || InterectebleButtons.empty()) return false;
    auto* running = dynamic_cast<TutorialGenerator*>(&TutorialHooks::Guide.Get());
    return running && running->Holding();
}

void TutorialController::Refuse() {
    if (!TutorialHooks::Guide.IsSet()) return;
    if (auto* running = dynamic_cast<TutorialGenerator*>(&TutorialHooks::Guide.Get()))
        running->RefuseTap(nullptr);
}
