/*
 * Drives the bonus board by dropping cells on its four places, first on the plain board and then
 * with customers waiting. It covers two modes: a bonus dish, which needs four ingredients, and
 * salting, which needs an item and its salt on the two middle cells. The first group of tests
 * opens and fills the board itself and reads money, served counts and log messages. The second
 * lets the customer's order open the salt board and checks that finishing the board also serves
 * the order line.
 */
#include <algorithm>
#include <array>

#include "BoardFixture.h"
#include "core/RefusalFeedback.h"
#include "engine/input/Panel.h"
#include "engine/util/LogCapture.h"
#include "kitchen/InputController.h"

namespace {

struct Item {
    TypeSell kind;
    int grade;
};

class BonusBoard : public BoardTest {
  protected:
    // Dish 0 of a small lab: four ingredients, one of them above grade 0.
    const std::array<Item, 4> recipe{
        {{TypeSell::Cell1, 0}, {TypeSell::Cell2, 1}, {TypeSell::Cell3, 0}, {TypeSell::Cell4, 2}}};

    // The recipe replaces the loaded labs after the base SetUp, because DataController exists only
    // once the scene is loaded. Ingredient i belongs to board cell i, and the recipe is dish 0,
    // the index passed to SetInfoCell.
    void SetUp() override {
        BoardTest::SetUp();
        ScriptebleObjectAlchimyLevel lab;
        for (const Item& i : recipe) lab.InfoLevel.push_back(LevelAlchimy{i.kind, i.grade, 1});
        DataController::Instance()->AlchimyLevels = {lab};
    }
    BonusCellController& Board() { return *BonusCellController::Instance(); }
    eng::GameObject* BoardCell(int i) { return Board().GetAllBonusCells()[size_t(i)]->gameObject(); }
    // The wait lets the board arrive: a drop is aimed at where the cell is at that moment, so it
    // must not start while the board is still moving.
    void Open() {
        Board().OpenContainer();
        game.Run(0.5);
    }
    // Drops a fresh cell of the item on board cell `target`; true when it stayed there.
    bool DropOn(Item item, int target) {
        // Slot 0 is used each time, so it must be free. An accepted cell leaves it for the board,
        // while a refused one goes back and stays there.
        CellScript* c = PutCell(0, item.kind, item.grade);
        DragTo(c->gameObject(), BoardCell(target));
        return c->gameObject()->Parent() == BoardCell(target);
    }
    // Reads the stored wallet, which carries over from one round to the next within a test; an
    // absent value counts as 0.
    int Money() const { return eng::Settings().GetInt("Money", 0); }
    int Served(Item i) {
        return JsonController::Instance()->DataInfo.FindRecord(i.kind, i.grade)->CurrentCount;
    }
};

TEST_F(BonusBoard, CompletesOnTheFourthItemInAnyOrder) {
    // Three rounds run in the same scene, so this also shows that a finished board can be opened
    // and filled again.
    const std::array<std::array<int, 4>, 3> orders{{{0, 1, 2, 3}, {3, 1, 0, 2}, {2, 3, 1, 0}}};
    int expectedMoney = 0;
    for (const auto& order : orders) {
        // Turns the order into a readable number: {3, 1, 0, 2} is shown as 3102 and {0, 1, 2, 3}
        // as 123.
        SCOPED_TRACE(order[0] * 1000 + order[1] * 100 + order[2] * 10 + order[3]);
        Open();
        Board().SetInfoCell(0);
        ASSERT_TRUE(Board().BonusActive);
        // A new capture for each round, so that the message of the round before is not found.
        eng::LogCapture log;
        for (int k = 0; k < 4; ++k) {
            const int cell = order[size_t(k)];
            // Checked ahead of each drop, which proves that one, two or three items do not
            // complete the dish.
            EXPECT_FALSE(log.Contains(eng::LogLevel::Debug, "WinBonus"));
            const int before = Served(recipe[size_t(cell)]);
            ASSERT_TRUE(DropOn(recipe[size_t(cell)], cell));
            // Each ingredient pays by its own grade, and the sum runs on over the rounds because
            // the wallet does too.
            expectedMoney += LevelPurse::CoinValue(recipe[size_t(cell)].grade, 0);
            EXPECT_EQ(Served(recipe[size_t(cell)]), before + 1);
            // A filled cell takes no second item. The fourth is left out, as it finishes the dish
            // and ends this state of the board.
            if (k < 3) {
                EXPECT_FALSE(ColliderOn(BoardCell(cell)));
            }
        }
        EXPECT_TRUE(log.Contains(eng::LogLevel::Debug, "WinBonus"));
        EXPECT_EQ(Money(), expectedMoney);
        EXPECT_FALSE(Board().BonusActive);
        EXPECT_EQ(Board().WinCount, 0);
        // The items stay until the board has faded out.
        game.Run(0.2);
        // Still there 0.2 s after the win and gone by 0.4 s.
        EXPECT_EQ(CellsOn(Board().gameObject()).size(), 4u);
        game.Run(0.2);
        EXPECT_TRUE(CellsOn(Board().gameObject()).empty());
        game.Run(0.5);
        // Closed, the board rests exactly five units below its open place.
        EXPECT_FLOAT_EQ(Board().transform().Position().y, KitchenLayout::kBonusBoardPos.y - 5.0f);
    }
}

TEST_F(BonusBoard, ACellTakesOnlyItsOwnItem) {
    Open();
    Board().SetInfoCell(0);
    // The kind is right and only the grade is wrong, so the refusal must come from the grade. This
    // cell stays on slot 0, which is why the next one starts on slot 1.
    CellScript* wrong = PutCell(0, TypeSell::Cell1, 1);  // cell 0 asks for grade 0
    const glm::vec3 start = wrong->transform().Position();
    DragTo(wrong->gameObject(), BoardCell(0));
    EXPECT_EQ(wrong->gameObject()->Parent(), Slot(0));
    EXPECT_EQ(wrong->transform().Position(), start);
    // After a refusal the board cell still has its collider and can take the right item.
    EXPECT_TRUE(ColliderOn(BoardCell(0)));
    EXPECT_EQ(Money(), 0);

    // A laid item stays put: dragging it off takes nothing, but answers with a shake and the buzz.
    CellScript* laid = PutCell(1, recipe[0].kind, recipe[0].grade);
    DragTo(laid->gameObject(), BoardCell(0));
    ASSERT_EQ(laid->gameObject()->Parent(), BoardCell(0));
    // Compared as a difference, because the wrong drop above may already have been counted.
    const int refusals = RefusalFeedback::Count();
    DragTo(laid->gameObject(), Slot(5));
    EXPECT_EQ(laid->gameObject()->Parent(), BoardCell(0));
    EXPECT_EQ(RefusalFeedback::Count(), refusals + 1);
}

TEST_F(BonusBoard, SaltModeUsesTheMiddleCellsAndPaysOnlyForTheItem) {
    const Item salted{TypeSell::Cell3, 1};
    const Item salt{TypeSell::Salt, 0};
    // The salt may come before or after the item, and both orders must end the same way.
    for (bool saltFirst : {false, true}) {
        SCOPED_TRACE(saltFirst ? "salt first" : "item first");
        const int moneyBefore = Money();
        Open();
        Board().SetInfoSeltCell(salted.kind, salted.grade, salt.grade);
        EXPECT_TRUE(Board().SaltActive);
        // Salt mode needs two places, cell 1 for the item and cell 2 for the salt, so the outer
        // ones lose both picture and collider.
        for (int hidden : {0, 3}) {
            EXPECT_FALSE(ColliderOn(BoardCell(hidden)));
            EXPECT_FALSE(BoardCell(hidden)->GetComponent<eng::Image>()->Enabled());
        }
        eng::LogCapture log;
        ASSERT_TRUE(saltFirst ? DropOn(salt, 2) : DropOn(salted, 1));
        // One half alone must not finish the board, whichever half it is.
        EXPECT_FALSE(log.Contains(eng::LogLevel::Debug, "WinSalt"));
        ASSERT_TRUE(saltFirst ? DropOn(salted, 1) : DropOn(salt, 2));
        EXPECT_TRUE(log.Contains(eng::LogLevel::Debug, "WinSalt"));
        // One coin value for the grade 1 item; the salt adds nothing to it.
        EXPECT_EQ(Money() - moneyBefore, LevelPurse::CoinValue(salted.grade, 0));
        EXPECT_FALSE(Board().SaltActive);
        // Gives the board time to close before the next round opens it.
        game.Run(0.8);
    }
    // A bonus opening after salt mode shows all four cells again.
    Open();
    Board().SetInfoCell(0);
    // The outer cells hidden by salt mode must come back, or a four-part dish could not be
    // completed.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ColliderOn(BoardCell(i)));
        EXPECT_TRUE(BoardCell(i)->GetComponent<eng::Image>()->Enabled());
    }
}

TEST_F(BonusBoard, HiddenBoardTakesNoDrops) {
    // Closed, the board waits five units below, over the grid, with its colliders on.
    Board().SetInfoCell(0);
    Board().CloseContainer();
    game.Run(1.0);
    // This is the very item that cell 0 asks for, so only the closed state of the board can be the
    // reason for turning it away.
    CellScript* c = PutCell(0, recipe[0].kind, recipe[0].grade);
    const glm::vec3 start = c->transform().Position();
    DragTo(c->gameObject(), BoardCell(0)->transform.Position());
    EXPECT_EQ(c->gameObject()->Parent(), Slot(0));
    EXPECT_EQ(c->transform().Position(), start);
    EXPECT_EQ(Money(), 0);
}

}  // namespace

namespace {

using BoardServing = ServeTest;

TEST_F(BoardServing, SaltBoardServesTheSaltedLineAndClosesRightAfter) {
    LoadWith({{{TypeSell::Cell3, 1, 0}}});
    ClearGrid();
    auto& board = *BonusCellController::Instance();
    // The test never opens the board itself: the salted line in the first customer's order has
    // done it during loading.
    ASSERT_TRUE(board.SaltActive);
    eng::GameObject* itemCell = board.GetAllBonusCells()[1]->gameObject();
    eng::GameObject* saltCell = board.GetAllBonusCells()[2]->gameObject();
    Level* customer = Customer(0);
    DragTo(PutCell(0, TypeSell::Cell3, 1)->gameObject(), itemCell);
    // The item without its salt must not serve the line yet.
    EXPECT_EQ(customer->GetType().size(), 1u);
    DragTo(PutCell(1, TypeSell::Salt, 0)->gameObject(), saltCell);
    // The drop of the salt serves the line and ends salt mode at once, with no extra running time
    // in between.
    EXPECT_TRUE(customer->GetType().empty());
    EXPECT_FALSE(board.SaltActive);
    EXPECT_EQ(eng::Settings().GetInt("Money", 0), LevelPurse::CoinValue(1, 0));
    EXPECT_EQ(Table::Instance()->CurrentObject.size(), 1u);
}

TEST_F(BoardServing, SaltedItemShowsItsSaltedLookOnlyWhileTheSaltBoardIsOpen) {
    const TypeSell bread = TypeSell::Cell3, egg = TypeSell::Cell2;
    // The first customer wants salted bread and a plain egg; the next one plain bread.
    LoadWith({{{bread, 1, 0}, {egg, 0}}, {{bread, 1}}});
    ClearGrid();
    const ScriptebleObjectCellInfo& catalog = *DataController::Instance()->GetData();
    const eng::Sprite plainBread = catalog.GetCellSprite(bread, 1);
    const eng::Sprite saltedBread = catalog.GetCellNewSpriteInSalt(bread, 1, 0);
    // These two checks give the later comparisons their meaning: with an empty or identical salted
    // sprite they could not tell the two looks apart.
    ASSERT_FALSE(saltedBread.Empty());
    ASSERT_NE(saltedBread, plainBread);
    // Tray items are in serving order, so index 0 is the first thing served to the current
    // customer.
    auto look = [](size_t i) {
        return Table::Instance()->CurrentObject[i]->GetComponent<eng::Billboard>()->material.mainTexture;
    };
    auto& board = *BonusCellController::Instance();
    ASSERT_TRUE(board.SaltActive);

    // A plain line served while the salt board is open keeps its own look.
    DragTo(PutCell(0, egg, 0)->gameObject(), BodyOf(0));
    ASSERT_EQ(Table::Instance()->CurrentObject.size(), 1u);
    EXPECT_EQ(look(0), catalog.GetCellSprite(egg, 0));
    // The salted line, made on the board, shows salted.
    DragTo(PutCell(1, bread, 1)->gameObject(), board.GetAllBonusCells()[1]->gameObject());
    DragTo(PutCell(2, TypeSell::Salt, 0)->gameObject(), board.GetAllBonusCells()[2]->gameObject());
    // The egg served earlier is still on the tray, which puts the salted bread at index 1.
    ASSERT_EQ(Table::Instance()->CurrentObject.size(), 2u);
    EXPECT_EQ(look(1), saltedBread);
    EXPECT_FALSE(board.SaltActive);

    // The next customer: plain bread with the board closed looks plain.
    game.Run(6.0);
    // The first customer has left, so the one remaining is now index 0.
    ASSERT_EQ(Flow().GetCountPlayer(), 1);
    ASSERT_TRUE(Customer(0)->IsCurrentCustomer());
    DragTo(PutCell(3, bread, 1)->gameObject(), BodyOf(0));
    // The tray has started afresh for this customer, so the bread is at index 0.
    ASSERT_EQ(Table::Instance()->CurrentObject.size(), 1u);
    EXPECT_EQ(look(0), plainBread);
}

TEST_F(BoardServing, BonusCustomerGetsTheDishOnTheFourthIngredient) {
    ScriptebleObjectAlchimyLevel lab;
    for (int i = 0; i < 4; ++i) lab.InfoLevel.push_back(LevelAlchimy{TypeSell(i), 0, 1});
    LoadWith({{{TypeSell::Bonus, 0}}});
    auto& board = *BonusCellController::Instance();
    // Has to follow LoadWith, since loading creates a new DataController. SetInfoCell is then
    // called so that the board takes up the replaced dish.
    DataController::Instance()->AlchimyLevels = {lab};
    board.SetInfoCell(0);
    ClearGrid();
    Level* customer = Customer(0);
    // Cell i asks for TypeSell(i), here filled in the order 3, 1, 0, 2. The checks run before each
    // drop, so they also cover the state after the first three: line still open, tray still empty.
    for (int cell : {3, 1, 0, 2}) {
        EXPECT_EQ(customer->GetType().size(), 1u) << cell;
        EXPECT_TRUE(Table::Instance()->CurrentObject.empty());
        DragTo(PutCell(0, TypeSell(cell), 0)->gameObject(),
               board.GetAllBonusCells()[size_t(cell)]->gameObject());
    }
    // The four ingredients together count as one order line and put a single dish on the tray.
    EXPECT_TRUE(customer->GetType().empty());
    EXPECT_EQ(Table::Instance()->CurrentObject.size(), 1u);
}

}  // namespace
