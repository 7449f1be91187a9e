#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "engine/object/Object.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// What a bot run did to the economy, day by day: watches the wallet, the
// energy, the upgrades, the mastery records and the shop after every frame,
// puts each change down to its source, and writes the balance page at the end.
// Only reads the game; the bot plays the same with or without it.
class BalanceReport {
  public:
    // One kitchen visit and the hub visit after it.
    struct Day {
        int day = 0;    // the day number shown in the kitchen
        int level = 0;  // position in the level list, from 0
        bool won = false;
        bool reported = false;  // the bot printed its line for it
        int customers = 0;      // orders
        int bonusCustomers = 0;
        int lines = 0;   // items the orders asked for
        int serves = 0;  // of those, handed over
        int collected = 0;
        int multiplier = 1;
        // Coins in, by source, and out.
        std::int64_t orders = 0;  // the level's coins as paid (multiplier included)
        std::int64_t tips = 0;
        std::int64_t board = 0;  // dropped on the bonus and salt boards
        std::int64_t offline = 0;
        std::int64_t tables = 0;
        std::int64_t mastery = 0;
        std::int64_t other = 0;  // anything else (a development key)
        std::int64_t upgrades = 0;
        std::int64_t shop = 0;
        int upgradesBought = 0, shopBought = 0, masteryClaims = 0;
        std::int64_t balanceLeft = 0;        // on leaving the kitchen
        std::int64_t balanceAfterHub = 0;    // when the next day starts (or the run ends)
        std::optional<int> cheapestUpgrade;  // price of the cheapest level not bought, after the hub
        int stars = 0;                       // shown in the hub on the way back (as the bot's line says)
        int starsAfterHub = 0;               // after the hub's purchases
        double progress = 0;                 // share of upgrade levels bought, after the hub
        int energyStart = 0, energyEnd = 0, energyUsed = 0, energyGained = 0;
        double seconds = 0;  // game time from the first order to the win panel (or the stop)
        int taps = 0, drags = 0;
        std::int64_t diamondsEarned = 0, diamondsSpent = 0, diamondsAfterHub = 0;
        std::int64_t Earned() const { return orders + tips + board + offline + tables + mastery + other; }
        std::int64_t Spent() const { return upgrades + shop; }
    };

    struct Run {
        std::uint64_t seed = 0;
        int levels = 0;
        std::string contentHash;
        std::string started;  // local date and time of the start
        bool headless = true;
    };

    explicit BalanceReport(Run run);

    // After every frame.
    void Observe(eng::Engine& e, const Autoplayer& bot);
    // The bot's line for a won day.
    void OnDayLine(const Autoplayer::DayLine& line);
    // The run is over: `outcome` says why it stopped, empty when every level asked for was won.
    void Finish(eng::Engine& e, std::string outcome, double wallSeconds);
    // Something that went wrong after the bot stopped (the store could not be saved...).
    void AddProblem(std::string text) { problems_.push_back(std::move(text)); }

    std::string Html() const;
    // Written beside the target and renamed over it: never half a page.
    bool Write(const std::filesystem::path& path, std::string* error) const;

    const std::vector<Day>& Days() const { return days_; }
    const Day& BeforeFirstDay() const { return before_; }
    const Run& GetRun() const { return run_; }
    const std::string& Outcome() const { return outcome_; }
    const std::vector<std::string>& Problems() const { return problems_; }
    std::int64_t StartBalance() const { return startBalance_; }
    std::int64_t EndBalance() const { return money_; }
    std::int64_t StartDiamonds() const { return startDiamonds_; }
    std::int64_t EndDiamonds() const { return diamonds_; }
    double WallSeconds() const { return wallSeconds_; }
    double GameSeconds() const { return gameSeconds_; }
    int LevelsWon() const;

    // A short fingerprint of every content file, so pages from different content can be told apart.
    static std::string ContentHash(const std::filesystem::path& assetDir);
    static std::string LocalTimeNow();

  private:
    Day& Hub() { return hubDay_ >= 0 ? days_[size_t(hubDay_)] : before_; }
    void EnterScene(int index);
    void StartDay(eng::Engine& e, const Autoplayer& bot);
    void WatchKitchen(eng::Engine& e, const Autoplayer& bot, std::int64_t coins);
    void WatchHub(eng::Engine& e, std::int64_t coins);
    void CloseDay();
    // Coins the upgrades and mastery claims since the last look stand for; updates the marks.
    std::int64_t UpgradeSpend(int* bought);
    std::int64_t MasteryPay(int* claims, std::int64_t* diamonds);
    std::int64_t ShopSpend(int* bought);
    void NoteHubState(eng::Engine& e);

    Run run_;
    std::vector<Day> days_;
    Day before_;  // what the hub paid and cost before the first kitchen
    int hubDay_ = -1;
    int kitchenDay_ = -1;
    bool dayStarted_ = false;

    eng::Ref<eng::GameObject> sceneMark_;
    int scene_ = -1;
    bool primed_ = false;
    std::int64_t startBalance_ = 0, startDiamonds_ = 0;
    std::int64_t money_ = 0, diamonds_ = 0;
    int energy_ = 0;
    std::vector<int> upgradeLevels_;
    std::vector<int> masteryLevels_;
    std::vector<std::vector<int>> owned_;
    bool paidSeen_ = false;
    bool winSeen_ = false;
    bool jarFull_ = false;
    int jarCoins_ = 0;
    double dayStart_ = 0;
    int tapsAtStart_ = 0, dragsAtStart_ = 0;

    std::string outcome_;
    double wallSeconds_ = 0, gameSeconds_ = 0;
    std::vector<std::string> problems_;
};
