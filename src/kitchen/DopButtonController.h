#pragma once
#include <vector>

#include "core/Singleton.h"
#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "kitchen/SpawnCellButton.h"

// Opens and locks the dispensers from the stored "DopButton" and runs the
// recipes panel.
class DopButtonController : public Singleton<DopButtonController> {
  public:
    std::vector<eng::Ref<SpawnCellButton>> DopButton;
    eng::Ref<eng::Panel> RecipesCointainer;
    eng::Ref<eng::Button> RecepesButton;
    eng::Ref<eng::Button> ExitButton;
    std::vector<eng::Template> PrefabsRecipes;
    eng::Template PrefabsCloseRecipes;
    eng::Ref<eng::GameObject> GridRecipes;
    int OpenIndexButton = 0;

    static constexpr int kRecipeCards = 8;

    int GetCountDopButton() const { return int(DopButton.size()); }

    void OnSetup() override;
    void ActiveDopButton();
    // Opens, for this scene only, the dispensers of these kinds that the
    // stored progress still locks (a day's orders need them).
    void OpenForLevel(const std::vector<TypeSell>& kinds);
    void NextOpenDopButton();
    void ActiveRecipesContainer();
    void CloseRecipesContainer();
};
