/*
 * Checks the customer queue of a kitchen day from loading to winning. Most tests fill `levels`
 * through Def and Order, write the settings, and then load, because the level position and the
 * bonus customer are settled from the settings during that load. After that, StartGame shows the
 * first order, Spawn serves a dish directly, and stepping the clock lets the tray handover and
 * walk-away play out. Current() and Tray() follow the queue, so a test that needs the leaving
 * customer or the old tray keeps a pointer before the change. The last test does without the
 * fixture and plays the real scene by drags and taps.
 */
#include <climits>
#include <set>

#include "engine/util/LogCapture.h"
#include "kitchen/ArmScript.h"
#include "kitchen/CellScript.h"
#include "kitchen/LevelFixture.h"

namespace {

// Long enough for the tray handover, the walk-away and the next walk-up.
constexpr double kCustomerChange = 5.0;

// Positions and scales reached by animation carry rounding error, so a distance under 0.01 counts
// as equal.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 0.01f;
}

}  // namespace

// With five levels, a stored 7 plays 7 % 5 = 2, and NextLevel stores 3: one past the position
// played, not 8. Playing 4 stores 5 unwrapped, which the next load turns into 0. CurrentLevelMax
// counts on from 10 to 11 whatever the wrap did.
TEST_F(LevelTest, CurrentLevelWrapsAndStoresThePositionJustPlayed) {
    struct Case {
        int stored, played, storedAfter;
    };
    // Any stored position is taken modulo the level count, however large a hand edit made it.
    for (Case c : {Case{7, 2, 3}, Case{4, 4, 5}, Case{5, 0, 1}, Case{0, 0, 1}, Case{INT_MAX, 2, 3}}) {
        SCOPED_TRACE(c.stored);
        levels.clear();
        for (int i = 0; i < 5; ++i) levels.push_back(Def({Order({{X, i % 4}})}));
        eng::Settings().SetInt("CurrentLevel", c.stored);
        eng::Settings().SetInt("CurrentLevelMax", 10);
        Load();
        EXPECT_EQ(Flow().CurrentLevel, c.played);
        EXPECT_EQ(Flow().CurrentLevelObj, levels[size_t(c.played)]);
        Flow().NextLevel();
        EXPECT_EQ(eng::Settings().GetInt("CurrentLevel"), c.storedAfter);
        EXPECT_EQ(eng::Settings().GetInt("CurrentLevelMax"), 11);
    }
}

TEST_F(LevelTest, BonusCustomerOnlyOnOddPositionsOnceLabDishesExist) {
    struct Case {
        int position, alchimy;
        bool bonus;
    };
    const std::vector<InfoCharaster> made = {Order({{X, 1, 0}}), Order({{Y, 0, -1, true}, {X, 0}}),
                                             Order({{X, 2}})};
    for (Case c :
         {Case{1, 0, false}, Case{1, 3, true}, Case{3, 1, true}, Case{0, 5, false}, Case{2, 3, false}}) {
        // The second play reuses the definitions of the first, so a bonus order left behind in the
        // shared level would show up there.
        for (int play = 0; play < 2; ++play) {
            SCOPED_TRACE(testing::Message()
                         << "position " << c.position << " alchimy " << c.alchimy << " play " << play);
            if (play == 0) {
                levels.clear();
                for (int i = 0; i < 4; ++i) levels.push_back(Def(made));
            }
            eng::Settings().SetInt("CurrentLevel", c.position);
            eng::Settings().SetInt("AlchimyOpen", c.alchimy);
            // Has to exist before Load, because the "BonusLevel" message is written while the
            // level loads.
            eng::LogCapture log;
            Load();
            int bonusCustomers = 0;
            for (int i = 0; i < Flow().GetCountPlayer(); ++i) {
                Level* l = Customer(i);
                if (!l->BonusCharaster) continue;
                ++bonusCustomers;
                // The bonus order replaces the whole list: even a customer made with two dishes
                // ends up with exactly one entry.
                ASSERT_EQ(l->TypeCurrent, std::vector<TypeSell>{TypeSell::Bonus});
                EXPECT_GE(l->Index[0], 0);
                // The dish index is drawn below the number of opened dishes: 3 opened allows 0, 1
                // or 2, and 1 opened allows only 0.
                EXPECT_LT(l->Index[0], c.alchimy);
                // A bonus order carries no salt or grill flags, whatever the arrays held.
                EXPECT_TRUE(l->Selt.empty());
                EXPECT_TRUE(l->Grill.empty());
            }
            EXPECT_EQ(bonusCustomers, c.bonus ? 1 : 0);
            EXPECT_EQ(log.Contains(eng::LogLevel::Debug, "BonusLevel"), c.bonus);
            // The shared definition is back as made, so the second play starts clean.
            EXPECT_EQ(levels[size_t(c.position)]->GetInfo(), made);
        }
    }
}

TEST_F(LevelTest, BonusDishesCoverEveryOpenedDish) {
    levels = {Def({Order({{X, 0}})}), Def({Order({{X, 0}}), Order({{X, 1}})})};
    eng::Settings().SetInt("AlchimyOpen", 3);
    std::set<int> dishes;
    // Seeds 1 to 40 are fixed, so each run draws the same dishes; the loop ends early once all
    // three have been seen.
    for (int seed = 1; seed <= 40 && dishes.size() < 3; ++seed) {
        eng::Rng().Seed(std::uint64_t(seed));
        // Position 1 is odd, which the bonus customer requires, and it is written again before
        // each load so that every seed plays the same level.
        eng::Settings().SetInt("CurrentLevel", 1);
        Load();
        for (int i = 0; i < Flow().GetCountPlayer(); ++i)
            if (Customer(i)->BonusCharaster) dishes.insert(Customer(i)->Index[0]);
    }
    EXPECT_EQ(dishes, (std::set<int>{0, 1, 2}));
}

TEST_F(LevelTest, CustomersStandAtTheirPointsWithOrdersHiddenUntilPlayStarts) {
    LoadWith({Order({{X, 0}}), Order({{X, 1}}), Order({{Y, 0}})});
    ASSERT_EQ(Flow().GetCountPlayer(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(Customer(i)->gameObject()->transform.Position(), PointPos(i)));
        EXPECT_FALSE(Customer(i)->GridIcon->ActiveSelf());
    }
    EXPECT_EQ(Flow().FirstCharaster.Get(), Customer(0));
    Flow().StartGame();
    // Starting play reveals the order of the customer at the front only; the one behind keeps it
    // hidden until the queue moves up.
    EXPECT_TRUE(Current()->GridIcon->ActiveSelf());
    EXPECT_FALSE(Customer(1)->GridIcon->ActiveSelf());
}

TEST_F(LevelTest, QueueMovesUpAfterEachWalkAwayAndTheLastOneWins) {
    LoadWith({Order({{X, 0}}), Order({{X, 1}}), Order({{Y, 0}})});
    Flow().StartGame();
    game.Frames(2);
    for (int served = 0; served < 3; ++served) {
        SCOPED_TRACE(served);
        const int left = 3 - served;
        ASSERT_EQ(Flow().GetCountPlayer(), left);
        // Both pointers are taken before serving: after the walk-away, Current() is the next
        // customer and the table holds another tray.
        Level* leaving = Current();
        eng::GameObject* tray = Tray().GetCurrentObject();
        // Serves exactly what this customer asked for, which completes the one-dish order and sets
        // off the departure.
        leaving->Spawn(leaving->TypeCurrent[0], leaving->Index[0], false, false);
        game.Run(kCustomerChange);

        EXPECT_EQ(Flow().GetCountPlayer(), left - 1);
        // The full tray left in the customer's hand; a new one stands on the table.
        auto* arm = leaving->gameObject()->GetComponentInChildren<ArmScript>();
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(tray->Parent(), arm->Arm.Get());
        EXPECT_NE(Tray().GetCurrentObject(), tray);
        EXPECT_TRUE(Near(Tray().GetCurrentObject()->transform.localScale, glm::vec3(1.0f)));
        // Walked away: left along x and no longer blinking.
        EXPECT_LT(leaving->gameObject()->transform.Position().x, -9.0f);
        EXPECT_FALSE(leaving->EyeActive);
        // Those left have moved up, so the customer at index i stands at point i again, not at the
        // point where it began.
        for (int i = 0; i < Flow().GetCountPlayer(); ++i)
            EXPECT_TRUE(Near(Customer(i)->gameObject()->transform.Position(), PointPos(i)))
                << "customer " << i;
        if (Flow().GetCountPlayer() > 0) {
            EXPECT_TRUE(Current()->IsOrderShown());
            // The day is not won while someone still waits; only after the third pass, with the
            // queue empty, does the check below the loop expect a win.
            EXPECT_FALSE(Flow().GetLevelWon());
        }
    }
    EXPECT_TRUE(Flow().GetLevelWon());
}

TEST_F(LevelTest, NewTrayGrowsAfterHalfASecond) {
    LoadWith({Order({{X, 0}}), Order({{X, 0}})});
    Flow().StartGame();
    game.Frames(2);
    Current()->Spawn(X, 0, false, false);
    eng::GameObject* first = Tray().GetCurrentObject();
    game.Run(0.3);
    // Still the customer's leaving clip: no handover yet.
    EXPECT_EQ(Tray().GetCurrentObject(), first);
    while (Tray().GetCurrentObject() == first) game.Frames(1);
    eng::GameObject* fresh = Tray().GetCurrentObject();
    // The new tray is on the table from the handover on but has zero scale, so it can't be seen
    // yet.
    EXPECT_EQ(fresh->transform.localScale, glm::vec3(0.0f));
    // 0.45 s stays just short of the half-second delay, so the scale must still be exactly zero.
    // The next 0.6 s brings the total to 1.05 s, by which time the growth has to be finished.
    game.Run(0.45);
    EXPECT_EQ(fresh->transform.localScale, glm::vec3(0.0f));
    game.Run(0.6);
    EXPECT_TRUE(Near(fresh->transform.localScale, glm::vec3(1.0f)));
}

// The whole kitchen scene on day 1, played through the pointer (past the tutorial).
TEST(KitchenScene, DayOneIsPlayedThroughThePointer) {
    TestGame game;
    game.AsReturningPlayer();
    game.LoadScene(2, 3);
    LevelController* flow = LevelController::Instance();
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(flow->GetCountPlayer(), 2);
    auto screenOf = [](glm::vec3 w) { return glm::vec2(eng::Camera::Main()->WorldToScreenPoint(w)); };
    // Worked out anew at each call, since the current customer changes; the 1.6 added to y aims
    // above the customer's origin.
    auto customerPoint = [&] {
        return screenOf(flow->GetCurrentCharaster()->transform.Position() + glm::vec3(0.0f, 1.6f, 0.0f));
    };
    auto cells = [] { return eng::FindObjectsOfType<CellScript>(); };
    // Gives the lower panel time to fade in, as it takes no touches before that.
    game.Run(0.7);
    Level* first = flow->GetCurrentCharaster()->GetComponent<Level>();
    ASSERT_TRUE(first->IsOrderShown());

    // Day 1 starts with two tomatoes: merge them and serve the sauce.
    std::vector<CellScript*> start = cells();
    ASSERT_EQ(start.size(), 2u);
    game.Drag(screenOf(start[0]->gameObject()->transform.Position()),
              screenOf(start[1]->gameObject()->transform.Position()));
    ASSERT_EQ(cells().size(), 1u);
    CellScript* merged = cells()[0];
    // Two equal cells of index 0 merge into one of index 1, which is the grade the first customer
    // ordered.
    ASSERT_EQ(merged->GetIndex(), 1);
    ASSERT_TRUE(first->GetInfoForType(merged->GetType(), 1));
    game.Drag(screenOf(merged->gameObject()->transform.Position()), customerPoint());
    EXPECT_TRUE(cells().empty());
    game.Run(5.0);
    ASSERT_EQ(flow->GetCountPlayer(), 1);
    Level* second = flow->GetCurrentCharaster()->GetComponent<Level>();
    EXPECT_TRUE(second->IsOrderShown());

    // Then one from the dispenser, dropped on the customer a script names: the one in line, not the one gone.
    ASSERT_TRUE(game.TapObject("Dispenser0"));
    game.Run(0.4);
    ASSERT_EQ(cells().size(), 1u);
    // Both the bare name and the full path must resolve to the customer in line, although the
    // served one had the same name.
    EXPECT_EQ(FindObjectForScript(game.E(), "Customer"), flow->GetCurrentCharaster());
    EXPECT_EQ(FindObjectForScript(game.E(), "Kitchen/Customers/Customer"), flow->GetCurrentCharaster());
    const std::optional<glm::vec2> named = game.ScreenOf("Customer");
    ASSERT_TRUE(named);
    game.Drag(screenOf(cells()[0]->gameObject()->transform.Position()), *named);
    game.Run(5.0);
    EXPECT_EQ(flow->GetCountPlayer(), 0);
    EXPECT_TRUE(flow->GetLevelWon());
}
