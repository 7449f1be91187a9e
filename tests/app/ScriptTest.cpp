/*
 * Covers the text scripts that drive the app, from parsing to playback and object lookup.
 * ParseScript turns text into a command list or names the failing line; ScriptRunner takes the
 * list over and advances it in Step, ahead of the engine's Frame. Lookup and screen projection are
 * also checked directly, on small hand-built scenes.
 */
#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Image.h"
#include "engine/input/RectTransform.h"
#include "engine/input/UiEventSystem.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"

TEST(Script, ParsesCommandsAndReportsTheBadLine) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(ParseScript(
        "# warm up\nwait 0.5\nframes 3\ntap 540 960\ndrag 1 2 3 4 0.2\n"
        "tap-object Play\ndrag-object A B\nkey Space\nscreenshot a.png\ndump-state s.json\nquit\n",
        cmds, &err))
        << err;
    // The "#" line yields no command, so eleven lines give ten commands and the drag sits at index
    // 3.
    ASSERT_EQ(cmds.size(), 10u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(cmds[3].seconds, 0.2);
    EXPECT_EQ(cmds[4].name, "Play");
    // Unbounded input or time from one line is refused like a typo: a drag of 1e7 s
    // would queue 6e8 moves, a frame count of 1e300 does not fit a counter.
    for (const char* bad :
         {"wait\n", "tap 1\n", "jump 3\n", "key F13\n", "drag 1 2 3\n", "drag 0 0 500 500 1e7\n",
          "drag 0 0 500 500 -1\n", "drag 0 0 500 500 nan\n", "frames 1e300\n", "wait inf\n", "wait 1e9\n",
          "tap 1e400 5\n", "tap 1e30 5\n", "drag 0 0 inf 1\n", "frames 2.5\n", "frames -1\n"}) {
        cmds.clear();
        EXPECT_FALSE(ParseScript(std::string("frames 1\n") + bad, cmds, &err)) << bad;
        EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    }
}

TEST(Script, TapObjectPressesAUiButtonThroughThePointer) {
    eng::Engine e;
    eng::UiEventSystem ui;
    // Nothing else here calls Process, so without this hook the taps would not reach the button.
    e.afterInput = [&](eng::Engine& en) { ui.Process(en); };
    eng::GameObject* canvas = eng::CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* b = eng::CreateObject("Play", canvas);
    b->AddComponentWith<eng::RectTransform>([](eng::RectTransform& r) {
        r.anchoredPosition = {100, -300};
        r.sizeDelta = {200, 100};
    });
    b->AddComponent<eng::Image>();
    int clicks = 0;
    b->AddComponent<eng::Button>()->AddListener([&] { ++clicks; });

    std::vector<ScriptCommand> cmds;
    ASSERT_TRUE(ParseScript("tap-object Play\nframes 2\ntap 10 10\nquit\n", cmds, nullptr));
    ScriptRunner run(std::move(cmds));
    // Step runs first so its input is there for the frame that follows. The cap of 30 frames ends
    // the loop if the script never reaches quit, and the QuitRequested check then fails.
    for (int i = 0; i < 30 && !run.QuitRequested(); ++i) {
        run.Step(e);
        e.Frame(1.0 / 60);
    }
    EXPECT_TRUE(run.QuitRequested());
    EXPECT_TRUE(run.Error().empty()) << run.Error();
    EXPECT_EQ(clicks, 1);  // the tap in the corner misses
}

TEST(Script, MissingObjectStopsWithAnError) {
    eng::Engine e;
    std::vector<ScriptCommand> cmds;
    ASSERT_TRUE(ParseScript("tap-object Nowhere\n", cmds, nullptr));
    ScriptRunner run(std::move(cmds));
    // One Step without a Frame is enough: the failed lookup itself must end the script.
    run.Step(e);
    EXPECT_TRUE(run.QuitRequested());
    EXPECT_NE(run.Error().find("Nowhere"), std::string::npos);
}

TEST(Script, ScreenPositionOfAWorldObjectUsesTheMainCamera) {
    eng::Engine e;
    e.SetScreenSize({1080, 1920});
    eng::GameObject* cam = eng::CreateObject("cam");
    cam->transform.localPosition = {0, 0, -20};
    cam->AddComponentWith<eng::Camera>([](eng::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = 9.6f;
    });
    eng::GameObject* cell = eng::CreateObject("Cell");
    cell->transform.localPosition = {1, 2, 0};
    auto p = ScreenPositionOf(e, *cell);
    ASSERT_TRUE(p);
    // orthographicSize is half the view height, so 1920 px span 19.2 units, 100 px each. From the
    // centre (540, 960), the cell at (1, 2) lands at 540 + 100 and 960 + 200.
    EXPECT_NEAR(p->x, 640, 0.01);
    EXPECT_NEAR(p->y, 1160, 0.01);
}

TEST(Script, APathMaySkipTheHoldersBetweenItsNames) {
    eng::Engine e;
    eng::GameObject* kitchen = eng::CreateObject("Kitchen");
    eng::GameObject* board = eng::CreateObject("BonusBoard", kitchen);
    eng::GameObject* place = eng::CreateObject("Place1", board);
    eng::GameObject* cell = eng::CreateObject("BonusCell1", place);
    eng::GameObject* other = eng::CreateObject("Other", kitchen);
    eng::CreateObject("BonusCell2", other);
    struct Case {
        const char* name;
        eng::GameObject* found;
    };
    // BonusCell2 exists, but under Other, so a path through BonusBoard must miss it. The last case
    // names a child before its parent, which must not match either.
    for (const Case& c :
         {Case{"Kitchen/BonusBoard/Place1/BonusCell1", cell}, Case{"BonusCell1", cell},
          Case{"Kitchen/BonusBoard/BonusCell1", cell}, Case{"Kitchen/BonusCell1", cell},
          Case{"Kitchen/BonusBoard/BonusCell2", nullptr}, Case{"BonusBoard/Kitchen", nullptr}})
        EXPECT_EQ(FindObjectForScript(e, c.name), c.found) << c.name;
    // A holder switched off hides what lies below it.
    place->SetActive(false);
    // The path does not name Place1, yet the skipped holder's inactive state still counts.
    EXPECT_EQ(FindObjectForScript(e, "Kitchen/BonusBoard/BonusCell1"), nullptr);
}
