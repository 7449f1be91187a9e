#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "core/Singleton.h"
#include "engine/input/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

// Sends ten small icons (coins, energy or diamonds) from where a reward was
// earned to its counter. Decoration only: balances change elsewhere.
class MoveMoneyController : public Singleton<MoveMoneyController> {
  public:
    eng::Template PrefabsMoney;
    eng::Template PrefabsDiamond;
    eng::Ref<eng::GameObject> StartPos;
    eng::Ref<eng::GameObject> EndPos;
    // Half-width of the first hop's spread, in canvas units here.
    float RandomPos = 0.05f;
    // 0 coin, 1 energy, 2 diamond.
    std::vector<eng::Sprite> MoneyEnergyDiamond;

    static constexpr int kIcons = 10;

    void OnFrame() override;

    void SpawnMoney(const eng::Transform& from);
    void SpawnDiamond(const eng::Transform& from);
    // To the energy counter `to` (the energy controller knows where it is).
    void SpawnEnergy(const eng::Transform& from, eng::GameObject* to);

  private:
    void Spawn(const eng::Template& prefab, const eng::Transform& from, const eng::Transform& to,
               size_t sprite);
};
