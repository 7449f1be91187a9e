#pragma once
#include <vector>

#include "core/Singleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/time/Routine.h"
#include "hub/Bot.h"

// Runs the restaurant's visitors: four wait in the queue at set-up, one more
// comes in through the door every second while the queue has room, and every
// 3 to 9 s the head (once it stands still) goes to a table and the others move
// up one point. Visitors are decoration: nothing they do is stored.
class SpawnBotController : public Singleton<SpawnBotController> {
  public:
    // Set in the scene.
    std::vector<eng::Template> Bots;
    std::vector<eng::Ref<eng::GameObject>> PointTable;
    std::vector<eng::Ref<eng::GameObject>> PointQueue;
    eng::Ref<eng::GameObject> Finish;
    // Runtime.
    std::vector<eng::Ref<eng::GameObject>> CurrentPointsTable;
    std::vector<eng::Ref<Bot>> CurrentBotInQueue;

    // Hands out a table point: each once per pass, in random order.
    eng::GameObject* GetPointRandom();

    void OnSetup() override;
    void OnFrame() override;

  private:
    void SpawnBot();
    void SpawnBotStart();
    void NextQueue();
    void UpdatePoint();
    eng::Routine TimerQueue();
    eng::Routine SpawnBotTimer();
    Bot* SpawnOne();
    void Prune();
};
