#include "kitchen/DopButtonController.h"

#include <algorithm>

#include "core/GameSfx.h"
#include "core/StoredKeys.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/storage/SettingsStore.h"
#include "kitchen/UiController.h"

// The tutorial hooks compile in once the tutorial classes exist; until then
// there is never an active tutorial to call.
#if __has_include("tutorial/TutorialGenerator.h") && __has_include("tutorial/TutorialController.h")
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialGenerator.h"
#define PB_HAVE_TUTORIAL 1
#endif

void DopButtonController::OnSetup() {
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
    if (OpenIndexButton + 1 < GetCountDopButton())
        if (UiController* ui = UiController::Instance())
            if (auto& next = DopButton[size_t(OpenIndexButton + 1)]) ui->OpenDopSprite(next->GetOpenSprite());
    for (auto& b : DopButton)
        if (b) b->CloseButton();
    for (int i = 0; i <= OpenIndexButton && i < GetCountDopButton(); ++i)
        if (auto& b = DopButton[size_t(i)]) b->OpenButton();
}

void DopButtonController::NextOpenDopButton() {
    Keys::DopButton.Set(OpenIndexButton + 1);
}

void DopButtonController::ActiveRecipesContainer() {
#ifdef PB_HAVE_TUTORIAL
    if (TutorialGenerator* tg = TutorialGenerator::Instance()) {
        tg->NextClick(ExitButton ? ExitButton->gameObject() : nullptr, 0.0f);
        tg->ActiveDopObject(true);
    }
#endif
    if (!RecipesCointainer) return;
    if (auto* anim = RecipesCointainer->gameObject()->GetComponent<eng::PanelAnimator>()) anim->PlayIntro();
    RecipesCointainer->blocksInput = true;
    GameSfx::Play(GameSfx::Whoosh);
}

void DopButtonController::CloseRecipesContainer() {
    if (!RecipesCointainer) return;
    if (auto* anim = RecipesCointainer->gameObject()->GetComponent<eng::PanelAnimator>()) anim->PlayOutro();
    RecipesCointainer->blocksInput = false;
    GameSfx::Play(GameSfx::Tap);
#ifdef PB_HAVE_TUTORIAL
    if (TutorialGenerator* tg = TutorialGenerator::Instance()) {
        tg->CloseAllTutorial();
        if (TutorialController* tc = TutorialController::Instance()) tc->ActiveAllButton();
        tg->ActiveDopObject(false);
    }
#endif
}
