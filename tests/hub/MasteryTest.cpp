/*
 * Plays the mastery panel of the real hub scene: stored serve counts light up claims, a claim pays
 * coins and diamonds, and the row, bubbles, wallet and save file must all agree afterwards. Each
 * test fills in the day, the open dispenser count and the records first, because LoadHub writes
 * them to disk before the scene reads them. Rows and tabs are then reached by taps on named
 * objects, and results are read from the stored keys and the live components. The last test
 * carries a claim on into the kitchen to see its effect on earnings.
 */
#include "core/RefusalFeedback.h"
#include "engine/input/Panel.h"
#include "engine/input/UiEventSystem.h"
#include "hub/HubFixture.h"
#include "hub/SpawnCellWorkSpace.h"
#include "kitchen/CellScript.h"
#include "kitchen/GridCellController.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/UiController.h"

namespace {

// Ingredient kinds, used as the first half of a record key and as the index of a kind's bubble.
constexpr int kTomato = 0, kEgg = 1;

// Rows are numbered through all kinds in one run, and ClaimN uses the same number. Tomato fills
// rows 0 to 4, so egg grade 0 is row 5. The row exists only once the hub is loaded.
CellWorkSpace* Row(int p) {
    return SpawnCellWorkSpace::Instance()->CellAll[size_t(p)].Get();
}
// The panel on the claim button, whose alpha and blocksInput show whether the claim is lit or
// spent.
eng::Panel* ClaimPanel(int p) {
    return Row(p)->NextLevelButton->gameObject()->GetComponent<eng::Panel>();
}
eng::GameObject* Bubble(int kind) {
    return SpawnCellWorkSpace::Instance()->BubbleButtonObject[size_t(kind)].Get();
}
std::string BubbleText(int kind) {
    return Bubble(kind)->GetComponentInChildren<eng::Text>(true)->text;
}

}  // namespace

TEST(Mastery, ClaimAtLevelZeroPaysRaisesTheLevelAndSavesAtOnce) {
    HubFixture g;
    g.Store(11, 7, 0);
    g.records[{kTomato, 0}] = {7, 0};  // served past the claim: capped to 5
    g.LoadHub();
    CellWorkSpace* row = Row(0);
    EXPECT_EQ(row->CountText->text, "5/5");
    EXPECT_EQ(row->GetInfo()->CurrentCount, 5);
    EXPECT_FLOAT_EQ(row->ProggresBar->EffectiveFill(), 1.0f);
    EXPECT_TRUE(row->GetActiveButton());
    EXPECT_FLOAT_EQ(ClaimPanel(0)->alpha, 1.0f);
    EXPECT_EQ(row->MoneyText->text, "50");
    EXPECT_EQ(row->DiamondText->text, "5");

    g.Open("WorkSpaceButton");
    ASSERT_TRUE(g.TapObject("Claim0"));
    EXPECT_EQ(Keys::Money.Get(), 50);
    EXPECT_EQ(Keys::Diamon.Get(), 5);
    EXPECT_EQ(row->GetInfo()->Level, 1);
    // The count starts again from zero: the two serves beyond the five needed are not carried over
    // to the next level.
    EXPECT_EQ(row->GetInfo()->CurrentCount, 0);
    EXPECT_EQ(row->LevelText->text, "1");
    EXPECT_EQ(row->CountText->text, "0/5");
    EXPECT_EQ(row->MoneyText->text, "100");
    EXPECT_EQ(row->DiamondText->text, "10");
    EXPECT_FALSE(row->GetActiveButton());
    EXPECT_FLOAT_EQ(ClaimPanel(0)->alpha, 0.3f);
    // A spent claim is dimmed and also stops catching input.
    EXPECT_FALSE(ClaimPanel(0)->blocksInput);
    // On disk before any pause or quit.
    EXPECT_EQ(g.SavedRecord(kTomato, 0)["Level"], 1);
    EXPECT_EQ(g.SavedRecord(kTomato, 0)["CurrentCount"], 0);

    // The spent button takes no second claim.
    ASSERT_TRUE(g.TapObject("Claim0"));
    g.Run(0.5);
    EXPECT_EQ(Keys::Money.Get(), 50);
    EXPECT_EQ(row->GetInfo()->Level, 1);
}

// A tap on a row beside its claim button always answers; only the button claims.
TEST(Mastery, ATapOnARowBesideItsClaimAnswersWithAHint) {
    HubFixture g;
    g.Store(12, 7, 0);
    // One row is ready to claim and the next has 2 of its 5 serves, which gives the \"Serve 3
    // more\" hint.
    g.records[{kTomato, 0}] = {5, 0};
    g.records[{kTomato, 1}] = {2, 0};
    g.LoadHub();
    g.Open("WorkSpaceButton");
    struct Case {
        const char* row;
        const char* hint;
    };
    for (const Case& c : {Case{"MasteryRow0", "Tap to claim"}, Case{"MasteryRow1", "Serve 3 more"}}) {
        SCOPED_TRACE(c.row);
        // The refusal count is a running total, so it is compared with its value just before the
        // tap.
        const int refusals = RefusalFeedback::Count();
        ASSERT_TRUE(g.TapObject(c.row));
        EXPECT_EQ(RefusalFeedback::Count(), refusals + 1);
        EXPECT_EQ(RefusalFeedback::LastHint(), c.hint);
        g.Run(1.5);
    }
    // Neither tap paid anything, and the full row is still waiting to be claimed.
    EXPECT_EQ(Keys::Money.Get(), 0);
    EXPECT_TRUE(Row(0)->GetActiveButton());
}

TEST(Mastery, RewardsDoubleWithTheLevelAndStayFiniteForHugeLevels) {
    struct Case {
        int level;
        int coins, diamonds;
        std::string coinText;
    };
    // Rewards are 50 coins and 5 diamonds times 2 to the power of the level: level 18 gives 50 x
    // 262144 = 13107200, shown in exponent form. For level 100000 the text equals 50 x 2^120, so
    // the doubling stops while the value still fits a float, and the wallet amount is held at
    // INT_MAX.
    for (const Case& c :
         {Case{0, 50, 5, "50"}, Case{1, 100, 10, "100"}, Case{5, 1600, 160, "1600"},
          Case{18, 13107200, 1310720, "1.31072E+07"}, Case{100000, INT_MAX, INT_MAX, "6.64614E+37"}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(SpawnCellWorkSpace::WalletAmount(SpawnCellWorkSpace::CoinReward(c.level)), c.coins);
        EXPECT_EQ(SpawnCellWorkSpace::WalletAmount(SpawnCellWorkSpace::DiamondReward(c.level)), c.diamonds);
        EXPECT_EQ(SpawnCellWorkSpace::RewardText(SpawnCellWorkSpace::CoinReward(c.level)), c.coinText);
    }
}

TEST(Mastery, KindBubbleCountsLitRowsAndHidesWhenNoneAreLeft) {
    HubFixture g;
    g.Store(12, 7, 0);
    // Both egg rows are lit though their levels differ, and no tomato row is, so just one kind
    // gets a bubble.
    g.records[{kEgg, 0}] = {5, 0};
    g.records[{kEgg, 1}] = {6, 2};
    g.LoadHub();
    EXPECT_TRUE(Bubble(kEgg)->ActiveSelf());
    EXPECT_EQ(BubbleText(kEgg), "2");
    EXPECT_FALSE(Bubble(kTomato)->ActiveSelf());
    EXPECT_TRUE(g.Menu()->gameObject()->Find("WorkSpaceButton/MasteryBubble")->ActiveSelf());

    g.Open("WorkSpaceButton");
    // The egg rows sit on the second tab, while the panel starts on the first, so the tab has to
    // be changed before they can be tapped.
    ASSERT_TRUE(g.TapObject("MasteryTab1"));
    ASSERT_TRUE(g.TapObject("Claim5"));
    EXPECT_EQ(BubbleText(kEgg), "1");
    ASSERT_TRUE(g.TapObject("Claim6"));
    EXPECT_FALSE(Bubble(kEgg)->ActiveSelf());
    // The start menu bubble follows the same claims and goes out with the last lit row.
    EXPECT_FALSE(g.Menu()->gameObject()->Find("WorkSpaceButton/MasteryBubble")->ActiveSelf());
    // Level 2 before the claim: 200 coins and 20 diamonds, on top of level 0's 50 and 5.
    EXPECT_EQ(Keys::Money.Get(), 250);
    EXPECT_EQ(Keys::Diamon.Get(), 25);
}

TEST(Mastery, TabsFromTheOpenDispenserCountOnAreLocked) {
    struct Case {
        int dopButton;
        int firstLocked;
    };
    // The stored count is also the index of the first locked tab: 0 locks all seven, 3 leaves tabs
    // 0 to 2 open, and 7 locks none.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{7, 7}}) {
        SCOPED_TRACE("DopButton " + std::to_string(c.dopButton));
        HubFixture g;
        g.AsReturningPlayer();
        g.Store(11, c.dopButton, 0);
        g.LoadHub();
        SpawnCellWorkSpace* m = SpawnCellWorkSpace::Instance();
        ASSERT_EQ(m->UpButton.size(), 7u);
        for (size_t t = 0; t < m->UpButton.size(); ++t) {
            eng::GameObject* tab = m->UpButton[t]->gameObject();
            const bool locked = int(t) >= c.firstLocked;
            EXPECT_EQ(tab->GetComponent<eng::Button>()->interactable, !locked) << t;
            // The lock is also visible: the tab's first child shows the closed sprite exactly when
            // the tab is locked.
            EXPECT_EQ(tab->Child(0)->GetComponent<eng::Image>()->sprite == m->SpriteCloseButton, locked) << t;
        }
        // Tab 0 is shown from the start, locked or not.
        EXPECT_TRUE(m->GridScrolle[0]->ActiveSelf());
        EXPECT_EQ(m->CurrentOpenContainer.Get(), m->GridScrolle[0].Get());
        g.Open("WorkSpaceButton");
        // What a finger (and the state dump) meets: the tab itself, taking taps only while open.
        for (size_t t = 0; t < m->UpButton.size(); ++t)
            EXPECT_EQ(eng::UiEventSystem::WouldTap(g.E(),
                                                   m->UpButton[t]->gameObject()->GetComponent<eng::Button>()),
                      int(t) < c.firstLocked)
                << t;
        // A tap on a locked tab leaves the shown tab and answers with a refusal.
        const int refusals = RefusalFeedback::Count();
        ASSERT_TRUE(g.TapObject("MasteryTab6"));
        // Tab 6 is open only in the last case, where the tap switches to it without a refusal. In
        // the other two cases the shown tab stays and the refusal count goes up.
        EXPECT_EQ(m->CurrentOpenContainer.Get() == m->GridScrolle[6].Get(), c.firstLocked > 6);
        EXPECT_EQ(RefusalFeedback::Count() > refusals, c.firstLocked <= 6);
    }
}

TEST(Mastery, StartMenuBubbleShowsFromDayTwelveWhileARowIsLit) {
    struct Case {
        int day;
        bool lit;
        bool shown;
    };
    // Day 11 with a lit row pins the lower edge, and day 12 without one shows that the day alone
    // is not enough.
    for (const Case& c :
         {Case{11, true, false}, Case{12, true, true}, Case{12, false, false}, Case{30, true, true}}) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        HubFixture g;
        g.Store(c.day, 7, 0);
        // A row of kind 3 is outside the first tab, so the bubble must look at all kinds and not
        // just the tab on show.
        if (c.lit) g.records[{3, 2}] = {5, 0};
        g.LoadHub();
        EXPECT_EQ(g.Menu()->gameObject()->Find("WorkSpaceButton/MasteryBubble")->ActiveSelf(), c.shown);
    }
}

// A claim raises what the ingredient earns per serve in the next kitchen visit:
// the first customer of day 1 wants a tomato sauce, merged from the two tomatoes on the grid.
TEST(Mastery, AClaimRaisesTheCoinsPerServeInTheKitchen) {
    struct Case {
        bool claim;
        int coins;  // 2.2 x 3 = 6.6 at level 0, x 1.3 at level 1
    };
    for (const Case& c : {Case{false, 7}, Case{true, 9}}) {
        SCOPED_TRACE(c.claim ? "claimed" : "not claimed");
        HubFixture g;
        g.AsReturningPlayer();
        g.Store(11, 7, 0);
        // Merging two tomatoes gives grade 1, so the record that affects this order is grade 1,
        // claimed through row 1.
        g.records[{kTomato, 1}] = {5, 0};
        g.LoadHub();
        if (c.claim) {
            g.Open("WorkSpaceButton");
            ASSERT_TRUE(g.TapObject("Claim1"));
            // Used here to tap the exit button and wait a second for the panel to close, since the
            // start button is tapped next.
            g.Open("ExitButton");
        }
        // Level 0 is day 1, so the kitchen plays the known first order although the stored
        // progress is at day 11.
        Keys::CurrentLevel.Set(0);
        ASSERT_TRUE(g.TapObject("StartGameButton"));
        g.Run(4.0);
        ASSERT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kKitchen);
        std::vector<eng::GameObject*> cells;
        for (const auto& slot : GridCellController::Instance()->GetAllCells())
            for (eng::GameObject* ch : slot->Children())
                if (ch->GetComponent<CellScript>()) cells.push_back(ch);
        ASSERT_EQ(cells.size(), 2u);
        // Positions are looked up by the name of the slot that holds each tomato.
        const auto a = g.ScreenOf(cells[0]->Parent()->name), b = g.ScreenOf(cells[1]->Parent()->name);
        ASSERT_TRUE(a && b);
        g.Drag(*a, *b);
        g.Run(0.5);
        eng::GameObject* customer = LevelController::Instance()->GetCurrentCharaster();
        ASSERT_TRUE(customer && customer->GetComponent<Level>()->IsOrderShown());
        // After the merge only cells[1], the drop target, is used again: its slot now holds the
        // merged item, and cells[0] must not be touched.
        const auto from = g.ScreenOf(cells[1]->Parent()->name);
        const auto to = ScreenPositionOf(g.E(), *customer);
        ASSERT_TRUE(from && to);
        // Screen y grows upward, so the drop lands 60 pixels above the customer's own position.
        g.Drag(*from, *to + glm::vec2(0, 60));
        g.Run(0.5);
        // 6.6 coins are paid as 7, and 6.6 x 1.3 = 8.58 as 9.
        EXPECT_EQ(UiController::Instance()->Purse.Collected(), c.coins);
    }
}
