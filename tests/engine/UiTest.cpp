/*
 * Builds small canvases in code and checks where rectangles land and which button a pointer press
 * reaches. The fixture hooks the UI event system into the engine's afterInput callback, so pointer
 * events pushed into the input are routed when a frame runs and have no effect before that. Tap
 * wraps the press and release sequence, and counters owned by the tests record the clicks. Apart
 * from the test that sets a screen size, the tests use the same numbers for screen and canvas
 * positions. Layout expectations are plain arithmetic on anchors, pivots, scales and padding.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/GridLayout.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Slider.h"
#include "engine/input/UiEventSystem.h"

using namespace eng;

namespace {

// Compares corners within a small tolerance, since scaled layouts go through float arithmetic.
void ExpectRect(const RectTransform::Rect& r, glm::vec2 mn, glm::vec2 mx) {
    EXPECT_NEAR(r.min.x, mn.x, 1e-3f);
    EXPECT_NEAR(r.min.y, mn.y, 1e-3f);
    EXPECT_NEAR(r.max.x, mx.x, 1e-3f);
    EXPECT_NEAR(r.max.y, mx.y, 1e-3f);
}

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Routing happens inside Frame, so each test has to run a frame after pushing an event.
        // The lambda uses the fixture's own `ui` through `this`.
        engine.afterInput = [this](Engine& e) { ui.Process(e); };
        canvas = MakeCanvas("Canvas", 0);
    }

    GameObject* MakeCanvas(const char* name, int sortOrder) {
        GameObject* go = engine.CreateObject(name);
        go->AddComponent<Canvas>()->sortOrder = sortOrder;
        return go;
    }
    // A box anchored at the parent's bottom-left, centred at `center`.
    RectTransform* Box(const char* name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
        GameObject* go = engine.CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors on one point the size is just sizeDelta, so a box at (300, 300) of
        // size (200, 200) spans 200 to 400 on both axes.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return rt;
    }
    Button* MakeButton(const char* name, GameObject* parent, glm::vec2 center, glm::vec2 size, int* clicks) {
        RectTransform* rt = Box(name, parent, center, size);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        // Keeps the pointer to the caller's counter, so the counter has to live as long as clicks
        // can arrive.
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Full-screen image, optionally invisible.
    Image* Blocker(const char* name, GameObject* parent, float alpha = 0.0f) {
        GameObject* go = engine.CreateObject(name, parent);
        go->AddComponent<RectTransform>()->Stretch();
        auto* img = go->AddComponent<Image>();
        img->color.a = alpha;
        return img;
    }
    // Press and release go into separate frames, so the event system handles the press, and can
    // remember the pressed button, before it sees the release.
    void Tap(glm::vec2 down, glm::vec2 up) {
        engine.GetInput().PushPointerDown(down);
        engine.Frame(1 / 60.0);
        engine.GetInput().PushPointerUp(up);
        engine.Frame(1 / 60.0);
    }
    void Tap(glm::vec2 at) { Tap(at, at); }

    Engine engine;
    UiEventSystem ui;
    GameObject* canvas = nullptr;
};

TEST_F(UiTest, NestedRectHonoursAnchorsPivotAndScaleAboutPivot) {
    RectTransform* parent = Box("Parent", canvas, {0, 0}, {400, 300});
    // With the pivot in the corner, the anchored position is the bottom-left corner itself, and
    // sizes add up directly from (100, 200).
    parent->pivot = {0, 0};
    parent->anchoredPosition = {100, 200};
    ExpectRect(parent->CanvasRect(), {100, 200}, {500, 500});

    GameObject* go = engine.CreateObject("Child", parent->gameObject());
    auto* child = go->AddComponent<RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the parent's size: 400 - 20 = 380 and 300 - 40
    // = 260. The centre sits at (200 + 5, 150), which gives 15 to 395 and 20 to 280.
    child->sizeDelta = {-20, -40};
    child->anchoredPosition = {5, 0};
    ExpectRect(child->LocalRect(), {15, 20}, {395, 280});
    ExpectRect(child->CanvasRect(), {115, 220}, {495, 480});
    EXPECT_EQ(child->Size(), glm::vec2(380, 260));

    // Corner anchor with a corner pivot.
    GameObject* go2 = engine.CreateObject("Corner", parent->gameObject());
    auto* corner = go2->AddComponent<RectTransform>();
    // The anchor is the parent's top-right corner at (500, 500). The child's own top-right lies 10
    // inside it, at 490, and the 50-unit box reaches back to 440.
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->anchoredPosition = {-10, -10};
    corner->sizeDelta = {50, 50};
    ExpectRect(corner->CanvasRect(), {440, 440}, {490, 490});

    // A pop to 2x grows about the pivot (305, 350); size stays unscaled.
    go->transform.localScale = glm::vec3(2.0f);
    ExpectRect(child->CanvasRect(), {-75, 90}, {685, 610});
    EXPECT_EQ(child->Size(), glm::vec2(380, 260));
    // Undone so that the next step measures the parent's scale alone.
    go->transform.localScale = glm::vec3(1.0f);

    // The parent's scale carries down to the child, about the parent's pivot.
    parent->gameObject()->transform.localScale = glm::vec3(0.5f);
    ExpectRect(parent->CanvasRect(), {100, 200}, {300, 350});
    ExpectRect(child->CanvasRect(), {107.5f, 210}, {297.5f, 340});

    // SetCanvasPosition solves anchoredPosition under the scaled parent.
    child->SetCanvasPosition({400, 400});
    // In the parent's unscaled units the target is ((400 - 100) / 0.5, (400 - 200) / 0.5) = (600,
    // 400). Leaving out the parent's scale would put the child in the wrong place.
    EXPECT_NEAR(child->CanvasPosition().x, 400, 1e-3f);
    EXPECT_NEAR(child->CanvasPosition().y, 400, 1e-3f);

    // Re-parenting keeps the canvas position.
    child->SetParentKeepCanvasPosition(canvas);
    EXPECT_NEAR(child->CanvasPosition().x, 400, 1e-3f);
    EXPECT_NEAR(child->CanvasPosition().y, 400, 1e-3f);
}

TEST_F(UiTest, ScreenToCanvasMatchesHeightAndCentres) {
    struct Case {
        glm::vec2 screen, px, canvas;
    };
    const Case cases[] = {
        {{1080, 1920}, {540, 960}, {540, 960}},
        {{540, 960}, {270, 480}, {540, 960}},
        {{2000, 1920}, {460, 0}, {0, 0}},       // wide: centred with bars
        {{720, 1920}, {0, 1920}, {180, 1920}},  // narrow: sides cropped
    };
    for (const Case& c : cases) {
        // The screen height is fitted to 1920 canvas units and x is measured from the middle. For
        // the 2000-wide screen, pixel 460 is 540 left of centre, which is canvas x 0. For the
        // 720-wide one, pixel 0 is 360 left of centre, so it maps to 180.
        const glm::vec2 got = Canvas::ScreenToCanvas(c.px, c.screen);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3f) << c.screen.x;
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3f) << c.screen.x;
        // Converting back must return the original pixel, which ties the two functions together as
        // inverses.
        const glm::vec2 back = Canvas::CanvasToScreen(got, c.screen);
        EXPECT_NEAR(back.x, c.px.x, 1e-3f);
        EXPECT_NEAR(back.y, c.px.y, 1e-3f);
    }

    // Routing uses the engine's screen size.
    engine.SetScreenSize({540, 960});
    int clicks = 0;
    MakeButton("A", canvas, {800, 1600}, {100, 100}, &clicks);
    Tap({800, 1600});
    EXPECT_EQ(clicks, 0);
    Tap({400, 800});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    int a = 0, b = 0;
    Button* btnA = MakeButton("A", canvas, {300, 300}, {200, 200}, &a);
    MakeButton("B", canvas, {700, 300}, {200, 200}, &b);

    engine.GetInput().PushPointerDown({300, 300});
    engine.Frame(1 / 60.0);
    EXPECT_TRUE(btnA->Pressed());
    EXPECT_EQ(ui.PressedButton(), btnA);
    EXPECT_TRUE(ui.PointerOverUi());
    // A moves out of its pressed look as soon as the pointer leaves it, even though the pointer is
    // still down.
    engine.GetInput().PushPointerMove({700, 300});
    engine.Frame(1 / 60.0);
    EXPECT_FALSE(btnA->Pressed()) << "no press look while dragged off";
    engine.GetInput().PushPointerUp({700, 300});
    engine.Frame(1 / 60.0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // The release clears the remembered button even when no click results, so the next press
    // starts fresh.
    EXPECT_EQ(ui.PressedButton(), nullptr);

    Tap({700, 300}, {300, 300});  // press B, release A
    Tap({50, 50}, {300, 300});    // press on nothing, release A
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    Tap({300, 300}, {390, 210});  // release anywhere inside A
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(btnA->Pressed());

    // Made non-interactable while held: the release does nothing.
    engine.GetInput().PushPointerDown({300, 300});
    engine.Frame(1 / 60.0);
    btnA->interactable = false;
    engine.GetInput().PushPointerUp({300, 300});
    engine.Frame(1 / 60.0);
    EXPECT_EQ(a, 1);
}

TEST_F(UiTest, BlockingImageSwallowsTheClickEvenWhenInvisible) {
    int clicks = 0;
    MakeButton("A", canvas, {300, 300}, {200, 200}, &clicks);
    // Created after the button, so it lies on top. Its alpha is zero, which must not matter:
    // raycastTarget decides whether it blocks.
    Image* blocker = Blocker("Blocker", canvas, 0.0f);

    Tap({300, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.PointerOverUi());

    // The steps below switch off one thing at a time: the raycast flag, then the component, then
    // the whole object. The earlier switch is restored each time, so the extra click has a single
    // cause.
    blocker->raycastTarget = false;
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);

    blocker->raycastTarget = true;
    blocker->SetEnabled(false);  // image switched off
    Tap({300, 300});
    EXPECT_EQ(clicks, 2);

    blocker->SetEnabled(true);
    blocker->gameObject()->SetActive(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 3);

    // The blocker is inactive and this point is away from the button, so the pointer is over no
    // UI.
    Tap({900, 1800});
    EXPECT_FALSE(ui.PointerOverUi());
}

TEST_F(UiTest, PanelNotBlockingInputLetsClicksThroughAndHidesItsButtons) {
    int below = 0, inside = 0;
    MakeButton("Below", canvas, {300, 300}, {200, 200}, &below);
    GameObject* panelGo = engine.CreateObject("Panel", canvas);
    panelGo->AddComponent<RectTransform>()->Stretch();
    panelGo->AddComponent<Image>();  // the panel's backdrop
    auto* panel = panelGo->AddComponent<Panel>();
    MakeButton("Inside", panelGo, {700, 700}, {200, 200}, &inside);

    // With this flag off the panel's whole subtree drops out of hit testing. The tap passes the
    // backdrop to reach the button below, and the button inside the panel gets nothing either.
    panel->blocksInput = false;
    Tap({300, 300});
    Tap({700, 700});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(inside, 0);
    EXPECT_FALSE(ui.PointerOverUi());

    panel->blocksInput = true;  // the backdrop now covers the button below
    Tap({300, 300});
    Tap({700, 700});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(inside, 1);
}

TEST_F(UiTest, NonInteractableButtonOrPanelGetsNothing) {
    enum class Off { Button, Panel, ParentPanel };
    // Turns off one level per round. A button counts as interactable only if it, its own panel and
    // the panels above it all allow it.
    for (Off off : {Off::Button, Off::Panel, Off::ParentPanel}) {
        Engine e;
        UiEventSystem sys;
        e.afterInput = [&sys](Engine& en) { sys.Process(en); };
        GameObject* cv = e.CreateObject("Canvas");
        cv->AddComponent<Canvas>();
        GameObject* outer = e.CreateObject("Outer", cv);
        outer->AddComponent<RectTransform>()->Stretch();
        auto* outerPanel = outer->AddComponent<Panel>();
        int under = 0, clicks = 0;
        // A full-screen button beneath B. Its counter would show a press that fell through the
        // disabled button on top.
        GameObject* go = e.CreateObject("Under", outer);
        go->AddComponent<RectTransform>()->Stretch();
        go->AddComponent<Image>();
        go->AddComponent<Button>()->AddListener([&] { ++under; });
        GameObject* b = e.CreateObject("B", outer);
        b->AddComponent<RectTransform>();
        b->AddComponent<Image>();
        auto* btn = b->AddComponent<Button>();
        auto* ownPanel = b->AddComponent<Panel>();
        btn->AddListener([&] { ++clicks; });

        if (off == Off::Button) btn->interactable = false;
        if (off == Off::Panel) ownPanel->interactable = false;
        if (off == Off::ParentPanel) outerPanel->interactable = false;
        EXPECT_FALSE(btn->IsInteractableInHierarchy());
        // The middle of the canvas, where B sits with its default anchors and where Under is
        // covered by it.
        const glm::vec2 at{540, 960};
        e.GetInput().PushPointerDown(at);
        e.Frame(1 / 60.0);
        // Checked while the pointer is still down: a button that is not interactable must not even
        // be remembered as pressed.
        EXPECT_EQ(sys.PressedButton(), nullptr);
        e.GetInput().PushPointerUp(at);
        e.Frame(1 / 60.0);
        EXPECT_EQ(clicks, 0) << int(off);
        EXPECT_EQ(under, 0) << "a disabled button still covers what is below";
    }
}

TEST_F(UiTest, TopMostTargetWins) {
    int first = 0, second = 0, parent = 0, child = 0, high = 0;
    // A canvas with a higher sort order wins over one later in the hierarchy.
    GameObject* top = MakeCanvas("Top", 5);
    MakeButton("High", top, {900, 1700}, {100, 100}, &high);
    GameObject* late = MakeCanvas("Late", 0);
    // Shares its counter with "First". Both must lose, so one check for zero covers them.
    MakeButton("LowCover", late, {900, 1700}, {300, 300}, &first);
    MakeButton("First", canvas, {300, 300}, {200, 200}, &first);
    MakeButton("Second", canvas, {350, 300}, {200, 200}, &second);
    Button* p = MakeButton("Parent", canvas, {700, 1000}, {300, 300}, &parent);
    // Centred at (150, 150) from the parent's bottom-left corner, which is canvas (700, 1000). It
    // spans 650 to 750 in x, so the tap at (600, 900) reaches only the parent.
    MakeButton("Child", p->gameObject(), {150, 150}, {100, 100}, &child);

    Tap({320, 300});   // overlap: the later sibling
    Tap({710, 1010});  // the child over its parent
    Tap({600, 900});   // parent only
    Tap({900, 1700});  // the higher canvas
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(child, 1);
    // Exactly one, from the parent-only tap. The click on the child is not passed up to it.
    EXPECT_EQ(parent, 1);
    EXPECT_EQ(high, 1);

    // A pop to 1.2x hit-tests the grown rect about its pivot.
    Button* grown = MakeButton("Grown", canvas, {300, 1500}, {100, 100}, &first);
    // The box ends at x = 350, so 355 misses it. Scaled by 1.2 about its centre it reaches 360,
    // and the same tap hits.
    Tap({355, 1500});
    EXPECT_EQ(first, 0);
    grown->transform().localScale = glm::vec3(1.2f);
    Tap({355, 1500});
    EXPECT_EQ(first, 1);
}

TEST_F(UiTest, SliderFillAndHandleFollowTheValue) {
    RectTransform* bar = Box("Bar", canvas, {540, 960}, {400, 40});
    GameObject* fillGo = engine.CreateObject("Fill", bar->gameObject());
    auto* fill = fillGo->AddComponent<RectTransform>();
    fill->Stretch();
    GameObject* handleGo = engine.CreateObject("Handle", bar->gameObject());
    auto* handle = handleGo->AddComponent<RectTransform>();
    handle->anchorMin = {0, 0};
    // Anchored along the bar's left edge at full height, so the handle is 20 wide and moves with
    // the value only in x.
    handle->anchorMax = {0, 1};
    handle->sizeDelta = {20, 0};
    auto* s = bar->gameObject()->AddComponentWith<Slider>([&](Slider& sl) {
        sl.minValue = 10;
        sl.maxValue = 20;
        sl.value = 15;
        sl.fillRect = fill;
        sl.handleRect = handle;
    });
    // No frame has run yet, so the fill and handle must already be placed when the component is
    // added. The bar spans 340 to 740, and half of that puts the edge at 540.
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.5f);
    ExpectRect(fill->CanvasRect(), {340, 940}, {540, 980});
    EXPECT_NEAR(handle->CanvasPosition().x, 540, 1e-3f);

    s->SetValue(30);  // clamps
    EXPECT_FLOAT_EQ(s->value, 20);
    ExpectRect(fill->CanvasRect(), {340, 940}, {740, 980});

    s->value = 12.5f;  // as a tween writes it
    // A direct write goes round SetValue, so a frame has to pass before the fill and handle are
    // read. (12.5 - 10) / 10 = 0.25 puts the edge at 340 + 100 = 440.
    engine.Frame(1 / 60.0);
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.25f);
    ExpectRect(fill->CanvasRect(), {340, 940}, {440, 980});
    EXPECT_NEAR(handle->CanvasPosition().x, 440, 1e-3f);
}

TEST_F(UiTest, GridLayoutPlacesActiveChildrenWhileEnabled) {
    RectTransform* area = Box("Area", canvas, {0, 0}, {400, 300});
    area->pivot = {0, 0};  // area spans 0..400 x 0..300
    auto* grid = area->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {20, 30};
    grid->constraint = GridLayout::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(Box("Cell", area->gameObject(), {0, 0}, {10, 10}));
    // The inactive child leaves no gap: cell 2 takes the second column and cell 3 wraps to the
    // next row.
    cells[1]->gameObject()->SetActive(false);  // skipped, takes no cell
    engine.Frame(1 / 60.0);

    // Filling starts at the top left inside the padding: x begins at 20 and the top edge is 300 -
    // 30 = 270. The next column is 100 + 10 further right, the next row 50 + 5 further down, so
    // its top is at 215.
    ExpectRect(cells[0]->CanvasRect(), {20, 220}, {120, 270});
    ExpectRect(cells[2]->CanvasRect(), {130, 220}, {230, 270});
    ExpectRect(cells[3]->CanvasRect(), {20, 165}, {120, 215});

    // Flexible: as many columns as fit (20 + 3*100 + 2*10 <= 400).
    grid->constraint = GridLayout::Flexible;
    // A fourth column would need 20 + 4 * 100 + 3 * 10 = 450, more than the 400 available.
    EXPECT_EQ(grid->ColumnCount(), 3);
    engine.Frame(1 / 60.0);
    ExpectRect(cells[3]->CanvasRect(), {240, 220}, {340, 270});

    // Disabled, the grid leaves moved cells where they are.
    grid->SetEnabled(false);
    // Moved by hand while the grid is off. A frame that still arranged the cells would pull it
    // back to x = 70.
    cells[0]->SetCanvasPosition({10, 10});
    engine.Frame(1 / 60.0);
    EXPECT_NEAR(cells[0]->CanvasPosition().x, 10, 1e-3f);
    grid->SetEnabled(true);  // enabling arranges at once
    ExpectRect(cells[0]->CanvasRect(), {20, 220}, {120, 270});
}

TEST_F(UiTest, PanelAlphaMultipliesAndAllButtonsListsActiveOnes) {
    GameObject* outer = engine.CreateObject("Outer", canvas);
    outer->AddComponent<Panel>()->alpha = 0.5f;
    GameObject* inner = engine.CreateObject("Inner", outer);
    inner->AddComponent<Panel>()->alpha = 0.4f;
    GameObject* leaf = engine.CreateObject("Leaf", inner);
    // Alpha values multiply up the chain of parents: 0.5 * 0.4 = 0.2. An object with no panel on
    // or above it gets 1.
    EXPECT_NEAR(Panel::EffectiveAlpha(leaf), 0.2f, 1e-6f);
    EXPECT_NEAR(Panel::EffectiveAlpha(canvas), 1.0f, 1e-6f);

    int n = 0;
    Button* a = MakeButton("A", canvas, {100, 100}, {10, 10}, &n);
    Button* b = MakeButton("B", inner, {100, 100}, {10, 10}, &n);
    Button* c = MakeButton("C", canvas, {100, 100}, {10, 10}, &n);
    c->gameObject()->SetActive(false);
    // The list follows the hierarchy and not creation order: B is made after A, but its branch was
    // added to the canvas earlier. The inactive C is left out.
    EXPECT_EQ(UiEventSystem::AllButtons(engine), (std::vector<Button*>{b, a}));
}

}  // namespace
