#pragma once
#include "core/Singleton.h"

// The kitchen's level state; drag and drop works only in Game.
class GameController : public Singleton<GameController> {
  public:
    enum class GameState { Default = 0, Game = 1, Win = 2, Lose = 3 };

    GameState State = GameState::Game;
};
