/*
 * Builds the run's balance table by watching stored values from the outside. Observe compares the
 * wallet, upgrades, mastery levels and shop lists with its previous look, takes the known
 * purchases and claims out of the change in coins, and hands the rest to WatchKitchen or WatchHub
 * to be booked by source. Kitchen visits with customers open a record in days_, and CloseDay
 * passes it on for the hub visit that follows. OnDayLine later puts the bot's own figures over the
 * measured ones. Finish should come before Html or Write, because it closes a running day and sets
 * the outcome and the times.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/BalanceReportPage.h"
#include "app/BotUpgrades.h"
#include "core/HubContent.h"
#include "core/StoredKeys.h"
#include "economy/DataShop.h"
#include "economy/JsonController.h"
#include "economy/MoneyBonusScripts.h"
#include "economy/OfflineMoney.h"
#include "engine/Engine.h"
#include "engine/storage/FileIO.h"
#include "hub/SpawnCellWorkSpace.h"
#include "hub/StartMenuButtonController.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/UiController.h"
#include "scenes/GameScenes.h"

namespace {

// Served lines leave TypeCurrent, so this sum falls during the day; WatchKitchen gets the serves
// from the drop.
int OpenLines(const LevelController& lc) {
    int n = 0;
    for (const auto& p : lc.Players)
        if (p)
            if (const Level* lv = p->GetComponent<Level>()) n += int(lv->TypeCurrent.size());
    return n;
}

struct Restaurant {
    double progress = 0;
    std::optional<int> cheapest;
};

// The upgrade share and the cheapest level still for sale, from the stored levels.
Restaurant RestaurantNow() {
    Restaurant r;
    int bought = 0, all = 0;
    for (const UpgradePieceInfo& p : HubContent::Get().Pieces) {
        const int n = int(p.Costs.size());
        // The stored level is also the index of the next price, hence the clamp to the number of
        // prices. A piece with 3 prices at level 2 adds 2 to bought and 3 to all, and offers
        // Costs[2]; at level 3 it offers nothing.
        const int level = std::min(Keys::Upgrade(p.SaveName).Get(), n);
        bought += level;
        all += n;
        if (level < n && (!r.cheapest || p.Costs[size_t(level)] < *r.cheapest))
            r.cheapest = p.Costs[size_t(level)];
    }
    // The same float share the hub turns into stars.
    r.progress = all > 0 ? double(float(bought) / float(all)) : 0.0;
    return r;
}

}  // namespace

BalanceReport::BalanceReport(Run run) : run_(std::move(run)) {}

std::string BalanceReport::LocalTimeNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z", &tm);
    return buf;
}

std::string BalanceReport::ContentHash(const std::filesystem::path& assetDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code forms do not throw: a missing folder simply gives no files, and so the result
    // "none".
    for (auto it = std::filesystem::recursive_directory_iterator(assetDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (files.empty()) return "none";
    // Directory order is unspecified, so without the sort the same content could give different
    // hashes.
    std::sort(files.begin(), files.end());
    // FNV-1a over each file's relative name and bytes.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    for (const auto& f : files) {
        // The name is taken relative to the asset folder and with forward slashes, so the place of
        // the folder does not change the hash.
        mix(std::filesystem::relative(f, assetDir, ec).generic_string());
        // A zero byte closes the name and another the content, so bytes cannot slide from one to
        // the other unnoticed: "ab" with "c" differs from "a" with "bc". The length is given
        // because a plain literal would end at the zero.
        mix(std::string_view("\0", 1));
        if (auto bytes = eng::ReadFile(f)) mix(*bytes);
        mix(std::string_view("\0", 1));
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::int64_t BalanceReport::UpgradeSpend(int* bought) {
    const auto& pieces = HubContent::Get().Pieces;
    // -1 marks a piece not looked at yet. The first look only stores its level, so upgrades owned
    // before the run are not counted as spending.
    if (upgradeLevels_.size() != pieces.size()) upgradeLevels_.assign(pieces.size(), -1);
    std::int64_t spent = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int n = int(pieces[i].Costs.size());
        const int level = std::min(Keys::Upgrade(pieces[i].SaveName).Get(), n);
        if (upgradeLevels_[i] >= 0)
            for (int l = upgradeLevels_[i]; l < level; ++l) {
                // Going from level 1 to 3 between two looks adds Costs[1] and Costs[2] and counts
                // two purchases. A level that fell adds nothing and becomes the new base.
                spent += pieces[i].Costs[size_t(l)];
                ++*bought;
            }
        upgradeLevels_[i] = level;
    }
    return spent;
}

std::int64_t BalanceReport::MasteryPay(int* claims, std::int64_t* diamonds) {
    JsonController* jc = JsonController::Instance();
    if (!jc) return 0;
    const auto& records = jc->DataInfo.InfoWorkSpace;
    // A first look, or a changed number of records, only sets the base levels; counting from the
    // zeros would pay out old claims again.
    const bool fresh = masteryLevels_.size() != records.size();
    if (fresh) masteryLevels_.assign(records.size(), 0);
    std::int64_t coins = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const int level = records[i] ? records[i]->Level : 0;
        if (!fresh)
            for (int l = masteryLevels_[i]; l < level; ++l) {
                // The reward belongs to the level being left: a step from 2 to 4 pays those of
                // levels 2 and 3. The counters are added to, so the caller must start them at
                // zero.
                coins += SpawnCellWorkSpace::WalletAmount(SpawnCellWorkSpace::CoinReward(l));
                *diamonds += SpawnCellWorkSpace::WalletAmount(SpawnCellWorkSpace::DiamondReward(l));
                ++*claims;
            }
        masteryLevels_[i] = level;
    }
    return coins;
}

std::int64_t BalanceReport::ShopSpend(int* bought) {
    JsonController* jc = JsonController::Instance();
    if (!jc || !jc->DataInfo.InfoShop) return 0;
    const auto& shop = DataShop::Content();
    const bool fresh = owned_.size() != 3;
    if (fresh) owned_.assign(3, {});
    std::int64_t spent = 0;
    for (int c = 0; c < 3; ++c) {
        const std::vector<int>* list = jc->DataInfo.InfoShop->List(c);
        if (!list) continue;
        std::vector<int>& was = owned_[size_t(c)];
        // Items are matched by position, so lists of different length cannot be compared; the new
        // list then just becomes the base. An item without an entry in the shop content has no
        // known price and is left out.
        if (!fresh && was.size() == list->size())
            for (size_t j = 0; j < list->size(); ++j)
                if ((*list)[j] == 1 && was[j] != 1 && size_t(c) < shop.size() &&
                    j < shop[size_t(c)].Info.size()) {
                    spent += shop[size_t(c)].Info[j].Cost;
                    ++*bought;
                }
        was = *list;
    }
    return spent;
}

void BalanceReport::Observe(eng::Engine& e, const Autoplayer& bot) {
    // The first call takes the current balances as its starting point, so the money already there
    // does not show up as income.
    if (!primed_) {
        primed_ = true;
        money_ = startBalance_ = Keys::Money.Get();
        diamonds_ = startDiamonds_ = Keys::Diamon.Get();
        before_.balanceLeft = before_.balanceAfterHub = money_;
        before_.diamondsAfterHub = diamonds_;
    }
    eng::Scene* scene = e.ActiveScene();
    if (!scene) return;
    if (!sceneMark_ || sceneMark_->GetScene() != scene) {
        const std::vector<eng::GameObject*> roots = scene->Roots();
        // Returning early leaves money_ and diamonds_ untouched, so a change seen now is still
        // found by the next complete look.
        if (roots.empty()) return;
        // As the bot does: the last root, since early ones may move to the persistent root.
        sceneMark_ = roots.back();
        // This has to happen before the bookings. CloseDay then stores the balance of the last
        // look in the kitchen, and a change that came with the scene switch is booked to the hub.
        EnterScene(scene->BuildIndex());
    }

    const std::int64_t coins = Keys::Money.Get(), gems = Keys::Diamon.Get();
    int upgrades = 0, claims = 0, items = 0;
    std::int64_t claimGems = 0;
    const std::int64_t upgradeCost = UpgradeSpend(&upgrades);
    const std::int64_t masteryCoins = MasteryPay(&claims, &claimGems);
    const std::int64_t shopCost = ShopSpend(&items);
    // This reference must not be used after WatchKitchen, which may start a day: that grows days_
    // and can move its elements, and it changes which record is current. The diamonds below look
    // their record up afresh for this reason.
    Day& d = kitchenDay_ >= 0 ? days_[size_t(kitchenDay_)] : Hub();
    d.upgrades += upgradeCost;
    d.upgradesBought += upgrades;
    d.mastery += masteryCoins;
    d.masteryClaims += claims;
    d.shop += shopCost;
    d.shopBought += items;
    // What is left of the change once the known purchases and claims are taken out.
    const std::int64_t rest = coins - money_ + upgradeCost + shopCost - masteryCoins;
    if (scene_ == GameScenes::kKitchen)
        WatchKitchen(e, bot, rest);
    else
        WatchHub(e, rest);
    const std::int64_t gemRest = gems - diamonds_ - claimGems;
    Day& g = kitchenDay_ >= 0 ? days_[size_t(kitchenDay_)] : Hub();
    // Only the net change is known. If claims brought 8 diamonds but the purse rose by 5, the rest
    // is -3: 8 are booked as earned and 3 as spent.
    g.diamondsEarned += claimGems + std::max<std::int64_t>(gemRest, 0);
    g.diamondsSpent += std::max<std::int64_t>(-gemRest, 0);
    money_ = coins;
    diamonds_ = gems;
    // Must come after money_ and diamonds_ are updated, since NoteHubState copies them.
    if (scene_ == GameScenes::kHub) NoteHubState(e);
}

void BalanceReport::EnterScene(int index) {
    // scene_ still holds the scene being left at this point. The new day is not opened here,
    // because the customers may not be there yet; WatchKitchen keeps trying StartDay.
    if (scene_ == GameScenes::kKitchen) CloseDay();
    scene_ = index;
    if (index == GameScenes::kKitchen) {
        dayStarted_ = false;
        paidSeen_ = winSeen_ = false;
    }
}

// Does nothing until the level has customers, so dayStarted_ tells the caller whether it worked.
// The energy, clock, taps, drags and jar noted here are what WatchKitchen measures against.
void BalanceReport::StartDay(eng::Engine& e, const Autoplayer& bot) {
    LevelController* lc = LevelController::Instance();
    if (!lc || lc->GetCountPlayer() <= 0) return;
    Day d;
    d.day = Keys::CurrentLevelMax.Get() + 1;
    d.level = lc->CurrentLevel;
    d.customers = lc->GetCountPlayer();
    d.lines = OpenLines(*lc);
    for (const auto& p : lc->Players)
        if (p)
            if (const Level* lv = p->GetComponent<Level>(); lv && lv->BonusCharaster) ++d.bonusCustomers;
    d.energyStart = d.energyEnd = energy_ = Keys::Energy.Get();
    d.balanceLeft = d.balanceAfterHub = money_;
    d.diamondsAfterHub = diamonds_;
    const Restaurant r = RestaurantNow();
    d.progress = r.progress;
    d.cheapestUpgrade = r.cheapest;
    d.stars = d.starsAfterHub = StartMenuButtonController::StarsFor(float(r.progress));
    dayStart_ = e.TimeNow();
    tapsAtStart_ = bot.Taps();
    dragsAtStart_ = bot.Drags();
    if (MoneyBonusScripts* jar = MoneyBonusScripts::Instance()) {
        jarFull_ = jar->IsFull();
        jarCoins_ = jar->CountMoney;
    } else {
        jarFull_ = false;
    }
    days_.push_back(d);
    // The day is kept as an index and not as a pointer, since days_ may move its elements when it
    // grows.
    kitchenDay_ = int(days_.size()) - 1;
    dayStarted_ = true;
}

void BalanceReport::WatchKitchen(eng::Engine& e, const Autoplayer& bot, std::int64_t rest) {
    if (!dayStarted_) {
        StartDay(e, bot);
        if (!dayStarted_) {
            // Without a day to book to, the change goes to the hub record so that no coins drop
            // out of the table.
            if (rest != 0) Hub().other += rest;
            return;
        }
    }
    Day& d = days_[size_t(kitchenDay_)];
    UiController* ui = UiController::Instance();
    if (ui && ui->Paid() && !paidSeen_) {
        paidSeen_ = true;
        // Orders get at most what the wallet really rose by: 120 collected with a rest of 100
        // books 100. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow. Whatever remains goes on to the jar and the board.
        const std::int64_t paid =
            std::clamp<std::int64_t>(ui->Purse.Collected(), 0, std::max<std::int64_t>(rest, 0));
        d.orders += paid;
        rest -= paid;
    }
    if (MoneyBonusScripts* jar = MoneyBonusScripts::Instance()) {
        // The jar emptied and the wallet rose by its bonus: collected, not thrown away.
        if (jarFull_ && !jar->IsFull() && jarCoins_ > 0 && rest >= jarCoins_) {
            d.tips += jarCoins_;
            rest -= jarCoins_;
        }
        jarFull_ = jar->IsFull();
        jarCoins_ = jar->CountMoney;
    }
    if (rest > 0)
        d.board += rest;
    else if (rest < 0)
        d.other += rest;

    const int energy = Keys::Energy.Get();
    // Gains and losses between two looks cancel out: using 5 while gaining 1 is booked as 4 used.
    if (energy < energy_) d.energyUsed += energy_ - energy;
    if (energy > energy_) d.energyGained += energy - energy_;
    energy_ = d.energyEnd = energy;
    // With 12 lines at the start and 5 still open, 7 were served. The floor at zero covers
    // customers who bring more lines later.
    if (LevelController* lc = LevelController::Instance()) d.serves = std::max(0, d.lines - OpenLines(*lc));
    // These figures stop at the look that first sees the win panel. That look still updates them,
    // because winSeen_ is set last, and taps or time spent on the panel afterwards stay out.
    if (!winSeen_) {
        // The purse before the win is multiplied: what the orders brought so far.
        if (ui) d.collected = ui->Purse.Collected();
        d.seconds = e.TimeNow() - dayStart_;
        d.taps = bot.Taps() - tapsAtStart_;
        d.drags = bot.Drags() - dragsAtStart_;
        winSeen_ = ui && ui->WinOpened();
    }
}

void BalanceReport::WatchHub(eng::Engine&, std::int64_t rest) {
    Day& d = Hub();
    if (OfflineMoney* om = OfflineMoney::Instance()) {
        const eng::Panel* panel = om->ContainerOffline.Get();
        // The offer counts as taken if its panel still blocks input and the rest covers the whole
        // amount. With an offer of 200 and a rest of 250, the other 50 go to the tables.
        if (panel && panel->blocksInput && om->CountMoney > 0 && rest >= om->CountMoney) {
            d.offline += om->CountMoney;
            rest -= om->CountMoney;
        }
    }
    if (rest > 0)
        d.tables += rest;
    else if (rest < 0)
        d.other += rest;
}

// Runs at each hub look and overwrites the last values, so what stands at the end is the state on
// leaving the hub. The stars on screen are preferred; without their controller they are worked out
// from the progress.
void BalanceReport::NoteHubState(eng::Engine& e) {
    Day& d = Hub();
    d.balanceAfterHub = money_;
    d.diamondsAfterHub = diamonds_;
    const Restaurant r = RestaurantNow();
    d.progress = r.progress;
    d.cheapestUpgrade = r.cheapest;
    d.starsAfterHub = StartMenuButtonController::Instance()
                          ? BotUpgrades::ShownStars(e)
                          : StartMenuButtonController::StarsFor(float(r.progress));
}

void BalanceReport::CloseDay() {
    if (kitchenDay_ < 0) return;
    Day& d = days_[size_t(kitchenDay_)];
    d.won = paidSeen_;
    // balanceLeft keeps the value from the kitchen, while later hub looks move balanceAfterHub on.
    // If no day is open the method returns early, so calling it twice does no harm.
    d.balanceLeft = d.balanceAfterHub = money_;
    d.diamondsAfterHub = diamonds_;
    hubDay_ = kitchenDay_;
    kitchenDay_ = -1;
    dayStarted_ = false;
}

void BalanceReport::OnDayLine(const Autoplayer::DayLine& line) {
    for (auto it = days_.rbegin(); it != days_.rend(); ++it) {
        // The search runs from the newest day back, since a day number can occur more than once
        // when a day was played again. Records already reported are skipped, and a line without a
        // match changes nothing.
        if (it->day != line.day || it->reported) continue;
        // The bot's own figures, so the table reads as its lines do.
        it->reported = true;
        it->won = true;
        it->customers = line.customers;
        it->collected = line.collected;
        it->multiplier = line.multiplier;
        it->balanceLeft = line.balance;
        it->stars = line.stars;
        return;
    }
}

void BalanceReport::Finish(eng::Engine& e, std::string outcome, double wallSeconds) {
    // A day cut short keeps what it did, as not won.
    if (scene_ == GameScenes::kKitchen) CloseDay();
    outcome_ = std::move(outcome);
    wallSeconds_ = wallSeconds;
    gameSeconds_ = e.TimeNow();
}

int BalanceReport::LevelsWon() const {
    // A day counts once CloseDay or OnDayLine has marked it as won, so a day still being played is
    // not included.
    return int(std::count_if(days_.begin(), days_.end(), [](const Day& d) { return d.won; }));
}

std::string BalanceReport::Html() const {
    return BalanceReportPage::Build(*this);
}

bool BalanceReport::Write(const std::filesystem::path& path, std::string* error) const {
    return eng::WriteFileAtomic(path, Html(), error, eng::Backup::None);
}
