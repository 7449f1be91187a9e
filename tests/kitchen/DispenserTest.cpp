/*
 * Drives the dispenser buttons in the kitchen scene and checks what lands on the grid, what is
 * stored and what the player is told. A tap goes in as pointer input at the button's screen
 * position; results are read back from the slots, the settings, the sounds heard and
 * RefusalFeedback. Progress is read when the scene loads, so tests write it before Load, while
 * stored energy is read at the tap and may be set afterwards. A refused tap must leave cells and
 * energy as they were.
 */
#include <algorithm>
#include <set>

#include "BoardFixture.h"
#include "core/RefusalFeedback.h"
#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"

namespace {

class Dispensers : public BoardTest {
  protected:
    SpawnCellButton& Button(int i) { return *DopButtonController::Instance()->DopButton[size_t(i)]; }
    // Counts cells attached to slots; one still flying in counts too, since it belongs to its slot
    // from the start.
    int CellCount() {
        int n = 0;
        for (auto& s : Grid().GetAllCells()) n += int(CellsOn(s.Get()).size());
        return n;
    }
    int Energy() const { return eng::Settings().GetInt("Energy", 100); }
};

TEST_F(Dispensers, TapDropsAGradeZeroCellIntoAFreeSlotForOneEnergy) {
    const int energy = Energy();
    const TypeSell kind = Button(0).Types;
    std::set<eng::GameObject*> slots;
    for (int k = 0; k < 3; ++k) {
        // Taps faster than the 0.3 s flight still land in different slots.
        game.E().GetInput().PushPointerDown(ScreenOfButton(0));
        game.Frames(1);
        game.E().GetInput().PushPointerUp(ScreenOfButton(0));
        game.Frames(2);
    }
    EXPECT_EQ(CellCount(), 3);
    EXPECT_EQ(Energy(), energy - 3);
    for (auto& s : Grid().GetAllCells())
        for (CellScript* c : CellsOn(s.Get())) {
            // The set drops duplicates, so two cells in one slot would leave fewer than three
            // entries below.
            slots.insert(s.Get());
            EXPECT_EQ(c->GetType(), kind);
            EXPECT_EQ(c->GetIndex(), 0);
            // Flying in from the button.
            EXPECT_GT(glm::length(c->transform().localPosition), 0.5f);
        }
    EXPECT_EQ(slots.size(), 3u);
    EXPECT_TRUE(Heard(GameSfx::Tap));
    // 0.4 s outlasts the 0.3 s flight, so each cell must now sit at the origin of its slot.
    game.Run(0.4);
    for (auto& s : Grid().GetAllCells())
        for (CellScript* c : CellsOn(s.Get())) EXPECT_LT(glm::length(c->transform().localPosition), 1e-4f);
}

TEST_F(Dispensers, DoNothingOnAFullGridOrWithoutStoredEnergy) {
    struct Case {
        const char* what;
        bool fullGrid;
        int energy;
    } cases[] = {{"full grid", true, 50}, {"no energy", false, 0}, {"negative energy", false, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        const int slots = int(Grid().GetAllCells().size());
        // Energy is 50 in this row, so only the full grid can refuse the tap.
        if (c.fullGrid)
            for (int i = 0; i < slots; ++i) PutCell(i, TypeSell::Cell7, 1);
        eng::Settings().SetInt("Energy", c.energy);
        EnegryController::Instance()->CurrentEnergy = 100;  // the stored value decides, not the counter
        const int before = CellCount();
        game.Tap(ScreenOfButton(0));
        EXPECT_EQ(CellCount(), before);
        // A negative store stays as it is: -4 is neither spent further nor clamped to 0.
        EXPECT_EQ(Energy(), c.energy);
        EXPECT_EQ(EnegryController::Instance()->CurrentEnergy, 100);
        EXPECT_FLOAT_EQ(Button(0).transform().localScale.x, 1.0f);
        EXPECT_TRUE(Heard(GameSfx::Error));
    }
}

TEST_F(Dispensers, EveryRefusedTapShakesTheButtonAndSaysWhy) {
    // Each row leaves one reason to refuse: a full grid with 50 energy, no energy on an empty
    // grid, or the locked button 5 with energy and room available.
    struct Case {
        const char* what;
        int button;
        bool fullGrid;
        int energy;
        const char* hint;
    } cases[] = {{"full grid", 0, true, 50, SpawnCellButton::kFullHint},
                 {"no energy", 0, false, 0, SpawnCellButton::kNoEnergyHint},
                 {"locked", 5, false, 50, SpawnCellButton::kLockedHint}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        // The feedback state is shared between rows; clearing it keeps the last row's hint from
        // passing for this one.
        RefusalFeedback::Reset();
        if (c.fullGrid)
            for (int i = 0; i < int(Grid().GetAllCells().size()); ++i) PutCell(i, TypeSell::Cell7, 1);
        eng::Settings().SetInt("Energy", c.energy);
        const glm::quat rest = Button(c.button).transform().localRotation;
        game.Tap(ScreenOfButton(c.button));
        EXPECT_TRUE(Heard(GameSfx::Error));
        EXPECT_EQ(RefusalFeedback::LastHint(), c.hint);
        // Read right after the tap, while the shake is still running; 1.5 s later it has ended and
        // the hint object is gone.
        EXPECT_GT(glm::length(glm::eulerAngles(Button(c.button).transform().localRotation)), 1e-3f);
        eng::GameObject* hint = FindObjectForScript(game.E(), "RefusalHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetComponentInChildren<eng::Text>()->text, c.hint);
        game.Run(1.5);
        EXPECT_EQ(FindObjectForScript(game.E(), "RefusalHint"), nullptr);
        const glm::quat after = Button(c.button).transform().localRotation;
        EXPECT_NEAR(glm::dot(after, rest), 1.0f, 1e-4f);
        EXPECT_EQ(CellCount(), c.fullGrid ? int(Grid().GetAllCells().size()) : 0);
    }
}

// Runs without the board fixture: the energy is stored as 0 before the scene loads, and
// blocksInput tells whether the panel is open.
TEST(DispenserRefill, ATapWithoutEnergyOffersTheRefillPanel) {
    TestGame g;
    eng::Settings().SetInt("Energy", 0);
    g.LoadScene(GameScenes::kKitchen, 30);
    g.Run(1.0);
    eng::Panel* refill = EnegryController::Instance()->BigContainer.Get();
    ASSERT_NE(refill, nullptr);
    EXPECT_FALSE(refill->blocksInput);
    ASSERT_TRUE(g.TapObject("Dispenser0"));
    g.Frames(2);
    EXPECT_TRUE(refill->blocksInput);
    EXPECT_EQ(RefusalFeedback::LastHint(), SpawnCellButton::kNoEnergyHint);
}

TEST_F(Dispensers, StoredProgressOpensDispensersAndTheRecipesGridAlwaysHoldsEight) {
    // dopButton is the highest open index, not a count: 2 opens three dispensers and leaves five
    // cards locked, 12 opens all eight.
    struct Case {
        int dopButton, levelMax;
        bool recipesButton;
    } cases[] = {{0, 0, false}, {0, 1, false}, {2, 2, true}, {7, 9, true}, {12, 30, true}, {-3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dopButton);
        eng::Settings().SetInt("DopButton", c.dopButton);
        eng::Settings().SetInt("CurrentLevelMax", c.levelMax);
        Load();
        game.Frames(1);
        auto* dop = DopButtonController::Instance();
        ASSERT_EQ(dop->GetCountDopButton(), 8);
        const eng::GameObject* grid = dop->GridRecipes.Get();
        int cards = 0, locked = 0;
        for (const eng::GameObject* card : grid->Children()) {
            // Destroyed cards can stay among the children until they are removed, so they must not
            // be counted.
            if (card->IsDestroyRequested()) continue;
            ++cards;
            locked += card->name == "RecipeLocked";
        }
        EXPECT_EQ(cards, 8);
        // A negative stored value (hand-edited) still opens the first dispenser.
        const int openIndex = std::max(c.dopButton, 0);
        EXPECT_EQ(locked, 8 - std::min(openIndex + 1, 8));
        for (int i = 0; i < 8; ++i) {
            const bool open = i <= openIndex;
            EXPECT_EQ(Button(i).CurrentButton->interactable, open) << i;
            EXPECT_EQ(Button(i).CloseImage->gameObject()->ActiveSelf(), !open) << i;
            EXPECT_EQ(Button(i).Icon->Enabled(), open) << i;
        }
        // In these rows the button is hidden at levels 0 and 1 and shown from 2 on.
        EXPECT_EQ(dop->RecepesButton->gameObject()->ActiveSelf(), c.recipesButton);
    }
}

TEST_F(Dispensers, LockedDispenserTakesNoTap) {
    const int energy = Energy();
    game.Tap(ScreenOfButton(5));
    EXPECT_EQ(CellCount(), 0);
    EXPECT_EQ(Energy(), energy);
}

// The running scene keeps its own open index: button 1 stays locked here and opens once a load
// reads the stored 1.
TEST_F(Dispensers, UnlockRaisesOnlyTheStoredValue) {
    auto* dop = DopButtonController::Instance();
    dop->NextOpenDopButton();
    EXPECT_EQ(eng::Settings().GetInt("DopButton", 0), 1);
    EXPECT_EQ(dop->OpenIndexButton, 0);
    EXPECT_FALSE(Button(1).CurrentButton->interactable);
}

}  // namespace
