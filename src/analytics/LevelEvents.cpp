/*
 * Packs plain level numbers and reward amounts into a LevelEvent and hands it to Analytics.
 */
#include "analytics/LevelEvents.h"

#include "analytics/Analytics.h"

void LevelEvents::LevelStart(int levelNumber) {
    LevelEvent e;
    e.levelNumber = levelNumber;
    e.attemptNumber = 1;
    Analytics::LevelStart(e);
}

void LevelEvents::LevelComplete(int levelNumber, int coins, int diamonds) {
    Product product;
    // Both currencies are listed even when an amount is 0; score stays unset.
    product.virtualCurrencies.push_back({"Coins", "Basic", coins});
    product.virtualCurrencies.push_back({"Gems", "Premium", diamonds});
    LevelEvent e;
    e.levelNumber = levelNumber;
    e.attemptNumber = 1;
    e.reward = Reward{product};
    Analytics::LevelComplete(e);
}
