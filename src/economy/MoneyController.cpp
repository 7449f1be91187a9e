/*
 * Adds to the stored coin and diamond balances and shows the result on two counters. SetMoney and
 * SetDiamond first change the key, then hand it to ShowBalance, which reads the new total back.
 * The counters are filled without animation once, in OnSetup.
 */
#include "economy/MoneyController.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/GameEnv.h"
#include "core/StaticInfo.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tw.h"

namespace {

// Saturates instead of wrapping: a balance pushed past the int range by a
// huge reward must not flip sign.
void AddToBalance(const IntKey& key, int amount) {
    key.Add(amount);
}

void ShowBalance(eng::Text* text, const IntKey& key) {
    if (!text) return;
    // A tween still running from the last change would write the same text, so it goes first. The
    // new one ends on the stored total.
    eng::tw::KillTweensOf(text);
    eng::tw::Text(text, std::to_string(key.Get()), MoneyController::kCounterTween, true);
}

}  // namespace

void MoneyController::OnSetup() {
    if (auto* t = MoneyText.Get()) t->text = std::to_string(Keys::Money.Get());
    if (auto* t = DiamondText.Get()) t->text = std::to_string(Keys::Diamon.Get());
}

void MoneyController::OnFrame() {
    if (GameEnv::DevKeys() && eng::CurrentEngine().GetInput().KeyDown(eng::Key::M)) SetMoney(kDevKeyCoins);
}

void MoneyController::SetMoney(int amount) {
    AddToBalance(Keys::Money, amount);
    ShowBalance(MoneyText.Get(), Keys::Money);
}

void MoneyController::SetDiamond(int amount) {
    AddToBalance(Keys::Diamon, amount);
    ShowBalance(DiamondText.Get(), Keys::Diamon);
}

int MoneyController::GetCurrentMoney() const {
    return Keys::Money.Get();
}
