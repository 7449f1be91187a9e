/*
 * Drags cells with pointer input over the board and onto customers, and checks where they end up.
 * A drag has three outcomes: the cell merges or is served and its object is destroyed, it is
 * parented to a free slot, or it returns to where it was picked up. The held cell's collider is
 * off during the drag and must be on again after a return, or the cell could not be picked up
 * again. An eng::Ref is held to a cell that may be destroyed, because it then tests false while a
 * raw pointer would dangle.
 */
#include <climits>

#include "BoardFixture.h"
#include "core/RefusalFeedback.h"
#include "kitchen/InputController.h"

namespace {

using DragDrop = BoardTest;

// The dragged cell is the one that goes; the target stays in its slot and takes grade 1.
TEST_F(DragDrop, EqualCellsMergeIntoTheNextGrade) {
    CellScript* a = PutCell(0, TypeSell::Cell1, 0);
    CellScript* b = PutCell(1, TypeSell::Cell1, 0);
    eng::Ref<CellScript> held(a);
    DragTo(a->gameObject(), b->gameObject());
    EXPECT_FALSE(held);
    ASSERT_EQ(CellsOn(Slot(1)).size(), 1u);
    EXPECT_EQ(b->GetIndex(), 1);
    EXPECT_EQ(b->Icon->sprite, GameContent::Get().Catalog->GetCellSprite(TypeSell::Cell1, 1));
    EXPECT_TRUE(Heard(GameSfx::Merge));
    // The merged cell pops to 1.5 and settles back at 1.
    game.Run(0.5);
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 1.0f);
    EXPECT_TRUE(CellsOn(Slot(0)).empty());
}

TEST_F(DragDrop, RefusedDropsGoBackToStart) {
    // Grades count from 0, so this is the last one, and two such cells have nothing to merge into.
    const int top = GameContent::Get().Catalog->GetGradeCount(TypeSell::Cell2) - 1;
    struct Case {
        const char* what;
        TypeSell kind;
        int grade;
        TypeSell otherKind;
        int otherGrade;
    } cases[] = {
        {"top grade", TypeSell::Cell2, top, TypeSell::Cell2, top},
        {"other grade", TypeSell::Cell2, 0, TypeSell::Cell2, 1},
        {"other kind", TypeSell::Cell2, 0, TypeSell::Cell1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellScript* held = PutCell(5, c.kind, c.grade);
        CellScript* other = PutCell(6, c.otherKind, c.otherGrade);
        const glm::vec3 start = held->transform().Position();
        DragTo(held->gameObject(), other->gameObject());
        // Time for the return and the pick-up scale to settle before the exact comparisons.
        game.Run(0.3);
        EXPECT_EQ(held->transform().Position(), start);
        EXPECT_EQ(held->gameObject()->Parent(), Slot(5));
        EXPECT_EQ(held->GetIndex(), c.grade);
        EXPECT_EQ(other->GetIndex(), c.otherGrade);
        EXPECT_TRUE(ColliderOn(held->gameObject()));
        EXPECT_FLOAT_EQ(held->transform().localScale.x, 1.0f);
        // The rows share one loaded board, so slots 5 and 6 must be emptied for the next row.
        eng::Destroy(held->gameObject());
        eng::Destroy(other->gameObject());
        game.Frames(1);
    }
}

TEST_F(DragDrop, ParksOnAFreeSlotAndGoesBackFromEmptyBoard) {
    CellScript* cell = PutCell(0, TypeSell::Cell3, 2);
    DragTo(cell->gameObject(), Slot(13));
    EXPECT_EQ(cell->gameObject()->Parent(), Slot(13));
    EXPECT_EQ(cell->transform().localPosition, glm::vec3(0.0f));
    EXPECT_TRUE(ColliderOn(cell->gameObject()));

    // Between slots the blocker takes the ray: back where it was picked up.
    const glm::vec3 start = cell->transform().Position();
    const glm::vec3 gap = (Slot(0)->transform.Position() + Slot(1)->transform.Position()) * 0.5f;
    DragTo(cell->gameObject(), gap);
    // The return goes to the slot this drag started from: 13, where the cell was parked, not its
    // first slot 0.
    EXPECT_EQ(cell->gameObject()->Parent(), Slot(13));
    EXPECT_EQ(cell->transform().Position(), start);
}

TEST_F(DragDrop, FollowsTheFingerWhileHeld) {
    CellScript* cell = PutCell(7, TypeSell::Cell1, 0);
    const glm::vec3 start = cell->transform().Position();
    // Pressing off centre shows that the offset is kept; a cell snapping to the finger would end
    // 0.3 and 0.2 units away from the expected spot.
    const glm::vec2 grab = ScreenOf(start + glm::vec3(0.3f, -0.2f, 0.0f));
    game.E().GetInput().PushPointerDown(grab);
    game.Frames(1);
    game.E().GetInput().PushPointerMove(grab + glm::vec2(120.0f, 250.0f));
    game.Frames(10);
    // Off while held, so a ray at the finger meets what lies under the cell.
    EXPECT_FALSE(ColliderOn(cell->gameObject()));
    EXPECT_NEAR(cell->transform().localScale.x, InputController::kPickScale, 1e-4f);
    // 1 world unit = 100 px on the reference screen; the grab offset is kept.
    EXPECT_NEAR(cell->transform().Position().x, start.x + 1.2f, 1e-3f);
    EXPECT_NEAR(cell->transform().Position().y, start.y + 2.5f, 1e-3f);
    game.E().GetInput().PushPointerUp(grab + glm::vec2(120.0f, 250.0f));
    game.Frames(2);
}

TEST_F(DragDrop, IgnoredUnlessTheLevelIsInPlay) {
    for (auto state : {GameController::GameState::Default, GameController::GameState::Win,
                       GameController::GameState::Lose}) {
        SCOPED_TRACE(int(state));
        GameController::Instance()->State = state;
        CellScript* a = PutCell(2, TypeSell::Cell1, 0);
        CellScript* b = PutCell(3, TypeSell::Cell1, 0);
        const glm::vec3 start = a->transform().Position();
        DragTo(a->gameObject(), b->gameObject());
        EXPECT_EQ(a->transform().Position(), start);
        EXPECT_EQ(b->GetIndex(), 0);
        EXPECT_TRUE(ColliderOn(a->gameObject()));
        eng::Destroy(a->gameObject());
        eng::Destroy(b->gameObject());
        game.Frames(1);
    }
    // Back in play, the same drag merges.
    GameController::Instance()->State = GameController::GameState::Game;
    // Same slots, kind and grade as in the loop, which shows that the state alone stopped the
    // earlier drags.
    CellScript* a = PutCell(2, TypeSell::Cell1, 0);
    CellScript* b = PutCell(3, TypeSell::Cell1, 0);
    DragTo(a->gameObject(), b->gameObject());
    EXPECT_EQ(b->GetIndex(), 1);
}

}  // namespace

namespace {

using Serving = ServeTest;

TEST_F(Serving, OnlyTheCurrentCustomerTakesItems) {
    // Both want the same item, so only the turn can decide who takes it.
    LoadWith({{{TypeSell::Cell1, 0}}, {{TypeSell::Cell1, 0}}});
    ClearGrid();
    CellScript* item = PutCell(0, TypeSell::Cell1, 0);
    const glm::vec3 start = item->transform().Position();
    const int served = Served(TypeSell::Cell1, 0);

    DragTo(item->gameObject(), BodyOf(1));  // the one waiting behind
    EXPECT_EQ(item->transform().Position(), start);
    EXPECT_TRUE(ColliderOn(item->gameObject()));
    EXPECT_EQ(LevelCoins(), 0);
    EXPECT_EQ(Served(TypeSell::Cell1, 0), served);
    EXPECT_TRUE(Heard(GameSfx::Error));

    eng::Ref<CellScript> ref(item);
    // Looked up before the serve, because completing the order starts a customer change; the check
    // below must still read the customer who was served.
    Level* current = Customer(0);
    DragTo(item->gameObject(), BodyOf(0));
    EXPECT_FALSE(ref);
    EXPECT_EQ(LevelCoins(), 3);
    EXPECT_EQ(Served(TypeSell::Cell1, 0), served + 1);
    EXPECT_TRUE(current->GetType().empty());
    EXPECT_TRUE(Heard(GameSfx::Serve));
}

TEST_F(Serving, ItemsNoPlainLineAsksForAreRefusedWithoutEffect) {
    // The item is a plain Cell1 of grade 0 in each row, and the line differs from it in one
    // respect. Salt 0 is a real salt grade, whereas -1 means none.
    struct Case {
        const char* what;
        Line line;
    } cases[] = {
        {"salted line", {TypeSell::Cell1, 0, 0, false}},
        {"grilled line", {TypeSell::Cell1, 0, -1, true}},
        {"other grade", {TypeSell::Cell1, 1}},
        {"other kind", {TypeSell::Cell2, 0}},
    };
    // The count runs on across loads, so each row compares with the one before and expects exactly
    // one more.
    int refusals = RefusalFeedback::Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWith({{c.line}});
        ClearGrid();
        CellScript* item = PutCell(0, TypeSell::Cell1, 0);
        const glm::vec3 start = item->transform().Position();
        DragTo(item->gameObject(), BodyOf(0));
        EXPECT_EQ(item->transform().Position(), start);
        EXPECT_EQ(LevelCoins(), 0);
        EXPECT_EQ(Served(TypeSell::Cell1, 0), 0);
        EXPECT_TRUE(Table::Instance()->CurrentObject.empty());
        EXPECT_EQ(Customer(0)->GetType().size(), 1u);
        // The customer shows which order failed: the bubble wobbles and the head shakes no.
        const glm::quat bubble = Customer(0)->GridIcon->transform.localRotation;
        // Read without running extra time after the drop, so the wobble has not settled yet.
        EXPECT_GT(glm::length(glm::eulerAngles(bubble)), 1e-3f);
        EXPECT_EQ(RefusalFeedback::Count(), refusals + 1);
        refusals = RefusalFeedback::Count();
    }
}

}  // namespace

namespace {

TEST_F(DragDrop, TouchesThatStartOverTheUiAreLeftToIt) {
    // The recipes panel covers the board with a backdrop that takes the touch.
    eng::Settings().SetInt("CurrentLevelMax", 4);
    Load();
    DopButtonController::Instance()->ActiveRecipesContainer();
    game.Run(0.5);
    CellScript* a = PutCell(0, TypeSell::Cell1, 0);
    CellScript* b = PutCell(1, TypeSell::Cell1, 0);
    const glm::vec3 start = a->transform().Position();
    DragTo(a->gameObject(), b->gameObject());
    EXPECT_EQ(a->transform().Position(), start);
    EXPECT_EQ(b->GetIndex(), 0);

    DopButtonController::Instance()->CloseRecipesContainer();
    game.Run(0.5);
    // With the panel closed the same two cells merge, which shows that the panel and not the setup
    // blocked the first drag.
    DragTo(a->gameObject(), b->gameObject());
    EXPECT_EQ(b->GetIndex(), 1);
}

}  // namespace
