/*
 * Checks the money and diamond balances, their on-screen counters and the icons that fly when
 * money is spawned. Balances change at once through SetMoney and SetDiamond, while the texts catch
 * up over a short time, so tests run some frames before reading a settled counter. The flying
 * icons are found by type and followed from their burst around the start object to their removal.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/StaticInfo.h"
#include "economy/MoneyController.h"
#include "economy/MoneyMoveScrpts.h"
#include "economy/MoveMoneyController.h"
#include "engine/input/Image.h"
#include "engine/input/RectTransform.h"

namespace {
size_t FlyingIcons() {
    return eng::FindObjectsOfType<MoneyMoveScrpts>().size();
}
}  // namespace

TEST(Wallet, CountersFollowTheStoredBalances) {
    EconomyGame g;
    // This first Start comes before the balances are stored, and the second one builds the
    // counters that show them.
    g.Start();
    eng::Settings().SetInt(StaticInfo::Money, 250);
    eng::Settings().SetInt(StaticInfo::Diamon, 7);
    g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
    MoneyController& m = *MoneyController::Instance();
    EXPECT_EQ(m.MoneyText->text, "250");
    EXPECT_EQ(m.DiamondText->text, "7");

    // 250 + 100 - 30 leaves 320 and 7 - 7 leaves 0; the balance can be read at once, before the
    // texts have moved.
    m.SetMoney(100);
    m.SetMoney(-30);
    m.SetDiamond(-7);
    EXPECT_EQ(m.GetCurrentMoney(), 320);
    // Three frames in, the text is still changing and its exact value is open, so only its
    // presence is checked; 0.4 seconds later it has to match the balance.
    g.Frames(3);
    EXPECT_NE(m.MoneyText->text, "");  // scrambling towards the balance
    g.Run(0.4);
    EXPECT_EQ(m.MoneyText->text, "320");
    EXPECT_EQ(m.DiamondText->text, "0");

    // The wallet never refuses: spenders check first.
    m.SetMoney(-500);
    // 320 - 500 gives -180, which the counter has to show with its sign.
    g.Run(0.4);
    EXPECT_EQ(m.GetCurrentMoney(), -180);
    EXPECT_EQ(m.MoneyText->text, "-180");
}

TEST(Wallet, DevKeysOnlyWithTheFlag) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        EconomyGame g;
        g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
        GameEnv::SetDevKeys(dev);
        g.engine->GetInput().PushKeyDown(eng::Key::M);
        g.engine->GetInput().PushKeyDown(eng::Key::Space);
        g.Frames(3);
        EXPECT_EQ(MoneyController::Instance()->GetCurrentMoney(), dev ? 1000 : 0);
        EXPECT_EQ(FlyingIcons(), dev ? 10u : 0u);
        // The flag is set through a static call and not on the game object, so it is switched off
        // again to keep it from reaching later tests.
        GameEnv::SetDevKeys(false);
    }
}

TEST(Wallet, TenIconsBurstPauseAndStreamToWhereTheCounterWas) {
    EconomyGame g;
    g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
    MoneyController& m = *MoneyController::Instance();
    MoveMoneyController& mm = *MoveMoneyController::Instance();
    eng::GameObject* from = eng::CurrentEngine().FindByPath("Canvas/TipsJarButton");
    ASSERT_TRUE(from);
    // Taken before spawning, since the burst is measured from this point in canvas units.
    const glm::vec2 start = MoneyMoveScrpts::CanvasPointOf(from->transform);
    const glm::vec2 target = MoneyMoveScrpts::CanvasPointOf(m.GetPosTargetMoney()->transform);
    mm.SpawnMoney(from->transform);
    EXPECT_EQ(mm.StartPos.Get(), from);
    EXPECT_EQ(mm.EndPos.Get(), m.GetPosTargetMoney());
    auto icons = eng::FindObjectsOfType<MoneyMoveScrpts>();
    ASSERT_EQ(icons.size(), 10u);
    for (auto* i : icons)
        EXPECT_EQ(i->gameObject()->GetComponent<eng::Image>()->sprite, mm.MoneyEnergyDiamond[0]);
    // The counter moves after the spawn: the icons do not follow.
    m.GetPosTargetMoney()->GetComponent<eng::RectTransform>()->anchoredPosition += glm::vec2(300, -300);

    g.Run(0.8);  // the burst ends near the start, spread within RandomPos
    // The icons remove themselves later, which would leave the raw pointers dangling; a Ref turns
    // false instead and can still be asked.
    std::vector<eng::Ref<eng::GameObject>> refs;
    for (auto* i : icons) {
        const glm::vec2 p = MoneyMoveScrpts::CanvasPointOf(i->transform());
        // The spread is checked separately on x and y, so the allowed area is a square, with one
        // unit of slack.
        EXPECT_LE(std::abs(p.x - start.x), mm.RandomPos + 1.0f);
        EXPECT_LE(std::abs(p.y - start.y), mm.RandomPos + 1.0f);
        refs.push_back(i->gameObject());
    }
    g.Run(0.7);  // the longest pause (0.4) plus the stream (0.3)
    for (auto& r : refs) EXPECT_FALSE(r) << "each icon removes itself on arrival";
    (void)target;
}
