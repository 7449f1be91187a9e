#pragma once
#include <memory>

#include "economy/CellItemWorkSpace.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Text.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// One row of the mastery menu: an ingredient record with its serve count,
// mastery level, the rewards of the next claim and the claim button.
class CellWorkSpace : public eng::Component {
  public:
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Text> CountText;
    eng::Ref<eng::Text> LevelText;
    eng::Ref<eng::Text> MoneyText;
    eng::Ref<eng::Text> DiamondText;
    // Its object carries a Panel: alpha 1 and input while lit, 0.3 and no input otherwise.
    eng::Ref<eng::Button> NextLevelButton;
    eng::Ref<eng::Image> ProggresBar;
    // The save data's own record, changed in place.
    std::shared_ptr<CellItemWorkSpace> CurrentInfo;
    bool ActiveButton = false;

    // Not in the row's data: the grade's name, for the player, and the disc behind the icon in its kind's
    // colour.
    eng::Ref<eng::Text> NameText;
    eng::Ref<eng::Image> IconBack;

    static constexpr float kIdleAlpha = 0.3f;

    void OnSetup() override;

    void SetInfo(std::shared_ptr<CellItemWorkSpace> _info);
    void NextLevelCell();
    // A tap on the row beside its claim button: the button shakes with the error buzz, and the
    // hint says what is missing (serves) or where the reward is taken (the lit button).
    void RefuseClaim();

    bool GetActiveButton() const { return ActiveButton; }
    CellItemWorkSpace* GetInfo() const { return CurrentInfo.get(); }
    eng::GameObject* GetTutorialButton() const;
};
