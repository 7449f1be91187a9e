#include "economy/MoneyController.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/GameEnv.h"
#include "economy/StaticInfo.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tw.h"

namespace {

// Saturates instead of wrapping: a balance pushed past the int range by a
// huge reward must not flip sign.
void AddToBalance(std::string_view key, int amount) {
    const std::int64_t sum = std::int64_t(eng::Settings().GetInt(key, 0)) + amount;
    const std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    eng::Settings().SetInt(key, int(sum < lo ? lo : sum > hi ? hi : sum));
}

void ShowBalance(eng::Text* text, std::string_view key) {
    if (!text) return;
    eng::tw::KillTweensOf(text);
    eng::tw::Text(text, std::to_string(eng::Settings().GetInt(key, 0)), MoneyController::kCounterTween, true);
}

}  // namespace

void MoneyController::OnSetup() {
    if (auto* t = MoneyText.Get()) t->text = std::to_string(eng::Settings().GetInt(StaticInfo::Money, 0));
    if (auto* t = DiamondText.Get()) t->text = std::to_string(eng::Settings().GetInt(StaticInfo::Diamon, 0));
}

void MoneyController::OnFrame() {
    if (GameEnv::DevKeys() && eng::CurrentEngine().GetInput().KeyDown(eng::Key::M)) SetMoney(kDevKeyCoins);
}

void MoneyController::SetMoney(int amount) {
    AddToBalance(StaticInfo::Money, amount);
    ShowBalance(MoneyText.Get(), StaticInfo::Money);
}

void MoneyController::SetDiamond(int amount) {
    AddToBalance(StaticInfo::Diamon, amount);
    ShowBalance(DiamondText.Get(), StaticInfo::Diamon);
}

int MoneyController::GetCurrentMoney() const {
    return eng::Settings().GetInt(StaticInfo::Money, 0);
}
