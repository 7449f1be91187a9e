/*
 * Builds the shop's item buttons for three categories, switches between their scroll views and
 * passes purchases on to the selected button. OnSetup spawns the buttons and opens category 0.
 * OpenScrollIndex cross-fades the panels, and CurrenOpenScroll changes only when a fade-in
 * completes. SetInfoCell stores the button that BuySkin later buys, so it has to run before a
 * purchase can succeed.
 */
#include "hub/ShopController.h"

#include <cstdint>

#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "economy/DataShop.h"
#include "economy/JsonController.h"
#include "engine/input/Image.h"
#include "engine/tween/Tw.h"
#include "hub/CameraAnim.h"
#include "hub/ScrollPlaneScript.h"
#include "hub/ShopSelectionKey.h"

namespace {

ScrollPlaneScript* ScrollOf(const eng::Ref<eng::Panel>& p) {
    return p ? p->gameObject()->GetComponent<ScrollPlaneScript>() : nullptr;
}

// Points into the save data rather than copying it. Null means there is no save to read, which
// OnSetup treats as nothing owned.
const std::vector<int>* Owned(int category) {
    JsonController* jc = JsonController::Instance();
    if (!jc || !jc->DataInfo.InfoShop) return nullptr;
    return jc->DataInfo.InfoShop->List(category);
}

}  // namespace

void ShopController::OnSetup() {
    CurrenOpenScroll = Scrolls[0];
    if (eng::Button* b = BuyButton.Get()) b->AddListener([this] { BuySkin(); });
    const auto& shop = DataShop::Current();
    for (int c = 0; c < 3 && size_t(c) < shop.size(); ++c) {
        ScrollPlaneScript* scroll = ScrollOf(Scrolls[size_t(c)]);
        const std::vector<int>* owned = Owned(c);
        const IntKey* key = ShopSelectionKey(static_cast<TypeShop>(c));
        // Without a key the first item counts as the selected one.
        const int selected = key ? key->Get() : 0;
        const auto& rows = shop[size_t(c)].Info;
        for (size_t j = 0; j < rows.size(); ++j) {
            // Each category owns two neighbouring containers: for category 1, row 5 goes to
            // Grid[2] and row 7 to Grid[3].
            eng::GameObject* parent = Grid[size_t(2 * c) + (j < size_t(kRowsInFirstContainer) ? 0 : 1)].Get();
            eng::GameObject* go = PrefabButton.Spawn(parent);
            ShopButton* button = go ? go->GetComponent<ShopButton>() : nullptr;
            if (!button) continue;
            go->name = "ShopItem" + std::to_string(c) + "_" + std::to_string(j);
            if (scroll) scroll->AddButton(button);
            // An ownership list shorter than the catalog is fine: items past its end start as not
            // owned.
            const int flag = owned && j < owned->size() ? (*owned)[j] : 0;
            button->SetInfo(rows[j].Icons, rows[j].Cost, flag, rows[j].Types, int(j));
            // Comes after AddButton and SetInfo, so the scroll receives a button that is already
            // listed and filled in.
            if (int(j) == selected && scroll) scroll->OpenCurrentButton(int(j), button);
        }
    }
    OpenScrollIndex(0);
}

// Has a side effect: the shop goes back to category 0 before the set is handed out.
eng::GameObject* ShopController::GetSceneObject() {
    OpenScrollIndex(0);
    return SceneObject.Get();
}

void ShopController::OpenScrollIndex(int _index) {
    if (_index < 0 || _index >= 3) return;
    const size_t i = size_t(_index);
    for (const auto& tab : UpButton)
        if (tab)
            if (eng::Image* img = tab->gameObject()->GetComponent<eng::Image>())
                img->sprite = IconUpButton[0];
    if (UpButton[i])
        if (eng::Image* img = UpButton[i]->gameObject()->GetComponent<eng::Image>())
            img->sprite = IconUpButton[1];
    if (eng::Panel* old = CurrenOpenScroll.Get()) {
        old->blocksInput = false;
        eng::tw::Fade(old, 0.0f, 0.2f);
    }
    // A tab tapped before the last one's fade ended: that category still fades in, and its
    // completion would take input back. It goes out with the rest.
    for (size_t k = 0; k < Scrolls.size(); ++k)
        if (eng::Panel* other = Scrolls[k].Get(); other && k != i && other != CurrenOpenScroll.Get()) {
            // A panel that is already hidden and takes no input needs no new fade.
            if (other->alpha <= 0.0f && !other->blocksInput) continue;
            eng::tw::KillTweensOf(other);
            other->blocksInput = false;
            eng::tw::Fade(other, 0.0f, 0.2f);
        }
    if (eng::Panel* next = Scrolls[i].Get()) {
        // Reopening the current tab has just started a fade-out on this same panel above; it must
        // be killed or it would fight the fade-in.
        eng::tw::KillTweensOf(next);
        eng::Ref<eng::Panel> ref = next;
        // Input returns only once the panel is fully shown, at 0.21 s, just after the 0.2 s
        // fade-outs. Until then CurrenOpenScroll still names the previous panel. The callback
        // holds a Ref and checks it again before use.
        eng::tw::Fade(next, 1.0f, 0.21f).OnComplete([this, ref] {
            CurrenOpenScroll = ref;
            if (eng::Panel* p = ref.Get()) p->blocksInput = true;
        });
    }
    if (ScrollPlaneScript* scroll = ScrollOf(Scrolls[i])) scroll->CheckOpen();
    // With the flag at its default, the first call, made from OnSetup, leaves the camera alone and
    // only arms it; later calls move it.
    if (ActivaCamera) {
        if (CameraAnim* cam = CameraAnim::Instance()) cam->MovePosShop(PosMoveCamera[i]);
    } else {
        ActivaCamera = true;
    }
}

void ShopController::OpenObject(TypeShop _type, int _index) {
    for (ObjectShop& set : AllObjectShop) {
        if (set._typeShop != _type) continue;
        // An index outside the set changes nothing, so the item on display stays.
        if (_index < 0 || size_t(_index) >= set.ObjectActive.size()) return;
        eng::GameObject* next = set.ObjectActive[size_t(_index)].Get();
        if (next) next->SetActive(true);
        // The new item is shown before the old one is hidden, and choosing the same item again
        // must not hide it. An empty slot still hides the old item.
        if (eng::GameObject* cur = set.CurrentOpenObject.Get(); cur && cur != next) cur->SetActive(false);
        set.CurrentOpenObject = next;
        if (next) next->SetActive(true);
        return;
    }
}

void ShopController::SetInfoCell(const std::string& _text, ShopButton* _button) {
    if (eng::Text* t = TextCell.Get()) t->text = _text;
    CurrentButton = _button;
    RefreshBuyLabel();
}

void ShopController::RefreshBuyLabel() {
    ShopButton* b = CurrentButton.Get();
    // With no button selected the label reads "Buy".
    if (eng::Text* t = BuyLabel.Get()) t->text = b && b->OpenOrClose == 1 ? "Owned" : "Buy";
}

void ShopController::BuySkin() {
    ShopButton* b = CurrentButton.Get();
    if (b && b->Buy()) {
        GameSfx::Play(GameSfx::Coin);
        RefreshBuyLabel();
        return;
    }
    // Too few coins, or the item is owned already: the button says no.
    std::string hint = "Pick an item";
    if (b && b->OpenOrClose == 1) hint = "Owned already";
    // With a cost of 100 and a balance of 99 the hint is "Need 1 more coin"; with 98 it is "Need 2
    // more coins".
    if (b && b->OpenOrClose != 1) {
        // In 64 bits: a balance at the bottom of the int range must not wrap the difference.
        const std::int64_t missing = std::int64_t(b->Cost) - Keys::Money.Get();
        hint = "Need " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins");
    }
    RefusalFeedback::Show(BuyButton ? BuyButton->gameObject() : gameObject(), hint, {0.0f, 130.0f});
}
