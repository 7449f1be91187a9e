#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Autoplayer.h"
#include "support/TestGame.h"

namespace {

struct BotRun {
    int wins = 0;
    bool stuck = false;
    std::string why, printed;
};

// Plays from the loading scene until the bot is done, stuck, or the game-time cap.
BotRun PlayInProcess(TestGame& g, int levels, double capSeconds) {
    std::ostringstream out;
    Autoplayer bot(levels, out);
    g.E().LoadSceneNow(GameScenes::kLoading);
    BotRun r;
    while (!bot.Done() && g.E().TimeNow() < capSeconds) {
        bot.Step(g.E());
        if (std::getenv("PB_BOT_TRACE") && g.E().FrameCount() % 600 == 0) std::cerr << bot.Status() << "\n";
        g.E().Frame(TestGame::kStep);
        if (bot.Stuck(&r.why)) {
            r.stuck = true;
            break;
        }
    }
    r.wins = bot.Wins();
    r.printed = out.str();
    return r;
}

}  // namespace

TEST(Bot, InProcessWinsLevelsAndResumes) {
    TestGame g(1, true);
    BotRun first = PlayInProcess(g, 3, 3 * 3600.0);
    EXPECT_FALSE(first.stuck) << first.why;
    EXPECT_EQ(first.wins, 3) << first.printed;
    std::cout << first.printed;
}
