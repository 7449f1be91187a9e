/*
 * Pays income from the tables, both while the hub runs and for time away. Timer pays each table in
 * a loop. CheckOffline measures the time since the last session, prices it with OfflineAmount and,
 * if the sum is large enough, opens the panel. The two buttons lead to ClickRewardButton or
 * CloseContainer, and both pass through Settle, which marks the offered time as paid. CountMoney
 * carries the amount from the check to the tap.
 */
#include "economy/OfflineMoney.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/GameSfx.h"
#include "core/HubHooks.h"
#include "core/StoredKeys.h"
#include "core/TimeAway.h"
#include "economy/MoneyController.h"
#include "economy/MoveMoneyController.h"
#include "engine/storage/DateTime.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"

namespace {
// The clamp keeps the result a valid index into SetMoney and LimitOffline, which have kStarCounts
// entries.
int Stars() {
    return std::clamp(HubHooks::Rating.Get().CheckStars(), 0, HubContent::kStarCounts - 1);
}
}  // namespace

std::int64_t OfflineMoney::OfflineAmount(std::int64_t minutes, int perTable, int cap) {
    const std::int64_t perMinute = std::int64_t(std::max(perTable, 0)) * kMinuteFactor;
    // Also keeps the divisions below from dividing by zero; a negative perTable ends here too.
    if (perMinute == 0) return 0;
    // The product is never formed where it could leave the int range: a long
    // absence pays the cap, time moving back stays negative and pays nothing.
    constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
    if (minutes < 0) return minutes < kIntMin / perMinute ? kIntMin : minutes * perMinute;
    // With perTable 5 and cap 1010 a minute is worth 20 and the quotient is 50: 50 minutes pay
    // 1000, 51 pay the full 1010.
    if (minutes > std::int64_t(cap) / perMinute) return cap;
    return minutes * perMinute;
}

void OfflineMoney::OnSetup() {
    if (eng::Button* b = RewardButtonGetMoney.Get()) b->AddListener([this] { ClickRewardButton(); });
    if (eng::Button* b = NoThsnksButton.Get()) b->AddListener([this] { CloseContainer(); });
    StartRoutine(Timer());
    // The key stays 0 until OpenContainer first sets it, so this button shows only before the
    // first offer.
    if (Keys::OpenOfflineMoney.Get() == 0)
        if (eng::GameObject* f = FakeFreeButton.Get()) f->SetActive(true);
}

// Waits before paying, so the first income comes TableSeconds after setup. The rating is read
// again for each table, and the sound and button check run once per round.
eng::Routine OfflineMoney::Timer() {
    for (;;) {
        co_await eng::Wait(TableSeconds);
        for (size_t i = 0; i < Tables.size(); ++i) {
            const int stars = Stars();
            CountStars = stars;
            const int amount = SetMoney[size_t(stars)];
            // Text3D is matched to Tables by position; a table without an entry still pays, just
            // without the animation.
            if (i < Text3D.size())
                if (AminOfflineMoney* a = Text3D[i].Get()) a->StartAmin(amount);
            if (MoneyController* m = MoneyController::Instance())
                m->SetMoney(amount);
            else
                Keys::Money.Add(amount);
        }
        if (!Tables.empty()) {
            GameSfx::Play(GameSfx::Coin);
            HubHooks::Restaurant.Get().CheckMoneyAllButton();
        }
    }
}

namespace {
constexpr TimeAway kAway{Keys::OfflinePaidFor, Keys::OfflinePaidUntil};
}  // namespace

void OfflineMoney::CheckOffline() {
    const auto stored = Keys::LastSession.Get();
    if (!stored) return;
    const auto then = eng::DateTime::Parse(*stored);
    if (!then) return;
    const eng::DateTime now = eng::DateTime::Now();
    // Time away already paid is not paid again, whatever "LastSession" says after a kill.
    const eng::DateTime from = kAway.From(*stored, *then, now);
    ts = now - from;
    // Whole minutes, with seconds dropped: 1 day, 2 hours and 5 minutes give 1440 + 120 + 5 =
    // 1565.
    const std::int64_t minutes = ts.Days() * 1440 + std::int64_t(ts.Hours()) * 60 + ts.Minutes();
    const int stars = Stars();
    CountStars = stars;
    const std::int64_t amount = OfflineAmount(minutes, SetMoney[size_t(stars)], LimitOffline[size_t(stars)]);
    CountMoney = int(
        std::clamp<std::int64_t>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    eng::Log::Debug("offline earnings " + std::to_string(CountMoney) + " for " + std::to_string(minutes) +
                    " minutes");
    // With the default of 100, an amount of 100 shows nothing and 101 opens the panel. Returning
    // here settles nothing, and negative amounts leave here too.
    if (CountMoney <= PanelOver) return;
    if (eng::Text* t = CountMoneyOffline.Get()) {
        char shown[24];
        std::snprintf(shown, sizeof shown, "+%d", CountMoney);
        t->text = shown;
    }
    // Keeps the moment the amount was worked out, so Settle marks time up to the offer and not up
    // to the later tap.
    offeredAt_ = now;
    offeredFor_ = *stored;
    OpenContainer();
}

void OfflineMoney::OpenContainer() {
    Keys::OpenOfflineMoney.Set(1);
    // Arms the reward button again for this opening; closing the panel does not reset it.
    collecting_ = false;
    if (Sun* s = _Sun.Get()) s->Active(true);
    if (eng::Panel* p = ContainerOffline.Get()) {
        p->blocksInput = true;
        eng::tw::KillTweensOf(p);
        eng::tw::Fade(p, 1.0f, kFade);
    }
    GameSfx::Play(GameSfx::Pop);
}

void OfflineMoney::ClickRewardButton() {
    // One payment per opening, however fast the taps.
    if (collecting_) return;
    collecting_ = true;
    Settle();
    GameSfx::Play(GameSfx::Coin);
    if (MoneyController* m = MoneyController::Instance())
        m->SetMoney(CountMoney);
    else
        Keys::Money.Add(CountMoney);
    // The delayed close calls Settle a second time, which does nothing because offeredAt_ is
    // already empty.
    eng::tw::Delay(gameObject(), kCloseDelay, [this] { CloseContainer(); });
    if (MoveMoneyController* mm = MoveMoneyController::Instance())
        if (eng::Text* t = CountMoneyOffline.Get()) mm->SpawnMoney(t->gameObject()->transform);
    HubHooks::Restaurant.Get().CheckMoneyAllButton();
}

// Clearing offeredAt_ makes this work once per offer, so the collect and close paths can both call
// it.
void OfflineMoney::Settle() {
    if (offeredAt_) kAway.Settle(offeredFor_, *offeredAt_);
    offeredAt_.reset();
}

void OfflineMoney::CloseContainer() {
    // Collected or declined: this time away is settled either way.
    Settle();
    if (Sun* s = _Sun.Get()) s->Diactive();
    if (eng::Panel* p = ContainerOffline.Get()) {
        // Input is released at once, not when the fade ends, so the hub responds while the panel
        // is still fading.
        p->blocksInput = false;
        eng::tw::KillTweensOf(p);
        eng::tw::Fade(p, 0.0f, kFade);
    }
}
