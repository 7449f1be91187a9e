#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "economy/JsonController.h"
#include "engine/input/Image.h"
#include "engine/input/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "hub/CellWorkSpace.h"

// The mastery menu: one row per ingredient record of the save file, five to
// a tab, per-kind bubbles counting the rows that can be claimed, and the
// bubble on the start menu's mastery button.
class SpawnCellWorkSpace : public Singleton<SpawnCellWorkSpace> {
  public:
    // The row template; its root carries a CellWorkSpace.
    eng::Template Cell;
    std::vector<eng::Ref<eng::GameObject>> GridScrolle;
    // Tab images; each object also carries the tab's button, and a first child image for the lock.
    std::vector<eng::Ref<eng::Image>> UpButton;
    std::array<eng::Sprite, 2> SpriteUpButton;  // [0] not shown, [1] shown
    // One bubble per ingredient kind, by TypeSell value.
    std::vector<eng::Ref<eng::GameObject>> BubbleButtonObject;
    eng::Ref<eng::GameObject> StartMenuBubble;
    eng::Sprite SpriteCloseButton;
    std::vector<int> IndexBubbleButton;
    eng::Ref<eng::GameObject> CurrentOpenContainer;
    std::vector<eng::Ref<CellWorkSpace>> CellAll;
    eng::Ref<JsonController> InfoJson;

    static constexpr int kServesForClaim = 5;
    static constexpr int kRowsPerTab = 5;
    static constexpr int kStartMenuBubbleDay = 12;

    void OnSetup() override;

    void ClickButton(int _openIndexContaienr);
    void CheckBubbleButton();
    // The row the mastery tutorial points at; shows its tab.
    CellWorkSpace* GetCellTutorial();

    // Rewards of a claim at level L (the level before the claim), in single precision.
    static float CoinReward(int level);
    static float DiamondReward(int level);
    // The integer part, saturated to the int range.
    static int WalletAmount(float reward);
    // The reward as the player reads it: plain digits below 10^7, else exponent form.
    static std::string RewardText(float reward);
};
