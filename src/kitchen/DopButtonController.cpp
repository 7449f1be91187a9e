/*
 * Turns the stored dispenser index into open and locked dispensers and recipe cards, and shows or
 * hides the recipes panel. OnSetup reads the index into OpenIndexButton, and ActiveDopButton lays
 * out everything from it. A day's orders can open further dispensers through OpenForLevel, which
 * leaves the stored progress alone. Opening and closing the panel also moves the tutorial along
 * when there is one.
 */
#include "kitchen/DopButtonController.h"

#include <algorithm>

#include "core/GameSfx.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/LevelController.h"
#include "kitchen/UiController.h"

void DopButtonController::OnSetup() {
    // The recipes button stays hidden while the highest level reached is 1 or less.
    if (Keys::CurrentLevelMax.Get() <= 1 && RecepesButton) RecepesButton->gameObject()->SetActive(false);
    eng::Ref<DopButtonController> self(this);
    if (RecepesButton)
        RecepesButton->AddListener([self] {
            if (self) self->ActiveRecipesContainer();
        });
    if (ExitButton)
        ExitButton->AddListener([self] {
            if (self) self->CloseRecipesContainer();
        });
    // A hand-edited negative value still leaves the first dispenser open.
    OpenIndexButton = std::max(0, Keys::DopButton.Get());
    ActiveDopButton();
}

void DopButtonController::ActiveDopButton() {
    // The index is zero-based, so 2 gives three open cards and then five locked ones.
    int n = OpenIndexButton + 1;
    for (int i = 0; i < kRecipeCards; ++i) {
        const eng::Template* card = nullptr;
        if (n > 0) {
            if (i < int(PrefabsRecipes.size())) card = &PrefabsRecipes[size_t(i)];
            --n;
        } else {
            card = &PrefabsCloseRecipes;
        }
        // A missing open card falls back to the locked look so the grid stays whole.
        if (!card || !*card) card = &PrefabsCloseRecipes;
        if (*card) card->Spawn(GridRecipes.Get());
    }
    // The screen gets the picture of the first dispenser still locked by progress; with index 2
    // that is number 3, and past the last one nothing is sent.
    if (OpenIndexButton + 1 < GetCountDopButton())
        if (auto& next = DopButton[size_t(OpenIndexButton + 1)])
            KitchenHooks::Screen.Get().OpenDopSprite(next->GetOpenSprite());
    // All are closed first, then the unlocked range is opened, so the result does not depend on
    // their earlier state.
    for (auto& b : DopButton)
        if (b) b->CloseButton();
    for (int i = 0; i <= OpenIndexButton && i < GetCountDopButton(); ++i)
        if (auto& b = DopButton[size_t(i)]) b->OpenButton();
    // The level may have been laid out first.
    if (LevelController* lc = LevelController::Instance()) OpenForLevel(lc->GetNeededKinds());
}

// Starts past the unlocked range and changes neither OpenIndexButton nor the stored key, so these
// dispensers are locked again at the next set-up. Runs from ActiveDopButton too, because that
// closes everything first.
void DopButtonController::OpenForLevel(const std::vector<TypeSell>& kinds) {
    for (int i = OpenIndexButton + 1; i < GetCountDopButton(); ++i) {
        SpawnCellButton* b = DopButton[size_t(i)].Get();
        if (!b || std::find(kinds.begin(), kinds.end(), b->Types) == kinds.end()) continue;
        b->OpenButton();
        eng::Log::Debug("Dispenser " + std::to_string(i) + " opened for this day's orders");
    }
}

void DopButtonController::NextOpenDopButton() {
    // Only the store changes: the new dispenser opens when OnSetup next reads it, and repeated
    // calls in one scene write the same number.
    Keys::DopButton.Set(OpenIndexButton + 1);
}

void DopButtonController::ActiveRecipesContainer() {
    if (TutorialHooks::Guide.IsSet()) {
        ITutorialGuide& guide = TutorialHooks::Guide.Get();
        // The guide's next target is the exit button, the way out of the panel about to open.
        guide.NextClick(ExitButton ? ExitButton->gameObject() : nullptr, 0.0f);
        guide.ActiveDopObject(true);
    }
    if (!RecipesCointainer) return;
    if (auto* anim = RecipesCointainer->gameObject()->GetComponent<eng::PanelAnimator>()) anim->PlayIntro();
    // Set apart from the animation, so a panel without an animator still takes input while open
    // and releases it on closing.
    RecipesCointainer->blocksInput = true;
    GameSfx::Play(GameSfx::Whoosh);
}

void DopButtonController::CloseRecipesContainer() {
    if (!RecipesCointainer) return;
    if (auto* anim = RecipesCointainer->gameObject()->GetComponent<eng::PanelAnimator>()) anim->PlayOutro();
    RecipesCointainer->blocksInput = false;
    GameSfx::Play(GameSfx::Tap);
    if (TutorialHooks::Guide.IsSet()) {
        ITutorialGuide& guide = TutorialHooks::Guide.Get();
        guide.CloseAllTutorial();
        TutorialHooks::Flow.Get().ActiveAllButton();
        guide.ActiveDopObject(false);
    }
}
