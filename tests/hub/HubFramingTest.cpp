// What the player sees of the hub: the room's sign and rating board under the top bar, and the
// start menu out of the way while a card is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "app/ScriptRunner.h"
#include "core/StoredKeys.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/input/Canvas.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/physics/Camera.h"
#include "hub/HubFixture.h"

namespace {

// Starts inverted, with min at the largest float and max at the lowest, so the first Add sets both
// ends. A box that got no point keeps min above max, which the sign test uses to notice that no
// mesh was found.
struct Box {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// An object without a RectTransform adds nothing. The corners are converted from canvas to screen
// units so they can be compared with mesh points projected by the camera.
void AddRect(Box& box, const eng::GameObject* go, glm::vec2 screen) {
    const auto* rt = go->GetComponent<eng::RectTransform>();
    if (!rt) return;
    const auto r = rt->CanvasRect();
    box.Add(eng::Canvas::CanvasToScreen(r.min, screen));
    box.Add(eng::Canvas::CanvasToScreen(r.max, screen));
}

// Hidden branches are left out, and children are added separately because they may reach outside
// their parent's rectangle.
void AddTree(Box& box, const eng::GameObject* go, glm::vec2 screen) {
    if (!go->ActiveInHierarchy()) return;
    AddRect(box, go, screen);
    for (size_t i = 0; i < go->ChildCount(); ++i) AddTree(box, go->Child(i), screen);
}

// Every corner of every mesh's unit box under `go`, as the hub camera sees it.
void AddMeshes(Box& box, const eng::GameObject* go, const eng::Camera& cam) {
    if (!go->ActiveInHierarchy()) return;
    if (go->GetComponent<eng::MeshRenderer>()) {
        const glm::mat4 m = go->transform.WorldMatrix();
        for (int c = 0; c < 8; ++c) {
            // The three low bits of c choose the sign on x, y and z: c = 5 is binary 101 and gives
            // (0.5, -0.5, 0.5). Eight values cover the eight corners, which are needed because a
            // rotated box can have any of them outermost on screen.
            const glm::vec4 corner{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f, 1.0f};
            box.Add(glm::vec2(cam.WorldToScreenPoint(glm::vec3(m * corner))));
        }
    }
    for (size_t i = 0; i < go->ChildCount(); ++i) AddMeshes(box, go->Child(i), cam);
}

// A missing object gives -1, which matches neither the 0 nor the 1 the tests expect, so a renamed
// button fails instead of passing as hidden.
float Alpha(TestGame& g, const std::string& name) {
    eng::GameObject* go = FindObjectForScript(g.E(), name);
    return go ? eng::Panel::EffectiveAlpha(go) : -1.0f;
}

}  // namespace

TEST(HubFraming, EverySignLookReadsWholeBelowTheTopBarDayAndStarsAtEveryWindowSize) {
    const glm::vec2 sizes[] = {{320, 480}, {540, 960}, {1080, 1920}, {1280, 720}};
    for (glm::vec2 size : sizes)
        for (int look = 0; look < 4; ++look) {
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + " look " +
                         std::to_string(look));
            HubFixture g;
            g.E().SetScreenSize(size);
            g.Store(15, 0, 0);
            Keys::Upgrade("Sign").Set(look);
            g.LoadHub();
            eng::Camera* cam = eng::Camera::Main();
            eng::GameObject* sign = FindObjectForScript(g.E(), "Restaurant/Sign");
            ASSERT_TRUE(cam && sign);
            Box seen;
            AddMeshes(seen, sign, *cam);
            ASSERT_LT(seen.min.y, seen.max.y);

            Box top;
            for (const char* name : {"TopBar", "DayPill", "StarBar", "SettingsButton"}) {
                eng::GameObject* go = FindObjectForScript(g.E(), name);
                ASSERT_NE(go, nullptr) << name;
                AddTree(top, go, size);
            }
            // Screen y grows upward: the whole sign lies under the lowest of the top items.
            EXPECT_LT(seen.max.y, top.min.y);
            EXPECT_GE(seen.min.x, 0.0f);
            EXPECT_LE(seen.max.x, size.x);

            // The rating board shows whole too, since it pulses for a new star, and faces the camera:
            // seen edge-on it would be a sliver far taller than wide.
            Box board;
            AddMeshes(board, FindObjectForScript(g.E(), "RatingBillboard"), *cam);
            EXPECT_GT(board.max.x - board.min.x, board.max.y - board.min.y);
            EXPECT_GE(board.min.x, 0.0f);
            EXPECT_LE(board.max.x, size.x);
            EXPECT_LT(board.max.y, top.min.y);
        }
}

// Uses a new game per opener, so a panel left open by one pass cannot affect the next. The alpha
// read is the effective one, so the items may be faded through a parent panel as well as by
// themselves.
TEST(HubFraming, TheStartMenuLeavesWhileACardIsOpenAndComesBackWithTheMenu) {
    const char* const menuItems[] = {"StartGameButton", "ShopButton", "WorkSpaceButton", "LabButton",
                                     "RatingButton"};
    for (const char* opener : {"WorkSpaceButton", "LabButton", "RatingButton", "ShopButton"}) {
        SCOPED_TRACE(opener);
        HubFixture g;
        g.Store(15, 0, 0);
        g.LoadHub();
        for (const char* item : menuItems) EXPECT_FLOAT_EQ(Alpha(g, item), 1.0f) << item;
        g.Open(opener);
        for (const char* item : menuItems) EXPECT_FLOAT_EQ(Alpha(g, item), 0.0f) << item;
        ASSERT_TRUE(g.TapObject("ExitButton"));
        g.Run(1.0);
        for (const char* item : menuItems) EXPECT_FLOAT_EQ(Alpha(g, item), 1.0f) << item;
        // Alpha alone would not show that the menu takes input again, so the start button is
        // tapped and has to lead to the kitchen.
        ASSERT_TRUE(g.TapObject("StartGameButton"));
        g.Run(1.0);
        EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kKitchen);
    }
}
