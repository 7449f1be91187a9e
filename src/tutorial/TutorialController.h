#pragma once
#include <vector>

#include "core/Singleton.h"
#include "core/TutorialHooks.h"
#include "engine/input/Button.h"
#include "tutorial/TutorialGenerator.h"

// The scene's tutorials by index. Starts one when another part says its
// moment has come, records it in the store and gives the buttons back.
class TutorialController : public Singleton<TutorialController>, public ITutorialFlow {
  public:
    std::vector<eng::Ref<TutorialGenerator>> Tutorial;
    std::vector<eng::Ref<eng::Button>> InterectebleButtons;
    int CurrentTutorialActiveGame = 0;
    int CurrentTutorialActiveStartGame = 0;

    const std::vector<eng::Ref<eng::Button>>& GetInterectebleAllButton() const { return InterectebleButtons; }
    void SetInterectebleButton(std::vector<eng::Ref<eng::Button>> buttons) {
        InterectebleButtons = std::move(buttons);
    }

    void OnSetup() override;
    void OnDestroy() override;

    // ITutorialFlow.
    void ActiveTutorial(int _index) override;
    void ActiveTutorialInStartMenu(int _index) override;
    void ActiveAllButton() override;
    bool Locking() const override;
    void Refuse() override;

    // A tutorial that cannot be followed here (a button it needs is locked
    // for the day) steps back: its start is not recorded, so it comes again.
    void Withdraw(TutorialGenerator* tutorial);

  protected:
    void OnInstance() override;

  private:
    // Records and shows tutorial `index`; false when there is none by that index left in the scene.
    bool Start(int index, bool hub);

    // What the store held before the last start, for a withdrawal.
    int startedIndex_ = -1;
    bool startedInHub_ = false;
    int previousStored_ = 0;
};
