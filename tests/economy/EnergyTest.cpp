/*
 * Checks how energy refills, is spent and is bought, from the stored value to the label on screen.
 * A test first starts a plain run to get a settings store, writes energy, diamonds or the last
 * session time into it, and starts again with the kitchen parts, whose controllers take up those
 * values. The time-away tests pin the clock to a fixed moment, while the countdown and refill
 * tests drive frames at a fixed step. Results are compared in the controller's field, the settings
 * store and, in places, the label.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/StaticInfo.h"
#include "economy/EnegryController.h"
#include "economy/MoneyController.h"
#include "economy/MoneyMoveScrpts.h"
#include "engine/util/LogCapture.h"

namespace {

// A fixed noon lets the expected time differences be worked out by hand.
const eng::DateTime kNow = *eng::DateTime::FromParts(2024, 5, 10, 12, 0, 0);

size_t FlyingIcons() {
    // Counts the flying components still alive in the scene, so zero means that every icon has
    // been removed.
    return eng::FindObjectsOfType<MoneyMoveScrpts>().size();
}

// Energy and diamonds stored before the kitchen parts start.
void StartKitchen(EconomyGame& g, int energy, int diamonds = 0) {
    // The first start is there to open the settings store; the values must be in it before the
    // second start builds the controllers that read them.
    g.Start();
    eng::Settings().SetInt(StaticInfo::Energy, energy);
    eng::Settings().SetInt(StaticInfo::Diamon, diamonds);
    g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
}

}  // namespace

TEST(Energy, CatchUpForTimeAway) {
    struct Case {
        const char* name;
        int stored;
        std::optional<std::string> lastSession;  // nullopt: never stored
        int expected;
    };
    // A negative span lands in the future: minus three hours gives 15:00 while the clock says
    // 12:00.
    const auto ago = [](eng::TimeSpan t) { return std::optional<std::string>((kNow - t).ToString()); };
    // Each whole minute away is worth one point, within 0 to 100. So 50 and 10 minutes give 60,
    // 125 minutes would give 175 and stop at 100, and a time that is missing, unreadable or ahead
    // of the clock adds nothing.
    const std::vector<Case> cases = {
        {"59 s is no minute", 50, ago(eng::TimeSpan::FromSeconds(59)), 50},
        {"10 min", 50, ago(eng::TimeSpan::FromMinutes(10)), 60},
        {"2 h 5 min capped", 50, ago(eng::TimeSpan::FromParts(0, 2, 5, 0)), 100},
        {"days away", 0, ago(eng::TimeSpan::FromDays(3)), 100},
        {"clock set back", 50, ago(-eng::TimeSpan::FromHours(3)), 50},
        {"unparseable", 50, std::optional<std::string>("10.05.2024 12:00"), 50},
        {"never saved", 50, std::nullopt, 50},
        {"stored above the cap", 130, ago(eng::TimeSpan::FromMinutes(5)), 100},
        {"stored below zero", -7, ago(eng::TimeSpan::FromMinutes(0)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyGame g;
        // Set before both starts, so no real time slips into the difference; the fixture's
        // destructor lifts it again.
        eng::DateTime::SetNowOverride(kNow);
        g.Start();
        eng::Settings().SetInt(StaticInfo::Energy, c.stored);
        if (c.lastSession) eng::Settings().SetString("LastSession", *c.lastSession);
        g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
        EnegryController& e = *EnegryController::Instance();
        EXPECT_EQ(e.CurrentEnergy, c.expected);
        EXPECT_EQ(eng::Settings().GetInt(StaticInfo::Energy, 100), c.expected);
        EXPECT_EQ(e.EnergyText->text, std::to_string(c.expected));
    }
}

// A run that ends without writing "LastSession" (a kill) must not hand the same time away out
// again at the next start; the seconds short of a minute still count later.
TEST(Energy, TimeAwayIsCountedOnceAcrossRestarts) {
    EconomyGame g;
    // This is 11:49:30, or 630 seconds before noon: ten whole minutes with 30 seconds over.
    const std::string session = (kNow - eng::TimeSpan::FromSeconds(10 * 60 + 30)).ToString();
    struct Step {
        const char* what;
        eng::TimeSpan later;                     // after kNow
        std::optional<std::string> lastSession;  // written by hand before the start
        int expected;
    };
    // The steps build on each other and cannot be reordered. The first turns 50 into 60 and leaves
    // 30 seconds; 20 seconds later that makes 50, still no minute; at 40 seconds it makes 70, one
    // point more. The last session time is 3640 seconds back, 60 minutes, and 61 + 60 stops at
    // 100.
    const Step steps[] = {
        {"first start: 10 min", eng::TimeSpan(), session, 60},
        {"restart 20 s later: the 30 s left over and 20 s make no minute", eng::TimeSpan::FromSeconds(20),
         std::nullopt, 60},
        {"restart 40 s later: now they do", eng::TimeSpan::FromSeconds(40), std::nullopt, 61},
        {"a new session an hour back counts from itself", eng::TimeSpan::FromSeconds(40),
         (kNow - eng::TimeSpan::FromHours(1)).ToString(), 100},
    };
    g.Start();
    // Written once, outside the loop: later steps go on from the energy the step before them
    // stored.
    eng::Settings().SetInt(StaticInfo::Energy, 50);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.lastSession) eng::Settings().SetString("LastSession", *s.lastSession);
        eng::DateTime::SetNowOverride(kNow + s.later);
        g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
        EXPECT_EQ(EnegryController::Instance()->CurrentEnergy, s.expected);
    }
}

TEST(Energy, CountdownTextAndOnlineRefill) {
    EXPECT_EQ(EnegryController::CountdownText(15.0f), "0:15");
    EXPECT_EQ(EnegryController::CountdownText(7.2f), "0:07");
    EXPECT_EQ(EnegryController::CountdownText(0.4f), "0:00");

    EconomyGame g;
    StartKitchen(g, 98);
    EnegryController& e = *EnegryController::Instance();
    // At 98 two points are missing, so the countdown starts from the full 15 seconds.
    EXPECT_EQ(e.TimerText->text, "0:15");
    EXPECT_TRUE(e.TimerObject->ActiveSelf());
    g.Run(8.0);
    EXPECT_EQ(e.TimerText->text, "0:07");
    // 8.0 + 7.2 is 15.2 seconds, just past the first point; the spare 0.2 absorbs the frame steps
    // and carries over, so 15 more seconds pass the second.
    g.Run(7.2);
    EXPECT_EQ(e.CurrentEnergy, 99);
    g.Run(15.0);
    EXPECT_EQ(e.CurrentEnergy, 100);
    EXPECT_EQ(eng::Settings().GetInt(StaticInfo::Energy, 0), 100);
    // The timer is looked at after one more frame, when the controller has had an update with full
    // energy.
    g.Frames(1);
    EXPECT_FALSE(e.TimerObject->ActiveSelf());

    // Full for 15 s or more: the point spent comes back on the next frame,
    // then the next one waits the whole 15 s.
    g.Run(20.0);
    // The argument is the amount to spend, not the new value: 100 becomes 99.
    e.SetEnergy(1);
    EXPECT_EQ(e.CurrentEnergy, 99);
    g.Frames(1);
    EXPECT_EQ(e.CurrentEnergy, 100);
    e.SetEnergy(1);
    g.Run(14.5);
    EXPECT_EQ(e.CurrentEnergy, 99);
    g.Run(1.0);
    EXPECT_EQ(e.CurrentEnergy, 100);
}

TEST(Energy, SpendingStopsAtZero) {
    EconomyGame g;
    StartKitchen(g, 1);
    EnegryController& e = *EnegryController::Instance();
    e.SetEnergy(1);
    // The second spend finds nothing left and must leave 0, not -1, in the field and the store.
    e.SetEnergy(1);
    EXPECT_EQ(e.CurrentEnergy, 0);
    EXPECT_EQ(eng::Settings().GetInt(StaticInfo::Energy, 100), 0);
}

TEST(Energy, Refills) {
    struct Case {
        const char* name;
        bool diamond;  // else the free refill
        int energy, diamonds;
        int energyAfter, diamondsAfter;
        size_t icons;
    };
    // The free refill adds 25 up to the cap: 50 gives 75 and 90 gives 100. The diamond refill
    // costs 20 and fills to 100, so 19 diamonds buy nothing. At full energy neither one charges,
    // adds or sends icons.
    const std::vector<Case> cases = {
        {"free at 90", false, 90, 0, 100, 0, 10},      {"free at 50", false, 50, 0, 75, 0, 10},
        {"free at 100", false, 100, 0, 100, 0, 0},     {"diamond with 19", true, 40, 19, 40, 19, 0},
        {"diamond with 20", true, 40, 20, 100, 0, 10}, {"diamond when full", true, 100, 50, 100, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyGame g;
        StartKitchen(g, c.energy, c.diamonds);
        EnegryController& e = *EnegryController::Instance();
        e.ActiveContainer();
        g.Run(0.5);
        EXPECT_TRUE(e.BigContainer->blocksInput);
        (c.diamond ? e.DiamondButton : e.RewardButton)->Click();
        // No frame runs between the click and these checks, so the new values must be stored at
        // once and not when the icons land.
        EXPECT_EQ(e.CurrentEnergy, c.energyAfter);
        EXPECT_EQ(eng::Settings().GetInt(StaticInfo::Energy, 0), c.energyAfter);
        EXPECT_EQ(eng::Settings().GetInt(StaticInfo::Diamon, 0), c.diamondsAfter);
        EXPECT_EQ(FlyingIcons(), c.icons);
        g.Run(1.6);
        EXPECT_EQ(FlyingIcons(), 0u) << "every icon lands and goes";
        EXPECT_EQ(MoneyController::Instance()->DiamondText->text, std::to_string(c.diamondsAfter));
        e.ExitEnegryContainer();
        EXPECT_FALSE(e.BigContainer->blocksInput);
    }
}
