#include <gtest/gtest.h>

#include "render/Letterbox.h"

namespace {

using rnd::Letterbox;

TEST(Letterbox, FitsThePortraitViewInAnyWindow) {
    struct Case {
        int w, h;
        Letterbox::ViewRect want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact
        {1080, 1920, {0, 0, 1080, 1920}},  // high-DPI drawable
        {1280, 960, {370, 0, 540, 960}},   // landscape: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // taller: bars above and below
        {541, 961, {0, 0, 541, 961}},      // rounding keeps the whole window
        {1, 1, {0, 0, 1, 1}},
        {0, 600, {0, 0, 0, 0}},  // minimised
    };
    for (const Case& c : cases) EXPECT_EQ(Letterbox::Fit(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(Letterbox, MapsWindowPixelsToViewPixelsFromTheBottomLeft) {
    const Letterbox::ViewRect v = Letterbox::Fit(1280, 960);  // view at x 370..910
    struct Case {
        glm::vec2 window;
        glm::vec2 view;
        bool inside;
    } cases[] = {
        {{370, 960}, {0, 0}, true},        // window bottom-left of the view
        {{910, 0}, {540, 960}, true},      // top-right
        {{640, 480}, {270, 480}, true},    // centre
        {{400, 100}, {30, 860}, true},     // y flips
        {{100, 480}, {0, 480}, false},     // left bar: clamped to the edge
        {{1200, -20}, {540, 960}, false},  // outside the window entirely
    };
    for (const Case& c : cases) {
        const Letterbox::Mapped m = Letterbox::WindowToView(c.window, 1280, 960, v);
        EXPECT_EQ(m.inside, c.inside) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(m.view.x, c.view.x) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(m.view.y, c.view.y) << c.window.x << "," << c.window.y;
    }
}

TEST(Letterbox, BarsAboveAndBelowShiftTheVerticalAxis) {
    const Letterbox::ViewRect v = Letterbox::Fit(540, 1200);  // view at y 120..1080 from the bottom
    const Letterbox::Mapped top = Letterbox::WindowToView({10, 120}, 540, 1200, v);
    EXPECT_TRUE(top.inside);
    EXPECT_FLOAT_EQ(top.view.y, 960.0f);
    const Letterbox::Mapped bar = Letterbox::WindowToView({10, 1150}, 540, 1200, v);
    EXPECT_FALSE(bar.inside);
    EXPECT_FLOAT_EQ(bar.view.y, 0.0f);
}

}  // namespace
