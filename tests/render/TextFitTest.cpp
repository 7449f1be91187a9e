#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/input/Text3D.h"
#include "engine/physics/Camera.h"
#include "render/gles/FontChain.h"
#include "render/gles/TextFit.h"

namespace {

struct TextFitTest : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    static std::string UiFont() {
        std::error_code ec;
        const std::string q = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
        // With an error code passed in, exists reports a failed lookup as false instead of
        // throwing, and the fallback font is used.
        return std::filesystem::exists(q, ec) ? q : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    }
};

rnd::TextFit::Request Req(std::string text, int px, int minPx, glm::ivec2 box, bool ellipsis = false) {
    rnd::TextFit::Request r;
    r.text = std::move(text);
    r.px = px;
    r.minPx = minPx;
    r.box = box;
    // Wrapping is allowed only for text with a space, so the hyphenated long name stays on one
    // line. The search reads r.text because text has already been moved from.
    r.wrap = r.text.find(' ') != std::string::npos;
    r.ellipsis = ellipsis;
    return r;
}

}  // namespace

// A label keeps its size when it fits, wraps before it shrinks, shrinks no
// further than its floor, and past the floor is cut only where it may be.
TEST_F(TextFitTest, WrapsThenShrinksToTheFloorThenCutsOnlyWhereAllowed) {
    rnd::FontChain chain(rnd::FontChain::DefaultPaths(UiFont()));
    ASSERT_TRUE(chain.Ok());
    rnd::TextFit fit(chain);
    const std::string longName = "Bartholomew-Montgomery";
    struct Case {
        const char* what;
        rnd::TextFit::Request req;
        int px;  // expected size; 0: the floor
        int lines;
        bool truncated, squeezed;
    };
    const Case cases[] = {
        {"fits as it is", Req("Shop", 20, 11, {200, 40}), 20, 1, false, false},
        {"wraps in a tall box", Req("complete day 14", 11, 11, {60, 40}), 11, 2, false, false},
        {"shrinks in a short box", Req("Every guest went home happy!", 24, 11, {260, 30}), 0, 1, false,
         false},
        {"a long name is cut at the floor", Req(longName, 14, 11, {80, 20}, true), 11, 1, true, false},
        {"a game text keeps every letter", Req(longName, 14, 11, {80, 20}), 11, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rnd::TextFit::Result& r = fit.Fit(c.req);
        // A zero leaves the exact size to the font: the 24 pixel request may end anywhere from 11
        // to 23.
        if (c.px) {
            EXPECT_EQ(r.px, c.px);
        } else {
            EXPECT_LT(r.px, c.req.px);
        }
        EXPECT_GE(r.px, c.req.minPx);
        EXPECT_EQ(r.lineCount, c.lines) << r.lines;
        EXPECT_EQ(r.truncated, c.truncated) << r.lines;
        EXPECT_EQ(r.squeezed, c.squeezed) << r.lines;
        // Squeezed text is exempt from the width check; the rest may overrun the box by two
        // pixels.
        if (!c.squeezed) {
            EXPECT_LE(r.size.x, c.req.box.x + 2) << r.lines;
        }
        if (c.truncated) {
            // The ellipsis is one character but three bytes in UTF-8, so the last three bytes are
            // compared.
            EXPECT_EQ(r.lines.substr(r.lines.size() - 3), "\xE2\x80\xA6");  // ends in an ellipsis
            EXPECT_EQ(r.lines.compare(0, 3, longName, 0, 3), 0) << "the start of the name stays";
        } else {
            std::string joined = r.lines;
            // A line break must stand in for one space, so turning breaks back into spaces has to
            // restore the request exactly.
            for (char& ch : joined)
                if (ch == '\n') ch = ' ';
            EXPECT_EQ(joined, c.req.text) << "every character kept";
        }
    }
}

// Small print with a fit width shows at its own size while it fits its board, still shows once the
// legible floor grows it a little, and is left out where the floor would push it past the board.
// The board's width is in the text's own units, so a pulse of its parent never drops it.
TEST_F(TextFitTest, SmallPrintShowsWhileItsLegibleSizeFitsItsBoard) {
    rnd::FontChain chain(rnd::FontChain::DefaultPaths(UiFont()));
    ASSERT_TRUE(chain.Ok());
    rnd::TextFit fit(chain);
    eng::Engine e;
    eng::GameObject* camObj = eng::CreateObject("cam");
    camObj->transform.localPosition = {0, 0, -20};
    auto* cam = camObj->AddComponentWith<eng::Camera>([](eng::Camera& c) { c.fieldOfView = 50.0f; });
    eng::GameObject* board = eng::CreateObject("Board");
    eng::GameObject* label = eng::CreateObject("Label", board);
    auto* t = label->AddComponentWith<eng::Text3D>([](eng::Text3D& x) {
        x.text = "soup  pie  cake";
        x.size = 0.22f;
        x.fitWidth = 2.3f;
    });
    const struct {
        float viewHeight, boardScale;
        bool drawn;
    } cases[] = {
        {1920, 1.0f, true},   // well above the floor
        {960, 1.0f, true},    // grown a little: still on the board
        {480, 1.0f, false},   // grown past it
        {480, 1.08f, false},  // a pulse does not bring it back
        {1920, 1.08f, true},  // nor drop it
    };
    for (const auto& c : cases) {
        board->transform.localScale = glm::vec3(c.boardScale);
        const glm::vec2 view(c.viewHeight * 9.0f / 16.0f, c.viewHeight);
        EXPECT_EQ(fit.Text3DDrawn(*t, *cam, view), c.drawn) << c.viewHeight << " x" << c.boardScale;
    }
    t->fitWidth = 0.0f;  // no board: always drawn, floored
    EXPECT_TRUE(fit.Text3DDrawn(*t, *cam, {270, 480}));
    EXPECT_GE(rnd::TextFit::Text3DPixels(*t, *cam, {270, 480}), float(rnd::TextFit::kMin3DPx));
}
