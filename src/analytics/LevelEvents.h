#pragma once

// The two level events the kitchen sends, with the values it passes.
class LevelEvents {
  public:
    // A kitchen level begins: attempt 1, no score.
    static void LevelStart(int levelNumber);
    // The player moves on from a won level, with the balances at that moment.
    static void LevelComplete(int levelNumber, int coins, int diamonds);
};
