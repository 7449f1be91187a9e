/*
 * Runs one shop item's button, from tap to purchase. A tap makes the item current in its scroll,
 * and the selection step then shows it in the shop. An owned item also becomes the stored choice,
 * while one not yet owned shows its price. Buy is a separate call that marks the item owned, takes
 * the coins and stores the choice.
 */
#include "hub/ShopButton.h"

#include <string>

#include "core/GameSfx.h"
#include "core/HubHooks.h"
#include "economy/JsonController.h"
#include "economy/MoneyController.h"
#include "engine/tween/Tw.h"
#include "hub/ScrollPlaneScript.h"
#include "hub/ShopController.h"
#include "hub/ShopSelectionKey.h"

void ShopButton::OnSetup() {
    if (eng::Button* b = CurrentButton.Get())
        b->AddListener([this] {
            // The release that ends a swipe is not a tap on the item under it.
            if (ScrollPlaneScript* s = ParantScroll.Get(); s && s->Swiped()) return;
            GameSfx::Play(GameSfx::Tap);
            Click();
        });
}

void ShopButton::SetScrollParent(ScrollPlaneScript* scroll) {
    ParantScroll = scroll;
}

const IntKey* ShopButton::GetTypePlayerPrefs(TypeShop _type) const {
    return ShopSelectionKey(_type);
}

void ShopButton::SetInfo(const eng::Sprite& _icon, int _cost, int _OpenOrClose, TypeShop _type, int _index) {
    if (eng::Image* icon = Icon.Get()) icon->sprite = _icon;
    Cost = _cost;
    OpenOrClose = _OpenOrClose;
    Type = _type;
    Index = _index;
    if (OpenOrClose == 0)
        if (eng::Image* icon = Icon.Get()) icon->color = kClosedIcon;
    ShowPrice();
}

void ShopButton::ShowPrice() {
    if (eng::Text* t = PriceText.Get()) t->text = OpenOrClose == 1 ? "Owned" : std::to_string(Cost);
}

// The scroll goes first, as it clears the previous button before this one is selected.
void ShopButton::Click() {
    if (ScrollPlaneScript* s = ParantScroll.Get()) s->OpenCurrentButton(Index, this);
    ActiveBackGround(true);
    OpenOrCloseButton();
}

// The selection step runs for false as well, so switching a button off also shows its item again;
// the caller must activate the new button afterwards.
void ShopButton::ActiveBackGround(bool _Active) {
    if (eng::Image* bg = BackGround.Get()) bg->sprite = SpriteIcon[_Active ? 1 : 0];
    OpenOrCloseButton();
}

void ShopButton::OpenOrCloseButton() {
    ShopController* shop = ShopController::Instance();
    if (shop) shop->OpenObject(Type, Index);
    if (OpenOrClose == 1) {
        // Some types may have no key, hence the null test. Items not owned never reach this line,
        // so looking at one keeps the earlier choice.
        if (const IntKey* key = GetTypePlayerPrefs(Type)) key->Set(Index);
        if (shop) shop->SetInfoCell("Open", this);
        if (eng::Image* o = Outline.Get()) o->gameObject()->SetActive(true);
    } else if (shop) {
        shop->SetInfoCell(std::to_string(Cost), this);
    }
}

void ShopButton::CloseOutline() {
    if (eng::Image* o = Outline.Get()) o->gameObject()->SetActive(false);
}

// Returns false and changes nothing if the item is owned or the balance is short; a balance equal
// to the cost is enough.
bool ShopButton::Buy() {
    // Owned items are never charged again.
    if (OpenOrClose == 1) return false;
    MoneyController* wallet = MoneyController::Instance();
    const int balance = wallet ? wallet->GetCurrentMoney() : Keys::Money.Get();
    if (balance < Cost) return false;
    if (eng::Image* icon = Icon.Get()) icon->color = eng::Color(1.0f);
    OpenOrClose = 1;
    // OpenOrClose is already 1 here, so a repeated call would stop at the first test.
    if (JsonController* jc = JsonController::Instance()) jc->SaveBuyNewSkin(Type, Index);
    if (wallet)
        wallet->SetMoney(-Cost);
    else
        Keys::Money.Add(-std::int64_t(Cost));
    // Runs after the coins are taken, so the restaurant's buttons are checked against the new
    // balance.
    HubHooks::Restaurant.Get().CheckMoneyAllButton();
    if (const IntKey* key = GetTypePlayerPrefs(Type)) key->Set(Index);
    ShowPrice();
    eng::tw::PunchScale(gameObject(), glm::vec3(0.15f), 0.4f);
    return true;
}
