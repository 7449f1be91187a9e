#include "economy/EnegryController.h"

#include <algorithm>
#include <cmath>

#include "core/RefusalFeedback.h"
#include "core/StaticInfo.h"
#include "core/StoredKeys.h"
#include "core/TimeAway.h"
#include "economy/MoneyController.h"
#include "economy/MoveMoneyController.h"
#include "engine/Engine.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"

void EnegryController::OnSetup() {
    if (auto* b = RewardButton.Get()) b->AddListener([this] { ClickRewardButton(); });
    if (auto* b = DiamondButton.Get()) b->AddListener([this] { ClickDiamondButton(); });
    Seconds = kSecondsPerPoint;
    // A hand-edited or damaged store must not leave the supply outside 0..100.
    CurrentEnergy = std::clamp(Keys::Energy.Get(), 0, kMax);
    SetEnergyInText(CurrentEnergy);
    CheckOffline();
}

void EnegryController::OnFrame() {
    eng::GameObject* timer = TimerObject.Get();
    if (CurrentEnergy < kMax && timer && !timer->ActiveSelf()) timer->SetActive(true);
    if (Seconds <= 0.0f && CurrentEnergy < kMax) {
        Seconds = kSecondsPerPoint;
        ++CurrentEnergy;
        SetEnergyInText(CurrentEnergy);
    } else if (CurrentEnergy >= kMax && timer && timer->ActiveSelf()) {
        timer->SetActive(false);
    }
    Seconds -= eng::Time::DeltaTime();
    if (auto* t = TimerText.Get()) t->text = CountdownText(Seconds);
}

void EnegryController::SetEnergy(int value) {
    // A spend larger than what is left empties the supply rather than
    // driving it below zero.
    if (CurrentEnergy > 0) CurrentEnergy = std::max(0, CurrentEnergy - value);
    SetEnergyInText(CurrentEnergy);
}

void EnegryController::SetEnergyInText(int energy) {
    if (auto* t = EnergyText.Get()) t->text = std::to_string(energy);
    Keys::Energy.Set(energy);
}

namespace {
constexpr TimeAway kAway{Keys::EnergyPaidFor, Keys::EnergyPaidUntil};
}  // namespace

void EnegryController::CheckOffline() {
    const auto stored = Keys::LastSession.Get();
    if (!stored) return;
    auto last = eng::DateTime::Parse(*stored);
    if (!last) return;  // an unreadable time counts as no time away
    const eng::DateTime now = eng::DateTime::Now();
    // Time away already counted is not counted again when a killed run left "LastSession" behind.
    const eng::DateTime from = kAway.From(*stored, *last, now);
    ts = now - from;
    // A clock set back is no time away, not negative time.
    if (ts < eng::TimeSpan()) ts = eng::TimeSpan();
    const double minutes = double(ts.Days()) * 1440.0 + ts.Hours() * 60.0 + ts.Minutes();
    // Whole minutes are used up, full or not; the seconds left over count next time.
    kAway.Settle(*stored, from + eng::TimeSpan::FromMinutes(ts.Days() * 1440 + std::int64_t(ts.Hours()) * 60 +
                                                            ts.Minutes()));
    if (CurrentEnergy >= kMax) return;
    // A scene value of 0 or less would divide by zero: one point a minute then.
    const double per = MaxMinutes > 0.0f ? double(MaxMinutes) : 1.0;
    const double raw = std::trunc(minutes / per);
    // Capped before the conversion: years away must not overflow the int.
    const int gain = raw >= double(kMax) ? kMax : int(raw);
    eng::Log::Debug("Energy catch-up: +" + std::to_string(gain));
    CurrentEnergy = std::min(kMax, CurrentEnergy + gain);
    SetEnergyInText(CurrentEnergy);
}

void EnegryController::ActiveContainer() {
    if (auto* a = UiAnim.Get()) a->PlayIntro();
    eng::Panel* panel = BigContainer.Get();
    if (!panel) return;
    eng::Ref<eng::Panel> ref = panel;
    eng::tw::Fade(panel, 1.0f, 0.0f).OnComplete([ref] {
        if (auto* p = ref.Get()) p->blocksInput = true;
    });
}

void EnegryController::ExitEnegryContainer() {
    if (auto* a = UiAnim.Get()) a->PlayOutro();
    if (auto* p = BigContainer.Get()) p->blocksInput = false;
}

void EnegryController::ClickRewardButton() {
    // A full supply takes nothing; the tap still answers.
    if (CurrentEnergy >= kMax && RewardButton) RefusalFeedback::Show(RewardButton->gameObject(), kFullHint);
    if (CurrentEnergy < kMax)
        if (auto* mm = MoveMoneyController::Instance(); mm && RewardButton)
            mm->SpawnEnergy(RewardButton->transform(), GetPosTarget());
    CurrentEnergy = std::min(kMax, CurrentEnergy + kFreeRefill);
    SetEnergyInText(CurrentEnergy);
}

void EnegryController::ClickDiamondButton() {
    MoneyController* wallet = MoneyController::Instance();
    if (!wallet) return;
    if (Keys::Diamon.Get() < kDiamondRefillCost || CurrentEnergy >= kMax) {
        if (DiamondButton)
            RefusalFeedback::Show(DiamondButton->gameObject(),
                                  CurrentEnergy >= kMax ? kFullHint : kNoDiamondsHint);
        return;
    }
    CurrentEnergy = kMax;
    if (auto* mm = MoveMoneyController::Instance(); mm && DiamondButton)
        mm->SpawnEnergy(DiamondButton->transform(), GetPosTarget());
    SetEnergyInText(kMax);
    wallet->SetDiamond(-kDiamondRefillCost);
}

std::string EnegryController::CountdownText(float seconds) {
    // Rounded half away from zero, as a "00" number format does.
    const long v = std::lround(double(seconds));
    const long a = v < 0 ? -v : v;
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on literal + string.
    std::string out("0:");
    if (v < 0) out.push_back('-');
    if (a < 10) out.push_back('0');
    out.append(std::to_string(a));
    return out;
}
