/*
 * Checks how a customer in a level keeps its order: which open line a served item closes, when a
 * dropped item is accepted, what the bubbles show, how the order pops in, and how blinking runs
 * and ends. The tests load a level from a list of orders. Those that serve or drop items call
 * StartGame() first, because a drop is refused until the order is shown. Each open line is spread
 * over parallel lists such as TypeCurrent, Index and IconBubble, so a serve has to shorten them
 * together.
 */
#include "engine/input/Image.h"
#include "engine/util/LogCapture.h"
#include "kitchen/LevelFixture.h"

namespace {

std::vector<bool> Flags(const std::vector<bool>& v) {
    return v;
}

}  // namespace

// Which lines stay open after a serve: (order, served item, open lines after).
TEST_F(LevelTest, ServeRemovesTheFirstMatchingLine) {
    struct Serve {
        TypeSell kind;
        int grade;
        bool salt, grill;
    };
    struct Case {
        const char* name;
        std::vector<Line> order;
        bool plainAccepted;  // GetInfoForType of the served kind and grade
        Serve serve;
        std::vector<TypeSell> kindsLeft;
        // Empty when no line of the order is grilled, even with two lines still open, so its
        // length can differ from kindsLeft.
        std::vector<bool> grillLeft;
        bool firstBubbleChecked = false;
    };
    const std::vector<Case> cases = {
        {"grilled X then X: a plain X takes the second line",
         {{X, 1, -1, true}, {X, 1}},
         true,
         {X, 1, false, false},
         {X},
         {true}},
        {"X then grilled X: a grilled X takes the grilled line",
         {{X, 1}, {X, 1, -1, true}},
         true,
         {X, 1, false, true},
         {X},
         {false}},
        {"salted X is only served salted", {{X, 1, 0}}, false, {X, 1, true, false}, {}, {}},
        {"first of two equal lines", {{X, 0}, {Y, 0}, {X, 0}}, true, {X, 0, false, false}, {Y, X}, {}, true},
        {"an unmatched item leaves the order open",
         {{X, 2}, {Y, 1}},
         false,
         {Y, 2, false, false},
         {X, Y},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWith({Order(c.order)});
        Flow().StartGame();
        Level* l = Current();
        // Fetched before the serve, since the served bubble leaves IconBubble and index 0 would
        // then give another one.
        eng::Image* firstBubble = l->IconBubble[0].Get();
        // The query carries no salt, so it is false for the salted X although the salted serve
        // closes that line.
        EXPECT_EQ(l->GetInfoForType(c.serve.kind, c.serve.grade), c.plainAccepted);
        l->Spawn(c.serve.kind, c.serve.grade, c.serve.salt, c.serve.grill);
        // Order matters here: X, Y, X served with X must leave Y, X, which shows that the first
        // match went.
        EXPECT_EQ(l->TypeCurrent, c.kindsLeft);
        EXPECT_EQ(l->Index.size(), c.kindsLeft.size());
        // The template's bubbles stay parallel to the lines: the served one is dropped.
        EXPECT_EQ(l->IconBubble.size(), 3u - (c.order.size() - c.kindsLeft.size()));
        EXPECT_EQ(Flags(l->Grill), c.grillLeft);
        // Matched or not, the item stands on the tray.
        EXPECT_EQ(Tray().CurrentObject.size(), 1u);
        if (c.firstBubbleChecked) {
            // The served bubble keeps its place on screen with its check mark.
            EXPECT_TRUE(firstBubble->gameObject()->ActiveSelf());
            EXPECT_TRUE(firstBubble->gameObject()->Child(1)->ActiveSelf());
        }
    }
}

TEST_F(LevelTest, OnlyTheCurrentCustomerWithItsOrderShownTakesDrops) {
    LoadWith({Order({{X, 0}}), Order({{X, 0}})});
    EXPECT_FALSE(Current()->AcceptsDrop(X, 0));  // order not shown yet
    Flow().StartGame();
    EXPECT_TRUE(Current()->AcceptsDrop(X, 0));
    EXPECT_FALSE(Current()->AcceptsDrop(X, 1));
    EXPECT_FALSE(Customer(1)->AcceptsDrop(X, 0));
    // This customer wants the same item, so the refused drop above comes from its not being the
    // current one.
    EXPECT_TRUE(Customer(1)->GetInfoForType(X, 0));
}

TEST_F(LevelTest, BubblesShowTheOrderWithSaltAndGrillMarks) {
    // Must exist before the level loads, because the grill message checked below is logged while
    // the order is set up.
    eng::LogCapture log;
    LoadWith({Order({{X, 1, 1}, {Y, 0, -1, true}})});
    Level* l = Current();
    const ScriptebleObjectCellInfo& catalog = *l->Data;
    ASSERT_EQ(l->IconBubble.size(), 3u);
    EXPECT_EQ(l->MaxCountType, 2);
    EXPECT_EQ(l->IconBubble[0]->sprite, catalog.GetCellSprite(X, 1));
    EXPECT_EQ(l->IconBubble[1]->sprite, catalog.GetCellSprite(Y, 0));
    EXPECT_FALSE(l->IconBubble[2]->gameObject()->ActiveSelf());
    eng::GameObject* salted = l->IconBubble[0]->gameObject();
    EXPECT_TRUE(salted->Child(0)->ActiveSelf());
    EXPECT_EQ(salted->Child(0)->GetComponent<eng::Image>()->sprite, catalog.GetCellSprite(TypeSell::Salt, 1));
    EXPECT_FALSE(salted->Child(2)->ActiveSelf());
    eng::GameObject* grilled = l->IconBubble[1]->gameObject();
    EXPECT_FALSE(grilled->Child(0)->ActiveSelf());
    EXPECT_TRUE(grilled->Child(2)->ActiveSelf());
    EXPECT_EQ(l->Selt, (std::vector<bool>{true, false}));
    // A line without salt also holds 0 here, which is a valid salt grade too, so only Selt tells
    // the two apart.
    EXPECT_EQ(l->IndexSelt, (std::vector<int>{1, 0}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Debug, "add grill"));
    // Exactly one of the hair and of the clothing variants shows.
    auto shown = [](const std::vector<eng::Ref<eng::GameObject>>& v) {
        int n = 0;
        for (auto& g : v) n += g->ActiveSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(l->HairSkin), 1);
    EXPECT_EQ(shown(l->ClothSkin), 1);
}

TEST_F(LevelTest, OrderPopsInWhenShown) {
    LoadWith({Order({{X, 0}})});
    Flow().StartGame();
    eng::GameObject* grid = Current()->GridIcon.Get();
    EXPECT_EQ(grid->transform.localScale, glm::vec3(0.0f));
    game.Run(0.3);
    // The scale overshoots to 1.1 at 0.3 s and has settled at 1 by 0.65 s.
    EXPECT_NEAR(grid->transform.localScale.x, 1.1f, 0.03f);
    game.Run(0.35);
    EXPECT_NEAR(grid->transform.localScale.x, 1.0f, 0.001f);
}

TEST_F(LevelTest, CompletingAnOrderStartsOneCustomerChangeOnly) {
    LoadWith({Order({{X, 0}}), Order({{Y, 0}}), Order({{Y, 1}})});
    Flow().StartGame();
    Level* first = Current();
    first->Spawn(X, 0, false, false);
    // A stray serve on the emptied order, before the change has begun.
    first->Spawn(Y, 3, false, false);
    game.Frames(3);
    // One change out of three orders gives 2; a second change set off by the stray serve would
    // show up here.
    EXPECT_EQ(Flow().GetCountPlayer(), 2);
    EXPECT_EQ(first->Anim->GetInteger("Random") == 1 || first->Anim->GetInteger("Random") == 2, true);
}

TEST_F(LevelTest, BlinkingStopsAfterTheWalkAway) {
    LoadWith({Order({{X, 0}})});
    Level* l = Current();
    game.Run(8.0);
    EXPECT_GT(l->GetBlinkCount(), 1);
    // The blink closes the eyes and opens them again.
    const int before = l->GetBlinkCount();
    while (l->GetBlinkCount() == before) game.Frames(1);
    // Timed from the frame in which the count rose: shut after 0.1 s, open again after 0.25 s.
    game.Run(0.1);
    EXPECT_NEAR(l->SkinEmoji->GetBlendShapeWeight(Level::kBlinkShape), 100.0f, 1.0f);
    EXPECT_NEAR(l->OtherEyes[0]->GetBlendShapeWeight(Level::kBlinkShape), 100.0f, 1.0f);
    game.Run(0.15);
    EXPECT_NEAR(l->SkinEmoji->GetBlendShapeWeight(Level::kBlinkShape), 0.0f, 1.0f);

    l->MoveFinishAnim();
    const int atLeave = l->GetBlinkCount();
    game.Run(8.0);
    // The first 8 s had to bring at least two blinks, so at most one in the same time now shows
    // that they stopped.
    EXPECT_LE(l->GetBlinkCount(), atLeave + 1);
}

TEST_F(LevelTest, ACustomerRemovedMidBlinkLeavesNoBlinkRunning) {
    LoadWith({Order({{X, 0}})});
    Level* l = Current();
    eng::GameObject* go = l->gameObject();
    const eng::Ref<eng::MeshRenderer> face = l->SkinEmoji;
    ASSERT_TRUE(face);
    l->Smile();
    game.Frames(2);  // the eyes half closed
    // Proves a blink is under way; otherwise the unchanged weight at the end would mean nothing.
    EXPECT_GT(face->GetBlendShapeWeight(Level::kBlinkShape), 0.0f);
    // The blink writes through the customer; once that is gone the face keeps the look it had.
    eng::Destroy(l);
    game.Frames(1);
    ASSERT_EQ(go->GetComponent<Level>(), nullptr);
    // Read after the removal, as the blink may still have moved the weight in that last frame. The
    // 0.5 s that follows outlasts a whole blink.
    const float left = face->GetBlendShapeWeight(Level::kBlinkShape);
    game.Run(0.5);
    EXPECT_EQ(face->GetBlendShapeWeight(Level::kBlinkShape), left);
}
