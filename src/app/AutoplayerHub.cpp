/*
 * Picks the bot's next tap in the hub from what the scene shows at that moment. Nothing is
 * remembered between calls: a claim or a purchase is a chain of calls, where one answers with a
 * single tap and a later one reads the changed panels and carries on. An answer with neither a tap
 * nor wait set means there is nothing to do.
 */
#include "app/AutoplayerHub.h"

#include "core/StoredKeys.h"
#include "economy/DataShop.h"
#include "economy/OfflineMoney.h"
#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "hub/ScrollPlaneScript.h"
#include "hub/ShopController.h"
#include "hub/SpawnCellWorkSpace.h"
#include "hub/StartMenuUiController.h"

namespace {

bool Usable(const eng::Button* b) {
    return b && b->gameObject()->ActiveInHierarchy() && b->IsInteractableInHierarchy() &&
           eng::Panel::BlocksInputInHierarchy(b->gameObject());
}

// A panel part way through a fade does not count as open, so its buttons are not chosen while it
// moves.
bool Open(const eng::Panel* p) {
    return p && p->blocksInput && p->alpha > 0.99f;
}

std::optional<glm::vec2> ScreenOf(eng::Engine& e, const eng::GameObject* go) {
    const auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    return eng::Canvas::CanvasToScreen(rt->CanvasRect().Center(), e.ScreenSize());
}

// A null or unusable button, or one without a rect, turns into a wait, so the errand is looked at
// again instead of being dropped.
HubErrand TapOn(eng::Engine& e, const eng::Button* b, const std::string& what) {
    HubErrand out;
    if (!Usable(b)) {
        out.wait = true;
        return out;
    }
    out.tap = ScreenOf(e, b->gameObject());
    out.wait = !out.tap;
    out.what = what;
    return out;
}

// A lit row the bot can claim: in the tab shown, or behind a tab it may open.
struct Reach {
    CellWorkSpace* row = nullptr;
    int tab = -1;
};
// Rows lie in one flat list, kRowsPerTab to a tab, so a row's position gives its tab: with 4 rows
// to a tab, position 9 is in tab 2. A returned tab lies inside GridScrolle and is either the one
// shown or has a button in UpButton; NextHubErrand indexes both lists without checks because of
// this.
Reach LitRow(SpawnCellWorkSpace* ws) {
    if (!ws) return {};
    for (size_t p = 0; p < ws->CellAll.size(); ++p) {
        CellWorkSpace* row = ws->CellAll[p].Get();
        if (!row || !row->GetActiveButton()) continue;
        const size_t t = p / SpawnCellWorkSpace::kRowsPerTab;
        if (t >= ws->GridScrolle.size()) continue;
        const bool shown = ws->CurrentOpenContainer.Get() == ws->GridScrolle[t].Get();
        const eng::Button* tab = t < ws->UpButton.size() && ws->UpButton[t]
                                     ? ws->UpButton[t]->gameObject()->GetComponent<eng::Button>()
                                     : nullptr;
        if (shown || (tab && tab->interactable)) return {row, int(t)};
    }
    return {};
}

// The cheapest item not owned yet that costs at most half the balance.
ShopButton* Wanted(ShopController* shop) {
    if (!shop) return nullptr;
    const int coins = Keys::Money.Get();
    ShopButton* best = nullptr;
    for (const auto& panel : shop->Scrolls) {
        ScrollPlaneScript* s = panel ? panel->gameObject()->GetComponent<ScrollPlaneScript>() : nullptr;
        if (!s) continue;
        for (const auto& ref : s->AllButtonInScroll) {
            ShopButton* b = ref.Get();
            // With 100 coins a cost of 50 qualifies and 51 does not. The doubling is done in 64
            // bits so that a large cost cannot overflow. On equal costs the first item found
            // stays.
            if (!b || b->OpenOrClose == 1 || std::int64_t(b->Cost) * 2 > coins) continue;
            if (!best || b->Cost < best->Cost) best = b;
        }
    }
    return best;
}

}  // namespace

HubErrand OfflineErrand(eng::Engine& e) {
    OfflineMoney* offline = OfflineMoney::Instance();
    eng::Panel* panel = offline ? offline->ContainerOffline.Get() : nullptr;
    if (!panel || !panel->blocksInput) return {};
    // Still popping in: wait for it, as a finger would.
    if (panel->alpha < 0.99f) return HubErrand{true, std::nullopt, ""};
    return TapOn(e, offline->RewardButtonGetMoney.Get(), "collecting the offline earnings");
}

// An open panel is finished with before the start menu is looked at. Once it has no work left the
// answer is the exit button, and a later call goes on from the menu.
HubErrand NextHubErrand(eng::Engine& e) {
    auto* menu = e.FindObjectOfType<StartMenuUiController>();
    if (!menu) return {};
    SpawnCellWorkSpace* ws = SpawnCellWorkSpace::Instance();
    ShopController* shop = ShopController::Instance();
    const Reach lit = LitRow(ws);
    ShopButton* wanted = Wanted(shop);

    if (Open(menu->WorkSpaceContainer.Get())) {
        if (lit.row) {
            if (ws->CurrentOpenContainer.Get() == ws->GridScrolle[size_t(lit.tab)].Get())
                return TapOn(e, lit.row->NextLevelButton.Get(), "claiming a mastery level");
            return TapOn(e, ws->UpButton[size_t(lit.tab)]->gameObject()->GetComponent<eng::Button>(),
                         "opening a mastery tab");
        }
        return TapOn(e, menu->ExitButton.Get(), "leaving the mastery menu");
    }
    if (Open(menu->ShopContainer.Get())) {
        if (wanted) {
            // Buying takes up to three taps over as many calls: the tab, the item, then the buy
            // button. Type serves as the index into both Scrolls and UpButton.
            const int c = int(wanted->Type);
            if (shop->CurrenOpenScroll.Get() != shop->Scrolls[size_t(c)].Get())
                return TapOn(e, shop->UpButton[size_t(c)].Get(), "opening a shop tab");
            if (shop->CurrentButton.Get() != wanted)
                return TapOn(e, wanted->CurrentButton.Get(), "choosing a shop item");
            return TapOn(e, shop->BuyButton.Get(), "buying a shop item");
        }
        return TapOn(e, menu->ExitButton.Get(), "leaving the shop");
    }
    // One of the two panels still fading in or out: look again when it settles.
    for (const eng::Panel* p : {menu->WorkSpaceContainer.Get(), menu->ShopContainer.Get()})
        if (p && p->alpha > 0.01f) return HubErrand{true, std::nullopt, ""};
    eng::Panel* start = menu->StartMenuContainer.Get();
    if (!start || !start->blocksInput) return {};
    // Both menu buttons are checked before TapOn, which would answer an unusable one with a wait.
    // This way a closed mastery menu does not hold up the shop, nor a closed shop the end of the
    // errands.
    if (lit.row && Usable(menu->WorkSpaceButton.Get()))
        return TapOn(e, menu->WorkSpaceButton.Get(), "opening the mastery menu");
    if (wanted && Usable(menu->ShopButton.Get())) return TapOn(e, menu->ShopButton.Get(), "opening the shop");
    return {};
}
