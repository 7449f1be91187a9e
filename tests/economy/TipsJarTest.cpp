/*
 * Follows the tips jar from filling to payout through its controller, its widgets and the stored
 * settings. StartJar stores a starting state in one run and builds the kitchen over it in the
 * next, so the level-start rule has already been applied when a test gets its Jar. From there
 * tests add customers, click the panel's buttons or reload the scene as a new level. The fill
 * reaches the settings only through SaveTips, while the MoneyBonusGames flag is also updated at
 * level start and on emptying.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/StaticInfo.h"
#include "economy/MoneyBonusScripts.h"
#include "economy/MoneyController.h"
#include "economy/MoneyMoveScrpts.h"
#include "engine/anim/Animator.h"

namespace {

// Holds a reference to the controller of the current scene. After a Reload, fetch
// MoneyBonusScripts::Instance() again instead of using an old Jar.
struct Jar {
    MoneyBonusScripts& m;
    std::string Label() const {
        return m.LooseButton->gameObject()->GetComponentInChildren<eng::Text>(true)->text;
    }
    const eng::Sprite& Look() const { return m.OpenMoneyButton->Graphic()->sprite; }
    int Anim() const { return m.Bank->GetComponent<eng::Animator>()->GetInteger("Active"); }
};

// active is the stored flag before the level-start rule runs: fill 1 with flag 0 comes back with
// Active already 1.
Jar StartJar(EconomyGame& g, float fill, int active, int levelMax = 0, int tutorial = 9) {
    // This run has no kitchen parts, so no jar is there to react while the settings are filled.
    g.Start();
    eng::Settings().SetFloat("CountProssentMoneyBonus", fill);
    eng::Settings().SetInt("MoneyBonusGames", active);
    eng::Settings().SetInt("CurrentLevelMax", levelMax);
    eng::Settings().SetInt("TutorialGameIndex", tutorial);
    g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
    return Jar{*MoneyBonusScripts::Instance()};
}

}  // namespace

TEST(TipsJar, SevenCustomersFillTheJar) {
    EconomyGame g;
    Jar jar = StartJar(g, 0.0f, 0, 3);
    EXPECT_EQ(jar.m.CountProssentText->text, "0%");
    EXPECT_EQ(jar.Label(), "Close");
    EXPECT_FALSE(jar.m.OpenMoneyButton->interactable);
    EXPECT_EQ(jar.Look(), jar.m.ButtonSprites[0]);
    EXPECT_FALSE(jar.m.CountMoneyText->gameObject()->ActiveSelf());
    EXPECT_FALSE(jar.m.Blinks->ActiveSelf());

    // Each customer adds 0.15. Seven make 1.05, which must be capped and shown as 100%.
    const char* expected[] = {"15%", "30%", "45%", "60%", "75%", "90%", "100%"};
    for (const char* pct : expected) {
        jar.m.CheckBonusMoney(MoneyBonusScripts::kGainPerCustomer);
        EXPECT_EQ(jar.m.CountProssentText->text, pct);
        EXPECT_EQ(jar.m.TextTipsProssent->text, pct);
        EXPECT_TRUE(jar.m.EffectGold->IsPlaying());
    }
    EXPECT_FLOAT_EQ(jar.m.Bar->fillAmount, 1.0f);
    EXPECT_EQ(jar.Label(), "Loose it");
    EXPECT_TRUE(jar.m.OpenMoneyButton->interactable);
    EXPECT_EQ(jar.Look(), jar.m.ButtonSprites[1]);
    // The payout grows with CurrentLevelMax: 100 at level 0, 130 here at 3 and 150 at 5.
    EXPECT_EQ(jar.m.CountMoney, 130);
    EXPECT_EQ(jar.m.CountMoneyText->text, "+130");
    EXPECT_TRUE(jar.m.CountMoneyText->gameObject()->ActiveSelf());
    EXPECT_TRUE(jar.m.Blinks->ActiveSelf());
    EXPECT_TRUE(jar.m.EffectTips->IsPlaying());
    EXPECT_EQ(jar.Anim(), 1);
    EXPECT_EQ(eng::Settings().GetInt("MoneyBonusGames", 0), 0) << "filled this level: Active stays 0";
}

TEST(TipsJar, TutorialLookWhileTheTipsTutorialIsDue) {
    EconomyGame g;
    // The jar is full as in the other tests, but tutorial index 4 selects the third sprite where a
    // full jar normally shows the second.
    Jar jar = StartJar(g, 1.0f, 0, 0, 4);
    EXPECT_EQ(jar.Look(), jar.m.ButtonSprites[2]);
}

TEST(TipsJar, FullJarLivesThroughTheNextLevelThenEmpties) {
    EconomyGame g;
    Jar jar = StartJar(g, 0.9f, 0);
    // 0.9 + 0.15 passes 1, so the jar is full while its flag is still 0. The next level start
    // raises the flag to 1 and keeps the jar; the one after finds 1 and empties it.
    jar.m.CheckBonusMoney(0.15f);  // fills during level N
    jar.m.SaveTips();              // level N won and left
    g.Reload();                    // level N + 1
    MoneyBonusScripts* m = MoneyBonusScripts::Instance();
    EXPECT_EQ(m->Active, 1);
    EXPECT_TRUE(m->IsFull());
    EXPECT_EQ(eng::Settings().GetInt("MoneyBonusGames", 0), 1);
    m->SaveTips();
    g.Reload();  // level N + 2: neither collected nor thrown away
    // The reload built the scene anew, so the pointer from the previous level must be replaced
    // before use.
    m = MoneyBonusScripts::Instance();
    EXPECT_EQ(m->Active, 0);
    EXPECT_FALSE(m->IsFull());
    EXPECT_EQ(m->CountProssentText->text, "0%");
    // The fallback of 1 differs from the expected 0, so a missing key fails the check.
    EXPECT_EQ(eng::Settings().GetInt("MoneyBonusGames", 1), 0);
}

TEST(TipsJar, LevelStartRuleReadsTheStoredFlagAsWritten) {
    struct Case {
        float fill;
        int stored;
        bool fullAfter;
        int storedAfter;
    };
    // Only a stored 1 means the full jar has already lived through a level; a
    // hand-edited 2 is not 1, so a full jar becomes collectable for this level.
    for (Case c :
         {Case{1.0f, 0, true, 1}, Case{1.0f, 1, false, 0}, Case{1.0f, 2, true, 1}, Case{0.5f, 0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " stored " << c.stored);
        EconomyGame g;
        Jar jar = StartJar(g, c.fill, c.stored);
        EXPECT_EQ(jar.m.IsFull(), c.fullAfter);
        EXPECT_EQ(jar.Label(), c.fullAfter ? "Loose it" : "Close");
        // No case expects -1, so a flag that was never stored cannot pass.
        EXPECT_EQ(eng::Settings().GetInt("MoneyBonusGames", -1), c.storedAfter);
    }
}

TEST(TipsJar, CollectPaysAndThrowAwayDoesNot) {
    for (bool collect : {true, false}) {
        SCOPED_TRACE(collect ? "collect" : "throw away");
        EconomyGame g;
        Jar jar = StartJar(g, 1.0f, 0, 5);
        // The jar was stored full with flag 0, so this is the one level in which it can be
        // collected.
        EXPECT_EQ(jar.m.Active, 1);
        jar.m.OpenContainer();
        g.Run(0.5);
        EXPECT_TRUE(jar.m.CurrentContainer->blocksInput);
        (collect ? jar.m.OpenMoneyButton : jar.m.LooseButton)->Click();
        EXPECT_EQ(MoneyController::Instance()->GetCurrentMoney(), collect ? 150 : 0);
        // A payout sends out ten flying coins; throwing the tips away sends none.
        EXPECT_EQ(eng::FindObjectsOfType<MoneyMoveScrpts>().size(), collect ? 10u : 0u);
        EXPECT_FALSE(jar.m.IsFull());
        EXPECT_EQ(jar.m.Active, 0);
        EXPECT_EQ(eng::Settings().GetInt("MoneyBonusGames", 1), 0);
        // The fill is stored only when a won day is left: a day left without a win offers the full jar again.
        EXPECT_FLOAT_EQ(eng::Settings().GetFloat("CountProssentMoneyBonus", 0.0f), 1.0f);
        EXPECT_FALSE(jar.m.CurrentContainer->blocksInput);
        EXPECT_EQ(jar.Label(), "Close");
        EXPECT_EQ(jar.Anim(), 0);
        // A second tap pays nothing more.
        jar.m.ClickGetMoney();
        // The jar is empty by now, so calling the collect handler directly must leave the money as
        // it was.
        EXPECT_EQ(MoneyController::Instance()->GetCurrentMoney(), collect ? 150 : 0);
    }
}

// The same button that throws away a full jar reads "Close" below 100%, and then the 45% must
// survive the click.
TEST(TipsJar, ClosingANotFullJarOnlyClosesThePanel) {
    EconomyGame g;
    Jar jar = StartJar(g, 0.45f, 0);
    jar.m.OpenContainer();
    jar.m.LooseButton->Click();
    EXPECT_EQ(jar.m.CountProssentText->text, "45%");
    EXPECT_FALSE(jar.m.CurrentContainer->blocksInput);
}
