#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "economy/TypeShop.h"
#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/input/Sprite.h"
#include "engine/input/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "hub/ObjectShop.h"
#include "hub/ShopButton.h"

// The shop panel: three categories of cosmetic items, each with its tab and
// scroll view, the shared info text and buy button, and the 3D set that
// shows the item chosen last while the camera moves per category.
class ShopController : public Singleton<ShopController> {
  public:
    // [2c] holds rows 0-5 of category c, [2c+1] its rows from 6 on.
    std::array<eng::Ref<eng::GameObject>, 6> Grid;
    // One item button; its root carries a ShopButton.
    eng::Template PrefabButton;
    std::array<eng::Ref<eng::Panel>, 3> Scrolls;  // each carries a ScrollPlaneScript
    eng::Ref<eng::Text> TextCell;
    eng::Ref<eng::Button> BuyButton;
    std::array<eng::Ref<eng::Button>, 3> UpButton;
    std::array<eng::Sprite, 2> IconUpButton;  // tab look: [0] not shown, [1] shown
    std::array<glm::vec3, 3> PosMoveCamera{};
    eng::Ref<eng::GameObject> SceneObject;
    std::vector<ObjectShop> AllObjectShop;
    eng::Ref<eng::Panel> CurrenOpenScroll;
    eng::Ref<ShopButton> CurrentButton;
    bool ActivaCamera = false;

    // Not in the panel's data: the buy button's label, "Buy" or "Owned".
    eng::Ref<eng::Text> BuyLabel;

    static constexpr int kRowsInFirstContainer = 6;

    void OnSetup() override;

    eng::GameObject* GetSceneObject();
    void OpenScrollIndex(int _index);
    void OpenObject(TypeShop _type, int _index);
    void SetInfoCell(const std::string& _text, ShopButton* _button);
    // The buy button's look for the current button.
    void RefreshBuyLabel();

  private:
    void BuySkin();
};
