/*
 * Runs the kitchen scene with settings under which a refill or the tips jar has nothing to give,
 * and taps through to the refused button. Each case expects one new refusal with its hint, and
 * unchanged energy, diamonds and money.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RefusalFeedback.h"
#include "engine/storage/SettingsStore.h"
#include "support/TestGame.h"

// Refills and the tips jar that can give nothing still answer the tap, and give nothing.
TEST(KitchenRefusals, RefillsAndAnUnfilledJarAnswerAndChangeNothing) {
    struct Case {
        const char* name;
        int energy, diamonds;
        float tips;
        // Order matters: the first tap opens the panel that holds the second button.
        std::vector<std::string> taps;
        const char* hint;
    };
    const Case cases[] = {
        {"free refill when full", 100, 0, 0.0f, {"Canvas/TopBar/Energy", "RewardButton"}, "Energy full"},
        {"diamond refill with 19",
         40,
         19,
         0.0f,
         {"Canvas/TopBar/Energy", "DiamondButton"},
         "Not enough diamonds"},
        {"diamond refill when full", 100, 50, 0.0f, {"Canvas/TopBar/Energy", "DiamondButton"}, "Energy full"},
        {"collect a jar not full", 100, 0, 0.45f, {"TipsJarButton", "CollectButton"}, "Not full yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        g.AsReturningPlayer();
        eng::Settings().SetInt("Energy", c.energy);
        eng::Settings().SetInt("Diamon", c.diamonds);
        eng::Settings().SetFloat("CountProssentMoneyBonus", c.tips);
        // The settings are written before this load, so the scene starts from them.
        g.LoadScene(2, 3);
        g.Run(1.0);
        // The counter is shared and keeps running, so the case compares the difference.
        const int before = RefusalFeedback::Count();
        for (const std::string& name : c.taps) {
            ASSERT_TRUE(g.TapObject(name)) << name;
            // Gives the panel time to open before the next tap.
            g.Run(0.6);
        }
        EXPECT_EQ(RefusalFeedback::Count(), before + 1);
        EXPECT_EQ(RefusalFeedback::LastHint(), c.hint);
        // The default of -1 makes a lost key fail.
        EXPECT_EQ(eng::Settings().GetInt("Energy", -1), c.energy);
        EXPECT_EQ(eng::Settings().GetInt("Diamon", -1), c.diamonds);
        EXPECT_EQ(eng::Settings().GetInt("Money", 0), 0);
    }
}
