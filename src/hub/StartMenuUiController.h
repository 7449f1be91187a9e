#pragma once
#include <array>
#include <string>

#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/Sprite.h"
#include "engine/input/Text.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"

// The hub's start menu: the day number, the feature buttons with their locks
// by day, the exit button that returns from any panel, the play button, and
// the full-screen fade over each transition.
class StartMenuUiController : public eng::Component {
  public:
    eng::Ref<eng::Panel> ShopContainer;
    eng::Ref<eng::Panel> WorkSpaceContainer;  // carries a PanelAnimator
    eng::Ref<eng::Panel> StartMenuContainer;  // carries a PanelAnimator
    eng::Ref<eng::Panel> RatingContainer;     // carries a PanelAnimator
    eng::Ref<eng::Panel> LabContainer;
    eng::Ref<eng::Button> ShopButton;
    eng::Ref<eng::Button> WorkSpaceButton;
    eng::Ref<eng::Button> ExitButton;  // its object carries a Panel
    eng::Ref<eng::Button> RatingButton;
    eng::Ref<eng::Button> StartGameButton;
    eng::Ref<eng::Button> LabButton;
    eng::Ref<eng::Image> Fade;
    eng::Sprite SpriteCloseButton;
    eng::Ref<eng::Text> CurrentLevelText;
    std::array<eng::Sprite, 2> SpriteFade;  // [0] panel transitions, [1] level start
    eng::Ref<eng::Panel> CurrenOpenContainer;
    eng::Ref<eng::GameObject> CurrentObjectActive;

    // Days up to which each feature stays locked.
    static constexpr int kShopLockedTo = 4;
    static constexpr int kWorkSpaceLockedTo = 10;
    static constexpr int kLabLockedTo = 14;
    static constexpr int kHubTutorialDay = 11;

    void OnCreate() override;
    void OnSetup() override;
    void OnFrame() override;

    // The back key while a panel is still opening: it closes once its exit can be tapped,
    // rather than the game asking to leave over it. False when no panel is on its way.
    bool BackWhileOpening();

  private:
    void OpenShop();
    void OpenWorkSpace();
    void OpenStartMenu();
    void OpenRating();
    void PlayGame();
    void OpenLab();
    void CloseStartMenu();
    void OpenExitButton();
    void CheckCloseButton();
    void Lock(eng::Button* button, const std::string& text, int opensOnDay);
    void SetFadeSprite(int index);
    eng::Panel* ExitPanel() const;
    eng::Routine CloseWhenOpen();
    static constexpr float kBackWaitSeconds = 1.0f;  // the slowest panel is up after 0.6 s
    bool backPending_ = false;
    bool opening_ = false;  // a panel was opened and its exit not taken yet
};
