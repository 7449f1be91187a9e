#include <climits>

#include "BoardFixture.h"
#include "core/RefusalFeedback.h"
#include "engine/physics/Physics.h"
#include "kitchen/InputController.h"
#include "scenes/KitchenLayout.h"

namespace {

using DragDrop = BoardTest;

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
        game.Run(0.3);
        EXPECT_EQ(held->transform().Position(), start);
        EXPECT_EQ(held->gameObject()->Parent(), Slot(5));
        EXPECT_EQ(held->GetIndex(), c.grade);
        EXPECT_EQ(other->GetIndex(), c.otherGrade);
        EXPECT_TRUE(ColliderOn(held->gameObject()));
        EXPECT_FLOAT_EQ(held->transform().localScale.x, 1.0f);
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
    EXPECT_EQ(cell->gameObject()->Parent(), Slot(13));
    EXPECT_EQ(cell->transform().Position(), start);
}

TEST_F(DragDrop, FollowsTheFingerWhileHeld) {
    CellScript* cell = PutCell(7, TypeSell::Cell1, 0);
    const glm::vec3 start = cell->transform().Position();
    const glm::vec2 grab = ScreenOf(start + glm::vec3(0.3f, -0.2f, 0.0f));
    game.E().GetInput().PushPointerDown(grab);
    game.Frames(1);
    game.E().GetInput().PushPointerMove(grab + glm::vec2(120.0f, 250.0f));
    game.Frames(10);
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
    CellScript* a = PutCell(2, TypeSell::Cell1, 0);
    CellScript* b = PutCell(3, TypeSell::Cell1, 0);
    DragTo(a->gameObject(), b->gameObject());
    EXPECT_EQ(b->GetIndex(), 1);
}

}  // namespace

namespace {

using Serving = ServeTest;

TEST_F(Serving, OnlyTheCurrentCustomerTakesItems) {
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
    Level* current = Customer(0);
    DragTo(item->gameObject(), BodyOf(0));
    EXPECT_FALSE(ref);
    EXPECT_EQ(LevelCoins(), 3);
    EXPECT_EQ(Served(TypeSell::Cell1, 0), served + 1);
    EXPECT_TRUE(current->GetType().empty());
    EXPECT_TRUE(Heard(GameSfx::Serve));
}

TEST_F(Serving, ItemsNoPlainLineAsksForAreRefusedWithoutEffect) {
    struct Case {
        const char* what;
        Line line;
    } cases[] = {
        {"salted line", {TypeSell::Cell1, 0, 0, false}},
        {"grilled line", {TypeSell::Cell1, 0, -1, true}},
        {"other grade", {TypeSell::Cell1, 1}},
        {"other kind", {TypeSell::Cell2, 0}},
    };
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
    DragTo(a->gameObject(), b->gameObject());
    EXPECT_EQ(b->GetIndex(), 1);
}

}  // namespace

namespace {

// A dispensed cell is its slot's from the spawn; the flight is only a look.
TEST_F(Serving, ACellCaughtInFlightGoesBackToItsSlot) {
    const glm::vec3 nowhere{-4.6f, 8.0f, 0.0f};
    const KitchenLayout::GridShape grid;  // the shipped 5 x 4
    const glm::vec3 betweenSlots = (grid.SlotCenter(0, 0) + grid.SlotCenter(1, 0)) * 0.5f;
    enum Target { Nowhere, Customer, Between };
    struct Case {
        const char* what;
        Target target;
    } cases[] = {
        {"dropped on nothing", Nowhere},
        {"refused by the customer", Customer},
        {"dropped between slots", Between},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWith({{{TypeSell::Cell2, 0}}});
        ClearGrid();
        eng::RaycastHit hit;
        ASSERT_FALSE(eng::Physics::Raycast(eng::Camera::Main()->ScreenPointToRay(ScreenOf(nowhere)), hit));
        CellScript* cell = TapDispenser(0);
        ASSERT_TRUE(cell);
        eng::GameObject* slot = cell->gameObject()->Parent();
        game.Frames(6);
        ASSERT_GT(glm::length(cell->transform().localPosition), 0.5f) << "caught in flight";
        const glm::vec3 to = c.target == Nowhere ? nowhere : c.target == Customer ? BodyOf(0) : betweenSlots;
        game.Drag(ScreenOf(cell->gameObject()), ScreenOf(to));
        game.Run(0.5);
        EXPECT_EQ(cell->gameObject()->Parent(), slot);
        EXPECT_LT(glm::length(cell->transform().localPosition), 1e-4f);
        EXPECT_TRUE(ColliderOn(cell->gameObject()));
        EXPECT_FLOAT_EQ(cell->transform().localScale.x, 1.0f);
        // It lies on its slot: a drag from there takes it.
        eng::GameObject* other = Slot(0) == slot ? Slot(1) : Slot(0);
        DragTo(slot, other);
        EXPECT_EQ(cell->gameObject()->Parent(), other);
        EXPECT_EQ(GridCells().size(), 1u);
    }
}

// A slot whose new cell is still flying in is full: a drop there meets that cell.
TEST_F(DragDrop, ADropOnASlotWhoseCellIsFlyingInMeetsThatCell) {
    struct Case {
        const char* what;
        TypeSell kind;
        bool merges;
    } cases[] = {{"other kind", TypeSell::Cell3, false}, {"equal cell", TypeSell::Cell1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        CellScript* held = PutCell(0, c.kind, 0);
        eng::Ref<CellScript> heldRef(held);
        CellScript* flying = TapDispenser(0);
        ASSERT_TRUE(flying);
        eng::GameObject* target = flying->gameObject()->Parent();
        ASSERT_NE(target, Slot(0));
        // Released four frames into the 0.3 s flight, well before it lands.
        game.Drag(ScreenOf(held->gameObject()), ScreenOf(target), 2);
        ASSERT_GT(glm::length(flying->transform().localPosition), 1.0f);
        game.Run(0.5);
        ASSERT_LE(CellsOn(target).size(), 1u);
        EXPECT_EQ(CellsOn(target).front(), flying);
        if (c.merges) {
            EXPECT_FALSE(heldRef);
            EXPECT_EQ(flying->GetIndex(), 1);
            EXPECT_TRUE(CellsOn(Slot(0)).empty());
        } else {
            ASSERT_TRUE(heldRef);
            EXPECT_EQ(held->gameObject()->Parent(), Slot(0));
            EXPECT_LT(glm::length(held->transform().localPosition), 1e-4f);
            EXPECT_EQ(flying->GetIndex(), 0);
            EXPECT_TRUE(Heard(GameSfx::Error));
        }
        EXPECT_LT(glm::length(flying->transform().localPosition), 1e-4f);
    }
}

}  // namespace

namespace {

// The order bubble over the head shows what the customer wants: a drop there
// is a drop on the customer.
TEST_F(Serving, TheOrderBubbleCountsAsTheCustomer) {
    struct Case {
        const char* what;
        TypeSell kind;
        int customer;  // whose bubble place the item is dropped on
        bool served;
    } cases[] = {
        {"asked for", TypeSell::Cell1, 0, true},
        {"not asked for", TypeSell::Cell2, 0, false},
        {"over a waiting customer, whose order is hidden", TypeSell::Cell1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWith({{{TypeSell::Cell1, 0}, {TypeSell::Cell3, 1}}, {{TypeSell::Cell1, 0}}});
        ClearGrid();
        CellScript* item = PutCell(0, c.kind, 0);
        eng::Ref<CellScript> ref(item);
        const glm::vec3 start = item->transform().Position();
        Level* customer = Customer(c.customer);
        const glm::vec3 bubble = Flow().Players[size_t(c.customer)]->transform.Position() +
                                 glm::vec3(-0.45f, KitchenLayout::kBubbleY, 0.0f);
        DragTo(item->gameObject(), bubble);
        EXPECT_EQ(!ref, c.served);
        EXPECT_EQ(LevelCoins(), c.served ? 3 : 0);
        EXPECT_EQ(customer->GetType().size(), c.served ? 1u : size_t(c.customer == 0 ? 2 : 1));
        if (!c.served) {
            game.Run(0.3);
            EXPECT_EQ(item->transform().Position(), start);
            EXPECT_TRUE(Heard(GameSfx::Error));
        }
    }
}

}  // namespace
