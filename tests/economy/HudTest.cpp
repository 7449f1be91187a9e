/*
 * Drives the kitchen HUD with simulated touches and checks what the player would see and earn.
 * Each test runs the game twice on one directory: the first run provides a settings store to fill,
 * the second builds the kitchen over those values. Taps then go through the pointer queue and the
 * canvas, so a panel that covers a button or blocks input matters here.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/StaticInfo.h"
#include "economy/EnegryController.h"
#include "economy/MoneyBonusScripts.h"
#include "engine/input/RectTransform.h"

namespace {

// A finger on the object's centre, through the same routing a touch takes.
void Tap(EconomyGame& g, const std::string& path) {
    eng::GameObject* go = g.engine->FindByPath(path);
    ASSERT_TRUE(go) << path;
    const glm::vec2 c = go->GetComponent<eng::RectTransform>()->CanvasRect().Center();
    const glm::vec2 p = eng::Canvas::CanvasToScreen(c, g.engine->ScreenSize());
    // Press and release are separate events with two frames after each, so the UI handles both
    // before the caller checks the result.
    g.engine->GetInput().PushPointerDown(p);
    g.Frames(2);
    g.engine->GetInput().PushPointerUp(p);
    g.Frames(2);
}

}  // namespace

TEST(Hud, TapsOpenAndCloseTheEnergyAndTipsPanels) {
    EconomyGame g;
    g.Start();
    eng::Settings().SetInt(StaticInfo::Energy, 60);
    eng::Settings().SetFloat("CountProssentMoneyBonus", 1.0f);
    g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
    EnegryController& e = *EnegryController::Instance();
    MoneyBonusScripts& tips = *MoneyBonusScripts::Instance();

    Tap(g, "Canvas/TopBar/Energy");
    g.Run(0.5);
    ASSERT_TRUE(e.BigContainer->blocksInput);
    Tap(g, "Canvas/EnergyPanel/BigContainer/RewardButton");
    // The stored 60 plus 25 from the reward button.
    EXPECT_EQ(e.CurrentEnergy, 85);
    Tap(g, "Canvas/EnergyPanel/BigContainer/CloseButton");
    EXPECT_FALSE(e.BigContainer->blocksInput);

    Tap(g, "Canvas/TipsJarButton");
    g.Run(0.5);
    ASSERT_TRUE(tips.CurrentContainer->blocksInput);
    EXPECT_TRUE(g.engine->FindByPath("Canvas/TipsPanel/Sun/Rays")->ActiveSelf()) << "rays behind a full jar";
    Tap(g, "Canvas/TipsPanel/CurrentContainer/CollectButton");
    // A full jar pays 100 while CurrentLevelMax is unset; the tips jar tests get 130 at level 3.
    EXPECT_EQ(eng::Settings().GetInt(StaticInfo::Money, 0), 100);
    EXPECT_FALSE(tips.CurrentContainer->blocksInput);
    EXPECT_FALSE(g.engine->FindByPath("Canvas/TipsPanel/Sun/Rays")->ActiveSelf());
}

TEST(Hud, AControlAnswersATapOnItsSecondName) {
    EconomyGame g;
    g.Start();
    eng::Settings().SetFloat("CountProssentMoneyBonus", 1.0f);
    g.Start(EconomyGame::StandardGrades(), EconomyGame::BuildKitchenParts);
    MoneyBonusScripts::Instance()->OpenContainer();
    g.Run(0.5);
    // The tap aims at the child's own rectangle, yet it must pay like a tap on CollectButton.
    Tap(g, "Canvas/TipsPanel/CurrentContainer/CollectButton/OpenMoneyButton");
    EXPECT_EQ(eng::Settings().GetInt(StaticInfo::Money, 0), 100);
}
