#pragma once
#include <memory>
#include <vector>

#include "core/InfoCharaster.h"
#include "core/ScriptebleObjectLevel.h"
#include "core/Singleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "kitchen/KitchenHooks.h"

class Level;

// Runs one kitchen level: picks the definition, lays out the customers and
// the starting cells, moves the queue after each walk-away and opens the win
// panel when nobody is left.
class LevelController : public Singleton<LevelController>, public IKitchenQueue {
  public:
    std::vector<std::shared_ptr<ScriptebleObjectLevel>> Levels;
    std::vector<eng::Template> ObjectPlayer;
    std::vector<eng::Ref<eng::GameObject>> Points;
    eng::Template CellPrefabs;
    int CurrentLevel = 0;
    std::vector<eng::Ref<eng::GameObject>> Players;
    eng::Ref<Level> FirstCharaster;
    InfoCharaster BonusCharaster;
    std::vector<InfoCharaster> StartInfoCurrentLevel;
    std::shared_ptr<ScriptebleObjectLevel> CurrentLevelObj;

    // Entry 0 of Players; only meaningful while a customer is left.
    eng::GameObject* GetCurrentCharaster() const;
    int GetCountPlayer() const { return static_cast<int>(Players.size()); }

    void OnSetup() override;
    void OnInstance() override { KitchenHooks::Queue.Set(this); }
    void OnDestroy() override { KitchenHooks::Queue.Clear(this); }
    void SpawnLevel();
    void StartGame();
    void NextPlayer() override;
    void TimerNextPlayer() override;

    int CustomerCount() const override { return GetCountPlayer(); }
    eng::GameObject* CurrentCustomer() const override;
    bool ServeCurrent(TypeSell type, int grade, bool salted, bool grilled) override;
    bool CurrentWantsGrilled() const override;
    void NextLevel();

    // True once the last customer has left and the win panel was asked for.
    bool GetLevelWon() const { return LevelWon; }

  private:
    bool LevelWon = false;
};
