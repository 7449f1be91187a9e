#pragma once
#include "core/Singleton.h"
#include "engine/input/Text.h"
#include "engine/object/GameObject.h"

// The wallet: the only writer of the coin ("Money") and diamond ("Diamon")
// balances, and their counters. It never refuses a change; spenders check
// the balance first.
class MoneyController : public Singleton<MoneyController> {
  public:
    eng::Ref<eng::Text> MoneyText;
    eng::Ref<eng::Text> DiamondText;
    eng::Ref<eng::GameObject> PosTargetMoney;
    eng::Ref<eng::GameObject> PosTargetDiamond;

    static constexpr float kCounterTween = 0.3f;
    static constexpr int kDevKeyCoins = 1000;

    void OnSetup() override;
    void OnFrame() override;

    // Adds the amount (negative to spend) and animates the counter.
    void SetMoney(int amount);
    void SetDiamond(int amount);
    int GetCurrentMoney() const;
    eng::GameObject* GetPosTargetMoney() const { return PosTargetMoney.Get(); }
    eng::GameObject* GetPosTargetDiamond() const { return PosTargetDiamond.Get(); }
};
