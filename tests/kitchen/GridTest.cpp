/*
 * Checks the board's slots and the grill that slides in from below. GetOpenCell picks a random
 * free slot, and the call reserves nothing. On the grill an accepted item goes through timed
 * stages: about 3 s untouchable while the bar fills, then about 3 s tappable, then burnt and
 * destroyed. The grill's own collider is off while an item lies there, so it takes one at a time,
 * and comes back on once the item is served, burnt or removed. After a serve the board closes if
 * no grilled line is left.
 */
#include <set>

#include "BoardFixture.h"
#include "core/RefusalFeedback.h"
#include "economy/LevelPurse.h"
#include "engine/util/LogCapture.h"
#include "kitchen/InputController.h"

namespace {

using GridSlots = BoardTest;

TEST_F(GridSlots, OpenCellIsAlwaysAFreeSlotAndNoneWhenFull) {
    ASSERT_EQ(Grid().GetAllCells().size(), size_t(GameContent::Get().Kitchen.SlotCount()));
    for (auto& s : Grid().GetAllCells()) EXPECT_EQ(s->tag, "CellBackGround");
    const int n = int(Grid().GetAllCells().size());
    for (int i = 0; i < n - 1; ++i) PutCell(i, TypeSell::Cell1, 0);
    // The pick is random, so one hit would prove little; with a single slot free, ten draws must
    // agree.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Grid().GetOpenCell(), Slot(n - 1));

    // A cell being dragged still belongs to its slot.
    eng::GameObject* last = PutCell(n - 1, TypeSell::Cell1, 0)->gameObject();
    game.E().GetInput().PushPointerDown(ScreenOf(last));
    game.Frames(2);
    // Were the slot reported free, something else could be put there while the cell may still come
    // back to it.
    EXPECT_EQ(Grid().GetOpenCell(), nullptr);
    game.E().GetInput().PushPointerUp(ScreenOf(last));
    game.Frames(2);

    // A merged-away cell frees its slot at once.
    eng::Destroy(last);
    // No frame runs after Destroy, so the search must already ignore a cell that is marked for
    // destruction.
    EXPECT_EQ(Grid().GetOpenCell(), Slot(n - 1));
}

TEST_F(GridSlots, OpenCellDrawsAFreshOrderEveryCall) {
    std::set<eng::GameObject*> seen;
    for (int k = 0; k < 30; ++k) seen.insert(Grid().GetOpenCell());
    // Nothing is placed between calls, so the slots all stay free and 30 random draws should
    // spread over more than three.
    EXPECT_GT(seen.size(), 3u);
    // Slot names end in a two-digit index; an unknown name gives null rather than some fallback
    // slot.
    EXPECT_EQ(Grid().GetCurrentCell("Slot07"), Slot(7));
    EXPECT_EQ(Grid().GetCurrentCell("nope"), nullptr);
}

struct GrillFixture : BoardTest {
    eng::GameObject* GrillTarget() { return GrillCell::Instance()->gameObject(); }
    // 0.4 s covers the slide-in, so the grill is in place when a test drags or taps there.
    void OpenGrill() {
        GrillController::Instance()->OpenContainer();
        game.Run(0.4);
    }
};

TEST_F(GrillFixture, BoardHidesBelowAndSlidesInAndOut) {
    auto* g = GrillController::Instance();
    const float shown = KitchenLayout::kGrillBoardPos.y;
    // StartPosY keeps the shown height, while the board itself starts 5 units lower.
    EXPECT_FLOAT_EQ(g->StartPosY, shown);
    EXPECT_FLOAT_EQ(g->transform().Position().y, shown - 5.0f);
    OpenGrill();
    EXPECT_FLOAT_EQ(g->transform().Position().y, shown);
    EXPECT_FLOAT_EQ(g->gameObject()->GetComponent<eng::Panel>()->alpha, 1.0f);
    g->CloseContainer();
    game.Run(0.35);
    EXPECT_FLOAT_EQ(g->gameObject()->GetComponent<eng::Panel>()->alpha, 0.0f);
    game.Run(0.4);
    EXPECT_FLOAT_EQ(g->transform().Position().y, shown - 5.0f);
}

TEST_F(GrillFixture, DoneItemBurnsAfterThreeSeconds) {
    OpenGrill();
    CellScript* item = PutCellOn(GrillTarget(), TypeSell::Cell6, 1);
    // This and the next line leave the colliders as a drop would: the item is out of reach and the
    // grill takes nothing more. ActiveBarGrill then starts the timing.
    item->SetColliderActive(false);
    GrillCell::Instance()->ActiveGrillCell(false);
    eng::Ref<CellScript> ref(item);
    item->ActiveBarGrill();

    game.Run(2.9);  // grilling: untouchable, bar filling
    EXPECT_TRUE(item->BackBar->gameObject()->ActiveSelf());
    EXPECT_GT(item->BarGrill->fillAmount, 0.9f);
    EXPECT_FALSE(item->GetGrillCellActive());
    EXPECT_FALSE(ColliderOn(item->gameObject()));

    game.Run(0.2);  // done: tappable, turning red
    EXPECT_TRUE(item->GetGrillCellActive());
    EXPECT_FALSE(item->BackBar->gameObject()->ActiveSelf());
    EXPECT_TRUE(ColliderOn(item->gameObject()));
    EXPECT_FALSE(ColliderOn(GrillTarget()));

    // Now 5.9 s in all, just short of 3 s after the item was done at about 3 s: nearly pure red,
    // with green close to 0, but still there.
    game.Run(2.8);
    ASSERT_TRUE(ref);
    EXPECT_LT(item->Icon->color.g, 0.2f);
    EXPECT_FALSE(ColliderOn(GrillTarget()));

    game.Run(0.3);  // burnt
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ColliderOn(GrillTarget()));
    EXPECT_TRUE(Heard(GameSfx::Burn));
}

TEST_F(GrillFixture, TapOnDoneItemServesItAndClosesTheGrill) {
    OpenGrill();
    CellScript* item = PutCellOn(GrillTarget(), TypeSell::Cell6, 0);
    item->SetColliderActive(false);
    GrillCell::Instance()->ActiveGrillCell(false);
    eng::Ref<CellScript> ref(item);
    item->ActiveBarGrill();
    // A tap while the bar fills takes nothing, but answers with the error sound and a shake.
    game.Run(1.0);
    const int refusals = RefusalFeedback::Count();
    game.Tap(ScreenOf(item->gameObject()));
    EXPECT_TRUE(ref);
    EXPECT_EQ(item->gameObject()->Parent(), GrillTarget());
    EXPECT_FALSE(ColliderOn(item->gameObject()));
    EXPECT_EQ(RefusalFeedback::Count(), refusals + 1);
    EXPECT_TRUE(Heard(GameSfx::Error));
    // 1.0 + 2.2 = 3.2 s on the grill, past the grilling and well before the item would burn at
    // about 6 s.
    game.Run(2.2);
    game.Tap(ScreenOf(item->gameObject()));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ColliderOn(GrillTarget()));
    // No customer asks for another grilled item: the board slides away.
    game.Run(0.8);
    EXPECT_FLOAT_EQ(GrillController::Instance()->transform().Position().y,
                    KitchenLayout::kGrillBoardPos.y - 5.0f);
}

TEST_F(GrillFixture, WrongItemTurnsRedForASecondAndGoes) {
    OpenGrill();
    eng::LogCapture log;
    CellScript* item = PutCell(0, TypeSell::Cell2, 0);
    eng::Ref<CellScript> ref(item);
    DragTo(item->gameObject(), GrillTarget());
    EXPECT_EQ(item->gameObject()->Parent(), GrillTarget());
    EXPECT_FALSE(ColliderOn(GrillTarget()));
    // An accepted item logs this message, as the serving test below checks; its absence shows that
    // no grilling began.
    EXPECT_FALSE(log.Contains(eng::LogLevel::Debug, "CellGrill"));
    EXPECT_TRUE(Heard(GameSfx::Error));
    // Meanwhile the grill takes nothing else.
    CellScript* second = PutCell(1, TypeSell::Cell2, 0);
    const glm::vec3 start = second->transform().Position();
    DragTo(second->gameObject(), GrillTarget());
    EXPECT_EQ(second->transform().Position(), start);
    game.Run(1.1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ColliderOn(GrillTarget()));
}

}  // namespace

namespace {

using GrillServing = ServeTest;

TEST_F(GrillServing, GrilledLinesAreServedFromTheGrillAndTheBoardClosesAfterTheLast) {
    const TypeSell X = TypeSell::Cell1;
    LoadWith({{{X, 0, -1, true}, {X, 0}, {X, 0, -1, true}}});
    ClearGrid();
    GrillController& grill = *GrillController::Instance();
    const float shown = KitchenLayout::kGrillBoardPos.y;
    // The order holds grilled lines, so the board is already up after the load and needs no
    // OpenContainer call.
    EXPECT_FLOAT_EQ(grill.transform().Position().y, shown);
    eng::GameObject* target = GrillCell::Instance()->gameObject();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A new capture per round, so the second drop must log its own message.
        eng::LogCapture log;
        CellScript* item = PutCell(0, X, 0);
        eng::Ref<CellScript> ref(item);
        DragTo(item->gameObject(), target);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Debug, "CellGrill"));
        EXPECT_FALSE(ColliderOn(target));
        // Just past the 3 s of grilling, so the item is done and the tap below serves it.
        game.Run(3.1);
        ASSERT_TRUE(item->GetGrillCellActive());
        game.Tap(ScreenOf(item->gameObject()));
        EXPECT_FALSE(ref);
        EXPECT_TRUE(ColliderOn(target));
        game.Run(0.8);
        // Open while a grilled line is left, away after the last one.
        EXPECT_FLOAT_EQ(grill.transform().Position().y, round == 0 ? shown : shown - 5.0f);
    }
    // Each grilled serve earns its coins and counts like a plain one.
    EXPECT_EQ(LevelCoins(), 2 * LevelPurse::CoinValue(0, 0));
    EXPECT_EQ(Served(X, 0), 2);
    // Both grilled lines went; the plain one is still open.
    const std::vector<TypeSell> left = Customer(0)->GetType();
    EXPECT_EQ(left.size(), 1u);
    EXPECT_EQ(Customer(0)->GetGrill(), std::vector<bool>{false});
    EXPECT_EQ(Table::Instance()->CurrentObject.size(), 2u);
}

}  // namespace
