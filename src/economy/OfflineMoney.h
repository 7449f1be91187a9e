#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/HubContent.h"
#include "core/Singleton.h"
#include "core/Sun.h"
#include "economy/AminOfflineMoney.h"
#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/input/Text.h"
#include "engine/object/GameObject.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/TimeSpan.h"
#include "hub/BubbleButton.h"

// The restaurant's own income: every table pays every few seconds while the
// hub runs, and the time away turns into offline earnings offered on a panel.
class OfflineMoney : public Singleton<OfflineMoney> {
  public:
    std::array<int, HubContent::kStarCounts> SetMoney{};
    std::array<int, HubContent::kStarCounts> LimitOffline{};
    std::vector<eng::Ref<BubbleButton>> Tables;
    std::vector<eng::Ref<AminOfflineMoney>> Text3D;
    eng::Ref<eng::Panel> ContainerOffline;
    eng::Ref<eng::Text> CountMoneyOffline;
    eng::Ref<eng::Button> RewardButtonGetMoney;
    eng::Ref<eng::Button> NoThsnksButton;
    eng::Ref<Sun> _Sun;
    eng::Ref<eng::GameObject> FakeFreeButton;
    int CountMoney = 0;
    int CountStars = 0;
    eng::TimeSpan ts;

    float TableSeconds = 15.0f;
    int PanelOver = 100;
    static constexpr int kMinuteFactor = 4;
    static constexpr float kFade = 0.3f;
    static constexpr float kCloseDelay = 0.5f;

    void OnSetup() override;

    void CheckOffline();
    void OpenContainer();
    void CloseContainer();
    void ClickRewardButton();
    int GetCurrentStarts() const { return CountStars; }

    // minutes x per-table income x 4, capped; never wraps, negative for time moving back.
    static std::int64_t OfflineAmount(std::int64_t minutes, int perTable, int cap);

  private:
    eng::Routine Timer();
    // Stores the time of the offer on the panel as paid up to.
    void Settle();
    bool collecting_ = false;
    std::optional<eng::DateTime> offeredAt_;
    std::string offeredFor_;  // the "LastSession" that offer was made against
};
