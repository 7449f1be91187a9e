/*
 * Drives the settings panel and the Back key in real scenes, in the hub and in the kitchen. The
 * settings test follows a change from the tap to the stored key and the audio sink, then starts a
 * second game on the same data directory to see it restored. The Back tests press Escape and check
 * which panel took it: the topmost open one closes first, and only with nothing open does the
 * kitchen pause or the hub ask to quit. Whether a panel is open is judged by its input blocking,
 * not by its alpha.
 */
#include <gtest/gtest.h>

#include "core/SettingsController.h"
#include "core/StoredKeys.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/storage/DateTime.h"
#include "hub/StartMenuUiController.h"
#include "support/TestGame.h"

namespace {

// A missing object, or one without a Panel, also reads as closed. A check for closed therefore
// says more when the same name was seen open earlier in the test.
bool Open(TestGame& g, const char* panel) {
    eng::GameObject* go = FindObjectForScript(g.E(), panel);
    auto* p = go ? go->GetComponent<eng::Panel>() : nullptr;
    return p && p->blocksInput;
}

// The two frames let the game take the key press, and the half second lets the resulting fade
// finish before the caller looks at the panels.
void Back(TestGame& g) {
    g.E().GetInput().PushKeyDown(eng::Key::Escape);
    g.Frames(2);
    g.Run(0.5);
}

}  // namespace

TEST(Settings, SwitchesAndVolumesAreStoredHeardAtOnceAndKeptForTheNextStart) {
    // Declared outside the blocks because the second game has to open the directory that the first
    // one wrote.
    std::filesystem::path dir;
    std::vector<eng::AudioLevels> heard;
    {
        TestGame g(1, true);
        dir = g.dataDir;
        // The sink records every level change, so the last entry is what the audio side heard most
        // recently. It holds a reference to a local vector and is global itself, so it has to be
        // removed before the test ends.
        eng::SetAudioLevelsSink([&heard](const eng::AudioLevels& l) { heard.push_back(l); });
        g.LoadScene(GameScenes::kHub);
        g.Run(0.6);
        ASSERT_TRUE(g.TapObject("SettingsButton"));
        g.Run(0.5);
        EXPECT_TRUE(Open(g, "SettingsPanel"));
        ASSERT_TRUE(g.TapObject("SoundSwitch"));
        EXPECT_EQ(Keys::Sound.Get(), 0);
        EXPECT_FALSE(heard.back().sound);
        // The sound switch must leave the music alone.
        EXPECT_TRUE(heard.back().music);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.TapObject("MusicDown"));
        EXPECT_NEAR(Keys::MusicVolume.Get(), 0.5f, 1e-5f);
        EXPECT_NEAR(heard.back().musicVolume, 0.5f, 1e-5f);
        // Past the top the button refuses instead of going silent.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.TapObject("SoundUp"));
        EXPECT_NEAR(Keys::SoundVolume.Get(), 1.0f, 1e-5f);
        ASSERT_TRUE(g.TapObject("SettingsCloseButton"));
        g.Run(0.5);
        EXPECT_FALSE(Open(g, "SettingsPanel"));
        eng::SetAudioLevelsSink(nullptr);
    }
    // The levels live in a global that outlasts the first game. Resetting them to defaults means
    // the values checked below can only come from the stored keys.
    eng::SetAudioLevels({});
    {
        TestGame g(dir, 2);
        // Goes straight to the kitchen without opening the settings, so the levels have to be
        // applied by the start itself.
        g.LoadScene(GameScenes::kKitchen);
        const eng::AudioLevels& l = eng::GetAudioLevels();
        EXPECT_FALSE(l.sound);
        EXPECT_TRUE(l.music);
        EXPECT_NEAR(l.musicVolume, 0.5f, 1e-5f);
        EXPECT_NEAR(l.soundVolume, 1.0f, 1e-5f);
    }
    std::filesystem::remove_all(dir);
    // Leaves the defaults behind for whichever test runs next in this process.
    eng::SetAudioLevels({});
}

TEST(BackKey, ClosesTheTopPanelFirstThenPausesTheKitchen) {
    TestGame g;
    g.AsReturningPlayer();
    g.LoadScene(GameScenes::kKitchen);
    g.Run(2.0);
    EXPECT_FALSE(Open(g, "PausePanel"));
    Back(g);  // nothing open: pause
    EXPECT_TRUE(Open(g, "PausePanel"));
    ASSERT_TRUE(g.TapObject("SettingsButton"));
    g.Run(0.5);
    EXPECT_TRUE(Open(g, "SettingsPanel"));
    Back(g);  // settings sits on top of pause
    EXPECT_FALSE(Open(g, "SettingsPanel"));
    EXPECT_TRUE(Open(g, "PausePanel"));
    // With the settings gone, Back on the pause panel resumes the game instead of opening another
    // panel.
    Back(g);
    EXPECT_FALSE(Open(g, "PausePanel"));
}

TEST(BackKey, ClosesTheHubPanelAndWithNothingOpenAsksToQuit) {
    TestGame g;
    eng::Settings().SetInt("CurrentLevelMax", 4);
    g.LoadScene(GameScenes::kHub);
    g.Run(0.6);
    ASSERT_TRUE(g.TapObject("ShopButton"));
    g.Run(1.0);
    StartMenuUiController* m = eng::FindObjectOfType<StartMenuUiController>();
    EXPECT_TRUE(m->ShopContainer->blocksInput);
    Back(g);
    g.Run(0.5);
    EXPECT_FALSE(m->ShopContainer->blocksInput);
    EXPECT_TRUE(m->StartMenuContainer->blocksInput);
    Back(g);
    EXPECT_TRUE(Open(g, "QuitPanel"));
    // Opening the question must not request the quit yet; only the tap on its button does.
    EXPECT_FALSE(g.E().QuitRequested());
    Back(g);  // back again means stay
    EXPECT_FALSE(Open(g, "QuitPanel"));
    EXPECT_FALSE(g.E().QuitRequested());
    Back(g);
    ASSERT_TRUE(g.TapObject("QuitButton"));
    EXPECT_TRUE(g.E().QuitRequested());
}

// Back while a panel is still opening closes it once it is up, and never asks to leave over it.
TEST(BackKey, ClosesAPanelStillOpening) {
    for (const char* button : {"ShopButton", "LabButton", "WorkSpaceButton", "RatingButton"}) {
        SCOPED_TRACE(button);
        TestGame g;
        eng::Settings().SetInt("CurrentLevelMax", 20);
        g.AsReturningPlayer();
        g.LoadScene(GameScenes::kHub);
        g.Run(0.6);
        ASSERT_TRUE(g.TapObject(button));
        // No time runs between the tap and the key, so Back arrives while the panel is still on
        // its way up.
        Back(g);
        EXPECT_FALSE(Open(g, "QuitPanel"));
        // The close may have to wait for the opening to end, so the final state is read only after
        // another second.
        g.Run(1.0);
        StartMenuUiController* m = eng::FindObjectOfType<StartMenuUiController>();
        EXPECT_TRUE(m->StartMenuContainer->blocksInput);
        EXPECT_FALSE(Open(g, "QuitPanel"));
        // Checks all four containers and not just the tapped one, so a panel opened by mistake
        // would show up too.
        for (const auto& panel :
             {m->ShopContainer, m->LabContainer, m->WorkSpaceContainer, m->RatingContainer})
            EXPECT_FALSE(panel->blocksInput);
    }
}

TEST(BackKey, DeclinesTheOfflineOfferBeforeAskingToQuit) {
    TestGame g;
    const eng::DateTime now = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    eng::DateTime::SetNowOverride(now);
    Keys::LastSession.Set((now - eng::TimeSpan::FromHours(2)).ToString());
    Keys::Money.Set(10);
    g.LoadScene(GameScenes::kHub);
    g.Run(0.6);
    EXPECT_TRUE(Open(g, "OfflinePanel"));
    Back(g);
    EXPECT_FALSE(Open(g, "OfflinePanel"));
    EXPECT_FALSE(Open(g, "QuitPanel"));
    // Back counts as declining: the offer goes away and the balance stays at the stored 10.
    EXPECT_EQ(Keys::Money.Get(), 10);
    Back(g);
    EXPECT_TRUE(Open(g, "QuitPanel"));
    // This test uses the plain TestGame, whose use here does not rely on any clean-up of the
    // clock, so the override is cleared by hand.
    eng::DateTime::SetNowOverride(std::nullopt);
}

TEST(BackKey, ClosesAnOpenUpgradeBubbleBeforeAskingToQuit) {
    TestGame g;
    g.LoadScene(GameScenes::kHub);
    g.Run(0.6);
    ASSERT_TRUE(g.TapObject("Arrow_Floor"));
    g.Run(0.5);
    // The upgrade bubble carries a Panel as well, so the same check works for it.
    EXPECT_TRUE(Open(g, "Bubble_Floor"));
    Back(g);
    EXPECT_FALSE(Open(g, "Bubble_Floor"));
    EXPECT_FALSE(Open(g, "QuitPanel"));
    Back(g);
    EXPECT_TRUE(Open(g, "QuitPanel"));
}
