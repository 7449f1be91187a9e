#include <gtest/gtest.h>

#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/UiEventSystem.h"
#include "support/TestGame.h"

namespace {

struct ScreenRect {
    glm::vec2 min, max;
    bool Overlaps(const ScreenRect& o, float slack) const {
        return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y &&
               o.min.y + slack < max.y;
    }
};

ScreenRect OnScreen(const eng::RectTransform& rt, glm::vec2 screen) {
    const auto r = rt.CanvasRect();
    const glm::vec2 a = eng::Canvas::CanvasToScreen(r.min, screen),
                    b = eng::Canvas::CanvasToScreen(r.max, screen);
    return {glm::min(a, b), glm::max(a, b)};
}

// Every button a player can see lies on the screen, and no two buttons of one
// parent cover each other.
void CheckButtons(TestGame& g, glm::vec2 screen, const char* where) {
    std::vector<eng::Button*> shown;
    for (eng::Button* b : eng::UiEventSystem::AllButtons(g.E()))
        if (b->gameObject()->ActiveInHierarchy() && eng::Panel::EffectiveAlpha(b->gameObject()) > 0.5f &&
            eng::Panel::BlocksInputInHierarchy(b->gameObject()))
            shown.push_back(b);
    ASSERT_FALSE(shown.empty()) << where;
    for (eng::Button* b : shown) {
        auto* rt = b->gameObject()->GetComponent<eng::RectTransform>();
        if (!rt) continue;
        const ScreenRect r = OnScreen(*rt, screen);
        EXPECT_GE(r.min.x, -0.5f) << where << ": " << b->gameObject()->name;
        EXPECT_GE(r.min.y, -0.5f) << where << ": " << b->gameObject()->name;
        EXPECT_LE(r.max.x, screen.x + 0.5f) << where << ": " << b->gameObject()->name;
        EXPECT_LE(r.max.y, screen.y + 0.5f) << where << ": " << b->gameObject()->name;
        for (eng::Button* o : shown) {
            if (o == b || o->gameObject()->Parent() != b->gameObject()->Parent()) continue;
            auto* ort = o->gameObject()->GetComponent<eng::RectTransform>();
            if (!ort) continue;
            EXPECT_FALSE(r.Overlaps(OnScreen(*ort, screen), 1.0f))
                << where << ": " << b->gameObject()->name << " covers " << o->gameObject()->name;
        }
    }
}

}  // namespace

TEST(Layout, ButtonsStayOnScreenAndApartAtEveryWindowSize) {
    const glm::vec2 sizes[] = {{320, 480}, {540, 960}, {1080, 1920}, {1280, 720}};
    for (glm::vec2 size : sizes) {
        const std::string tag = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        TestGame g;
        g.E().SetScreenSize(size);
        eng::Settings().SetInt("CurrentLevelMax", 15);
        g.LoadScene(GameScenes::kHub);
        g.Run(1.0);
        CheckButtons(g, size, ("hub " + tag).c_str());
        g.LoadScene(GameScenes::kKitchen);
        g.Run(2.5);
        CheckButtons(g, size, ("kitchen " + tag).c_str());
        ASSERT_TRUE(g.TapObject("PauseButton"));
        g.Run(0.6);
        CheckButtons(g, size, ("pause " + tag).c_str());
    }
}
