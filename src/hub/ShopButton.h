#pragma once
#include <array>

#include "core/StoredKeys.h"
#include "economy/TypeShop.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Sprite.h"
#include "engine/input/Text.h"
#include "engine/object/Component.h"

class ScrollPlaneScript;

// One item button of the shop: its icon, price, whether it is owned, and the
// looks of the current and selected item.
class ShopButton : public eng::Component {
  public:
    eng::Ref<eng::Image> Icon;
    int Cost = 0;
    int OpenOrClose = 0;  // 1 owned, 0 not
    eng::Ref<eng::Button> CurrentButton;
    eng::Ref<eng::Image> Outline;
    TypeShop Type = TypeShop::Plate;
    std::array<eng::Sprite, 2> SpriteIcon;  // background: [0] not current, [1] current
    eng::Ref<eng::Image> BackGround;
    eng::Ref<ScrollPlaneScript> ParantScroll;
    int Index = 0;

    // Not in the button's data: the price tag under the icon ("Owned" once bought).
    eng::Ref<eng::Text> PriceText;

    // The look of an item not owned: a dark, translucent silhouette.
    inline static const eng::Color kClosedIcon = eng::Rgba(0, 0, 16, 100);

    void OnSetup() override;

    TypeShop GetType() const { return Type; }
    void SetScrollParent(ScrollPlaneScript* scroll);

    void SetInfo(const eng::Sprite& _icon, int _cost, int _OpenOrClose, TypeShop _type, int _index);
    void Click();
    void ActiveBackGround(bool _Active);
    void OpenOrCloseButton();
    void CloseOutline();
    // False when nothing was bought (too few coins, or already owned).
    bool Buy();

  private:
    const IntKey* GetTypePlayerPrefs(TypeShop _type) const;
    void ShowPrice();
};
