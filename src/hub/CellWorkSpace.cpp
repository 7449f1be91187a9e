/*
 * Fills one row from a shared save record and pays out its claim. SetInfo copies the record onto
 * the row and lights the claim button once the serve count reaches kServesForClaim. A tap on that
 * button runs NextLevelCell, which pays the wallet, resets the same record in place, redraws
 * through SetInfo, then saves and refreshes the menu, lab and restaurant.
 */
#include "hub/CellWorkSpace.h"

#include <string>

#include "core/DataController.h"
#include "core/GameSfx.h"
#include "core/HubHooks.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "economy/MoneyController.h"
#include "economy/MoveMoneyController.h"
#include "engine/input/Panel.h"
#include "engine/tween/Tw.h"
#include "hub/MasteryContent.h"
#include "hub/SpawnCellWorkSpace.h"

namespace {

eng::Panel* PanelOf(const eng::Ref<eng::Button>& b) {
    return b ? b->gameObject()->GetComponent<eng::Panel>() : nullptr;
}

std::string CountLine(int count) {
    return std::to_string(count) + "/" + std::to_string(SpawnCellWorkSpace::kServesForClaim);
}

}  // namespace

void CellWorkSpace::OnSetup() {
    if (eng::Button* b = NextLevelButton.Get()) b->AddListener([this] { NextLevelCell(); });
}

eng::GameObject* CellWorkSpace::GetTutorialButton() const {
    return NextLevelButton ? NextLevelButton->gameObject() : nullptr;
}

void CellWorkSpace::SetInfo(std::shared_ptr<CellItemWorkSpace> _info) {
    CurrentInfo = std::move(_info);
    CellItemWorkSpace* info = CurrentInfo.get();
    if (!info) return;
    if (DataController* dc = DataController::Instance(); dc && dc->GetData()) {
        const ScriptebleObjectCellInfo& catalog = *dc->GetData();
        if (eng::Image* icon = Icon.Get()) icon->sprite = catalog.GetCellSprite(info->Types, info->Index);
        if (eng::Text* name = NameText.Get()) name->text = catalog.GetCellName(info->Types, info->Index);
    }
    const auto& colours = MasteryContent::Content().KindColours;
    // The cast to size_t turns a negative kind into a huge number, so one bounds check covers both
    // ends and an unknown kind keeps its disc colour.
    if (const size_t kind = size_t(info->Types); kind < colours.size())
        if (eng::Image* back = IconBack.Get()) back->color = colours[kind];
    if (eng::Text* t = CountText.Get()) t->text = CountLine(info->CurrentCount);
    if (eng::Image* bar = ProggresBar.Get())
        bar->fillAmount = float(info->CurrentCount) / float(SpawnCellWorkSpace::kServesForClaim);
    if (eng::Text* t = LevelText.Get()) t->text = std::to_string(info->Level);
    // This branch only ever lights the button; dimming is left to NextLevelCell. A record below
    // the threshold therefore leaves the button and ActiveButton as they were.
    if (info->CurrentCount >= SpawnCellWorkSpace::kServesForClaim) {
        // Serves past the claim are not kept.
        info->CurrentCount = SpawnCellWorkSpace::kServesForClaim;
        if (eng::Text* t = CountText.Get()) t->text = CountLine(info->CurrentCount);
        if (eng::Panel* p = PanelOf(NextLevelButton)) {
            p->alpha = 1.0f;
            p->blocksInput = true;
        }
        ActiveButton = true;
    }
    if (eng::Text* t = MoneyText.Get())
        t->text = SpawnCellWorkSpace::RewardText(SpawnCellWorkSpace::CoinReward(info->Level));
    if (eng::Text* t = DiamondText.Get())
        t->text = SpawnCellWorkSpace::RewardText(SpawnCellWorkSpace::DiamondReward(info->Level));
}

void CellWorkSpace::NextLevelCell() {
    CellItemWorkSpace* info = CurrentInfo.get();
    if (!info) return;
    TutorialHooks::Guide.Get().CloseAllTutorial();
    GameSfx::Play(GameSfx::Coin);
    if (MoveMoneyController* flights = MoveMoneyController::Instance())
        if (eng::Button* b = NextLevelButton.Get()) {
            flights->SpawnMoney(b->transform());
            flights->SpawnDiamond(b->transform());
        }
    // Both amounts are read before AddLevel, so the player gets what the row was showing. At level
    // 2 that is 2^3 * 25 = 200 coins and 2^2 * 5 = 20 diamonds; WalletAmount caps huge rewards at
    // INT_MAX.
    const int coins = SpawnCellWorkSpace::WalletAmount(SpawnCellWorkSpace::CoinReward(info->Level));
    const int diamonds = SpawnCellWorkSpace::WalletAmount(SpawnCellWorkSpace::DiamondReward(info->Level));
    if (MoneyController* wallet = MoneyController::Instance()) {
        // These calls take the reward amounts, not new totals, just like the Add calls used when
        // there is no wallet.
        wallet->SetMoney(coins);
        wallet->SetDiamond(diamonds);
    } else {
        Keys::Money.Add(coins);
        Keys::Diamon.Add(diamonds);
    }
    // Must come before SetInfo, which never dims the button, and before CheckBubbleButton, which
    // counts rows by ActiveButton.
    ActiveButton = false;
    if (eng::Panel* p = PanelOf(NextLevelButton)) {
        p->alpha = kIdleAlpha;
        p->blocksInput = false;
    }
    info->AddLevel();
    // Cleared before the redraw, or SetInfo would see a full count and light the button again.
    info->CurrentCount = 0;
    SetInfo(CurrentInfo);
    eng::tw::PunchScale(gameObject(), glm::vec3(0.06f), 0.35f);

    SpawnCellWorkSpace* menu = SpawnCellWorkSpace::Instance();
    // Saves only after level and count have both changed; the menu's own controller is preferred,
    // the singleton is the fallback.
    if (JsonController* jc = menu && menu->InfoJson ? menu->InfoJson.Get() : JsonController::Instance())
        jc->SaveField();
    if (menu) menu->CheckBubbleButton();
    HubHooks::Lab.Get().RefreshLab();
    HubHooks::Restaurant.Get().CheckStars();
}

void CellWorkSpace::RefuseClaim() {
    if (!CurrentInfo) return;
    eng::GameObject* target = NextLevelButton ? NextLevelButton->gameObject() : gameObject();
    if (ActiveButton) {
        RefusalFeedback::Show(target, "Tap to claim", {0.0f, 110.0f});
        return;
    }
    // The count can move on in the shared record before SetInfo runs again, so the hint never goes
    // below "Serve 1 more".
    const int left = SpawnCellWorkSpace::kServesForClaim - CurrentInfo->CurrentCount;
    RefusalFeedback::Show(target, "Serve " + std::to_string(left < 1 ? 1 : left) + " more", {0.0f, 110.0f});
}
