#pragma once
#include "core/TypeSell.h"

class Data;

// What a kitchen level earns: the coin value of a served item and the purse
// of coins collected over the level, paid out (times the win multiplier) at
// its end. Sums saturate instead of wrapping.
class LevelPurse {
  public:
    // Coins for one item of `grade` at mastery level `mastery`:
    // 2.2^grade x 3 x (1.1 + 0.2 x mastery, or 1 at mastery 0), halves to even.
    static int CoinValue(int grade, int mastery);
    // One serve of the item: raises its save record's count and returns its
    // coin value (0 when it has no record).
    static int PayFor(Data& save, TypeSell type, int grade);
    // The same on the running game's save data (0 when there is none).
    static int PayFromSave(TypeSell type, int grade);

    void Collect(int coins);
    void Multiply(int factor);
    int Collected() const { return collected_; }

  private:
    int collected_ = 0;
};
