/*
 * Checks the screens around a kitchen day: the fade-in, the pause panel, the win panel with its
 * progress bar, and the way back to the hub. Each test makes its own KitchenGame, writes the
 * settings it needs, and only then loads the kitchen. OpenWinContainer starts the bar step, and
 * the panel's buttons take input only once that step has ended. Claim or No thanks then pays the
 * coins, records the day and, after a short wait, loads the hub. Taps go through the real input
 * path, so a covered or disabled button gives no result, and the tests read settings and files to
 * see what was kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string>

#include "core/GameContent.h"
#include "core/RefusalFeedback.h"
#include "economy/MoneyBonusScripts.h"
#include "economy/SaveFileFormat.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/input/Image.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Slider.h"
#include "engine/input/Text.h"
#include "engine/physics/Camera.h"
#include "engine/storage/FileIO.h"
#include "kitchen/CellScript.h"
#include "kitchen/DopButtonController.h"
#include "kitchen/GridCellController.h"
#include "kitchen/GrillCell.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/UiController.h"
#include "support/TestGame.h"

namespace {

struct KitchenGame : TestGame {
    UiController* Ui() { return UiController::Instance(); }
    // A returning player's day, past the first-time tutorials.
    void LoadKitchen() {
        AsReturningPlayer();
        LoadScene(GameScenes::kKitchen);
    }
    // Opens the win panel and runs the bar step to its end (1 s wait + 0.5 s).
    void Win() {
        Ui()->OpenWinContainer();
        // The step takes 1.5 s; the extra 0.2 s is margin, after which the panel's buttons accept
        // taps.
        Run(1.7);
    }
    int Money() { return eng::Settings().GetInt("Money", 0); }
    // The fallback is 100, so a game that has not stored any energy yet reads as 100 and not as
    // empty.
    int Energy() { return eng::Settings().GetInt("Energy", 100); }
};

}  // namespace

// The bands mirror each other around the middle: 2, 3, 4, 3, 2. Their edges are probed from both
// sides, so 0.126 still gives 2 and 0.127 gives 3, while 0.373 gives 3 and 0.374 gives 4. Values
// outside 0 to 1 fall back to 2 as well.
TEST(LevelScreen, MultiplierBands) {
    struct Case {
        float v;
        int x;
    };
    // The bands as given: a value of exactly 0.627 falls in none of them and reads 2.
    const Case cases[] = {{0.0f, 2},  {0.1f, 2},   {0.126f, 2}, {0.127f, 3}, {0.373f, 3}, {0.374f, 4},
                          {0.5f, 4},  {0.626f, 4}, {0.627f, 2}, {0.628f, 3}, {0.871f, 3}, {0.872f, 2},
                          {0.95f, 2}, {1.0f, 2},   {-0.1f, 2},  {1.1f, 2}};
    for (const Case& c : cases) EXPECT_EQ(UiController::MultiplierAt(c.v), c.x) << c.v;
}

TEST(LevelScreen, DayLabelsAndFirstLevelFreeClaim) {
    // The label is the stored count plus one, so 3 reads "DAY 4". The claim is free only on day 1,
    // which a negative stored value also counts as.
    struct Case {
        int levelMax;
        const char* day;
        bool free;
    };
    // Hand-edited extremes read clamped: never a wrapped or negative day.
    const Case cases[] = {
        {0, "DAY 1", true}, {3, "DAY 4", false}, {INT_MIN, "DAY 1", true}, {INT_MAX, "DAY 10000000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        KitchenGame g;
        eng::Settings().SetInt("CurrentLevelMax", c.levelMax);
        g.LoadKitchen();
        UiController* ui = g.Ui();
        ASSERT_NE(ui, nullptr);
        ASSERT_FALSE(ui->DayText.empty());
        for (auto& t : ui->DayText) EXPECT_EQ(t->text, c.day);
        // Three things must agree on a free claim: the usual label is hidden, the free text is
        // shown and the button has the free sprite. A paid claim needs the reverse of each.
        eng::GameObject* claim = ui->RewardButtonClaim->gameObject();
        EXPECT_EQ(claim->Child(0)->ActiveSelf(), !c.free);  // the "Claim" label
        EXPECT_EQ(ui->FreeText->ActiveSelf(), c.free);
        EXPECT_EQ(claim->GetComponent<eng::Image>()->sprite == ui->FreeSprite, c.free);
    }
}

TEST(LevelScreen, PlayStartsAtOnceAndTheLowerPanelTakesTouchesAfterItsFade) {
    KitchenGame g;
    g.LoadKitchen();
    UiController* ui = g.Ui();
    EXPECT_FALSE(ui->StartContainer->blocksInput);
    EXPECT_FALSE(ui->GridDownContainer->blocksInput);
    // A dispenser tapped while the panel fades in gives nothing, but says so.
    const int energy = g.Energy();
    // Compared as a difference, so refusals counted earlier do not matter.
    const int refusals = RefusalFeedback::Count();
    g.TapObject("Dispenser0");
    EXPECT_EQ(RefusalFeedback::Count(), refusals + 1);
    g.Run(0.6);
    // The refused tap must not cost energy, even after the panel has finished fading in: it is
    // dropped, not kept for later.
    EXPECT_EQ(g.Energy(), energy);
    EXPECT_TRUE(ui->GridDownContainer->blocksInput);
    EXPECT_FLOAT_EQ(ui->GridDownContainer->alpha, 1.0f);
    EXPECT_FLOAT_EQ(ui->Fade->color.a, 0.0f);
    // Once it takes touches, the same tap dispenses and is not refused.
    g.TapObject("Dispenser0");
    g.Run(0.4);
    EXPECT_EQ(g.Energy(), energy - 1);
    EXPECT_EQ(RefusalFeedback::Count(), refusals + 1);
}

TEST(LevelScreen, TheWinPanelKeepsTapsFromTheScreenBeneath) {
    KitchenGame g;
    g.LoadKitchen();
    g.Run(0.7);
    auto cells = [] { return eng::FindObjectsOfType<CellScript>(); };
    ASSERT_EQ(cells().size(), 2u);  // day 1 starts with two equal cells
    auto screenOf = [](const CellScript* c) {
        return glm::vec2(eng::Camera::Main()->WorldToScreenPoint(c->transform().Position()));
    };
    g.Ui()->OpenWinContainer();
    // Still inside the bar step, when the win panel's own buttons are off. The panel must stop the
    // drag all the same.
    g.Run(0.5);
    g.Drag(screenOf(cells()[0]), screenOf(cells()[1]));
    g.Run(0.3);
    ASSERT_EQ(cells().size(), 2u);
    // A drag that got through would have merged the pair into a single cell of index 1.
    for (const CellScript* c : cells()) EXPECT_EQ(c->GetIndex(), 0);
    // Nor do the kitchen's own buttons under it answer while the bar fills.
    ASSERT_TRUE(g.TapObject("TipsJarButton"));
    g.Run(0.3);
    // TapObject succeeded above although the button did not answer, so its result does not prove
    // that a tap had any effect; the container's state does.
    EXPECT_FALSE(MoneyBonusScripts::Instance()->CurrentContainer->blocksInput);
    g.Run(1.0);
    EXPECT_TRUE(g.Ui()->WinContainer->blocksInput);
}

// DopButton picks the gain that is added to the stored progress. With 0.3 stored and gain 0, the
// sum is 0.3 + 0.25 = 0.55: the text reads 55, and 0.55 is stored. At 1 or more the text stops at
// 100, the stored progress returns to 0 and DopButton goes up by one, while the fill itself may
// reach 1.15. With DopButton 2 and just two gains there is nothing to add, so the bar and the
// stored 0.7 both drop to 0.
TEST(LevelScreen, BarStep) {
    struct Case {
        const char* name;
        float stored;
        int dop;
        std::vector<float> gains;
        const char* text;
        float storedAfter;
        bool unlocked;
        float fillTarget;
    };
    const Case cases[] = {
        {"fills and unlocks", 0.9f, 0, {0.25f}, "100", 0.0f, true, 1.15f},
        {"partial", 0.3f, 0, {0.25f, 0.5f}, "55", 0.55f, false, 0.55f},
        {"second gain", 0.5f, 1, {0.25f, 0.5f}, "100", 0.0f, true, 1.0f},
        {"past the gains", 0.7f, 2, {0.25f, 0.5f}, "0", 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitchenGame g;
        eng::Settings().SetFloat("BarProgress", c.stored);
        eng::Settings().SetInt("DopButton", c.dop);
        g.LoadKitchen();
        UiController* ui = g.Ui();
        // Set after loading, which still works because the gains are read when the win panel
        // opens.
        ui->ProssentProgress = c.gains;
        ui->OpenWinContainer();
        // Two frames in, the wait before the fill is still running, so the bar has to show the old
        // progress.
        g.Frames(2);
        EXPECT_NEAR(ui->BarDopButton->fillAmount, c.stored, 1e-5f);
        EXPECT_FALSE(ui->WinContainer->blocksInput);  // buttons wait for the bar
        g.Run(1.7);
        EXPECT_EQ(ui->TextBar->text, c.text);
        EXPECT_NEAR(ui->BarDopButton->fillAmount, c.fillTarget, 1e-4f);
        EXPECT_NEAR(eng::Settings().GetFloat("BarProgress", -1.0f), c.storedAfter, 1e-5f);
        // The fallback of -1 tells a key that was not stored from a stored 0.
        EXPECT_EQ(eng::Settings().GetInt("DopButton", -1), c.unlocked ? c.dop + 1 : c.dop);
        EXPECT_EQ(ui->ContainerGetInstrument->blocksInput, c.unlocked);
        EXPECT_EQ(ui->FinishIcon->gameObject()->ActiveSelf(), c.unlocked);
        EXPECT_TRUE(ui->WinContainer->blocksInput);
    }
}

TEST(LevelScreen, TheWinSequenceRunsOncePerDay) {
    // The level's end and the developer key may both ask for the win panel.
    KitchenGame g;
    eng::Settings().SetFloat("BarProgress", 0.0f);
    eng::Settings().SetInt("DopButton", 0);
    g.LoadKitchen();
    UiController* ui = g.Ui();
    ui->ProssentProgress = {0.5f};
    g.Win();
    // A second run would add 0.5 again and reach 1.0: the text would read 100, the progress would
    // return to 0 and DopButton would become 1.
    ui->OpenWinContainer();
    g.Run(1.7);
    EXPECT_EQ(ui->TextBar->text, "50");
    EXPECT_NEAR(eng::Settings().GetFloat("BarProgress", -1.0f), 0.5f, 1e-5f);
    EXPECT_EQ(eng::Settings().GetInt("DopButton", -1), 0);
    EXPECT_TRUE(ui->WinContainer->blocksInput);
}

// With 7 stored there is no dispenser left to unlock. The bar is hidden, but the step must still
// run to its end, or the panel's buttons would stay off and the player could not leave.
TEST(LevelScreen, NoDispenserLeftHidesTheBarAndRunsOn) {
    KitchenGame g;
    eng::Settings().SetInt("DopButton", 7);
    g.LoadKitchen();
    UiController* ui = g.Ui();
    g.Win();
    EXPECT_FALSE(ui->BackGroundBarDopButton->gameObject()->ActiveSelf());
    EXPECT_TRUE(ui->WinContainer->blocksInput);
}

TEST(LevelScreen, ClaimPaysTheTotalTimesTheBandWhereTheSliderStopped) {
    KitchenGame g;
    g.LoadKitchen();
    UiController* ui = g.Ui();
    ui->SetMoneyFinish(30);
    // Calls add up, 30 + 7 = 37, and do not replace the earlier amount.
    ui->SetMoneyFinish(7);
    EXPECT_EQ(ui->FinishCountMoneyText->text, "37");
    const int before = g.Money();
    g.Win();
    // Lets the slider move on, so the tap stops it at a point that the test does not choose.
    g.Run(0.37);
    ASSERT_TRUE(g.TapObject("RewardButtonClaim"));
    // The expected factor comes from where the slider stopped. At 0.5, for example, it is 4, and
    // 37 coins pay 148.
    const int x = UiController::MultiplierAt(ui->SliderFinish->value);
    EXPECT_EQ(ui->XMnogetel, x);
    g.Frames(3);
    EXPECT_EQ(ui->Purse.Collected(), 37 * x);
    EXPECT_EQ(g.Money(), before + 37 * x);
    EXPECT_EQ(ui->FinishCountMoneyText->text, std::to_string(37 * x));
    const float stopped = ui->SliderFinish->value;
    g.Run(1.0);
    // Exact equality is meant here: after the claim the slider must not move at all, or the factor
    // shown would no longer match the coins paid.
    EXPECT_EQ(ui->SliderFinish->value, stopped);
    // A second tap on the panel does nothing: it no longer takes input.
    g.TapObject("NoThanksButton");
    EXPECT_EQ(g.Money(), before + 37 * x);
    g.Run(1.7);
    EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kHub);
    EXPECT_EQ(eng::Settings().GetInt("CurrentLevelMax", 0), 1);
    // Arriving in the hub must not pay the reward a second time.
    EXPECT_EQ(g.Money(), before + 37 * x);
}

TEST(LevelScreen, NoThanksPaysThePlainTotalWhileTheTextShowsTheMultiplied) {
    KitchenGame g;
    g.LoadKitchen();
    UiController* ui = g.Ui();
    ui->SetMoneyFinish(50);
    const int before = g.Money();
    g.Win();
    g.Run(0.2);
    ASSERT_TRUE(g.TapObject("NoThanksButton"));
    EXPECT_EQ(g.Money(), before + 50);
    EXPECT_EQ(ui->Purse.Collected(), 50);
    EXPECT_EQ(ui->FinishCountMoneyText->text, std::to_string(50 * ui->XMnogetel));
    // With a factor of at least 2 the text reads 100 or more, so it can't be mistaken for the 50
    // coins really paid.
    EXPECT_GE(ui->XMnogetel, 2);
    g.Run(0.8);
    EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kHub);
    EXPECT_EQ(g.Money(), before + 50);
}

TEST(LevelScreen, RetryFromThePausePanelReturnsToTheHubWithoutProgress) {
    KitchenGame g;
    g.LoadKitchen();
    g.Run(0.5);
    ASSERT_TRUE(g.TapObject("PauseButton"));
    g.Run(0.4);
    ASSERT_TRUE(g.TapObject("RetryButton"));
    g.Run(0.6);
    EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kHub);
    // Leaving by Retry counts as not having played the day, so both positions stay at 0.
    EXPECT_EQ(eng::Settings().GetInt("CurrentLevelMax", 0), 0);
    EXPECT_EQ(eng::Settings().GetInt("CurrentLevel", 0), 0);
}

TEST(LevelScreen, PauseHoldsWhatLiesOnTheGrill) {
    // The first day whose first customer wants something grilled.
    int day = -1, grade = 0;
    TypeSell kind = TypeSell::Cell1;
    const auto& levels = GameContent::Get().Levels;
    for (size_t i = 0; i < levels.size() && day < 0; ++i) {
        const InfoCharaster& first = levels[i]->GetInfo().front();
        // Grill, _typeCell and Index run in parallel, so the position of the first grilled entry
        // also gives its kind and grade. Both loops stop as soon as a day is found.
        for (size_t l = 0; l < first.Grill.size() && day < 0; ++l)
            if (first.Grill[l]) {
                day = int(i);
                kind = first._typeCell[l];
                grade = first.Index[l];
            }
    }
    ASSERT_GE(day, 0);
    KitchenGame g;
    eng::Settings().SetInt("CurrentLevel", day);
    eng::Settings().SetInt("CurrentLevelMax", day);
    g.LoadKitchen();
    g.Run(1.0);
    auto screenOf = [](const eng::GameObject* go) {
        return glm::vec2(eng::Camera::Main()->WorldToScreenPoint(go->transform.Position()));
    };
    eng::GameObject* slot = GridCellController::Instance()->GetOpenCell();
    ASSERT_NE(slot, nullptr);
    // The first dispenser serves only as a source of a cell; SetInfoCell then turns it into the
    // kind and grade the customer wants.
    auto* cell =
        DopButtonController::Instance()->DopButton[0]->CellPrefabs.Spawn(slot)->GetComponent<CellScript>();
    cell->SetInfoCell(kind, grade);
    // This reference becomes empty once the item is destroyed, so the test can ask whether it
    // burnt or was served without touching a dead pointer.
    eng::Ref<CellScript> item(cell);
    eng::GameObject* grill = GrillCell::Instance()->gameObject();
    // The back key pauses mid-drag; the item let go on the grill waits with the rest.
    eng::Input& in = g.E().GetInput();
    // The raw events are pushed one at a time so that Escape falls between the press and the
    // release, which Drag can't do.
    in.PushPointerDown(screenOf(cell->gameObject()));
    g.Frames(2);
    in.PushPointerMove(screenOf(grill));
    in.PushKeyDown(eng::Key::Escape);
    g.Frames(2);
    in.PushPointerUp(screenOf(grill));
    g.Frames(2);
    ASSERT_EQ(cell->gameObject()->Parent(), grill);
    ASSERT_TRUE(g.Ui()->PausePanel->blocksInput);
    g.Run(10.0);
    ASSERT_TRUE(item);
    // Ten seconds on the grill under pause must add no grilling at all.
    EXPECT_FLOAT_EQ(item->BarGrill->fillAmount, 0.0f);
    ASSERT_TRUE(g.TapObject("ResumeButton"));

    // Paused while it grills, and again once it is done: longer than grilling and burning together.
    g.Run(1.0);
    // The first pass pauses 1 s into grilling, and its 2.5 s after resuming finish the item. The
    // second pauses with the item done, then leaves it 1 s more, which is too short to burn it.
    for (int pause = 0; pause < 2; ++pause) {
        SCOPED_TRACE(pause);
        ASSERT_TRUE(g.TapObject("PauseButton"));
        // Read straight after the pause begins, so any later change in the fill would mean that
        // time went on.
        const float fill = item->BarGrill->fillAmount;
        g.Run(10.0);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetGrillCellActive(), pause == 1);
        EXPECT_FLOAT_EQ(item->BarGrill->fillAmount, fill);
        ASSERT_TRUE(g.TapObject("ResumeButton"));
        g.Run(pause == 0 ? 2.5 : 1.0);  // done, then well inside its burn time
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->GetGrillCellActive());
    }
    // Play goes on where it stopped: the done item still serves.
    Level* customer = LevelController::Instance()->GetCurrentCharaster()->GetComponent<Level>();
    g.Tap(screenOf(item->gameObject()));
    // Tapping the done item serves it without a drag: the item is gone, and the customer has no
    // grilled dish left to wait for.
    EXPECT_FALSE(item);
    EXPECT_TRUE(std::find(customer->GetGrill().begin(), customer->GetGrill().end(), true) ==
                customer->GetGrill().end());
}

// Once the reward is paid the day counts: no button pressed while the game
// waits to leave can take the coins without the day.
TEST(LevelScreen, APaidRewardAlwaysRecordsTheDayWhateverIsPressedDuringTheWait) {
    // The cases differ in when the pause comes: by its button after the claim, before the win
    // panel opens, or by the back key after the claim. Retry follows the claim in each.
    enum Order { PauseThenRetryAfterClaim, PausedBeforeTheWinRetryAfterClaim, BackKeyThenRetryAfterClaim };
    struct Case {
        const char* what;
        Order order;
    } cases[] = {
        {"pause and retry after the claim", PauseThenRetryAfterClaim},
        {"paused before the win, retry after the claim", PausedBeforeTheWinRetryAfterClaim},
        {"back key and retry after the claim", BackKeyThenRetryAfterClaim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitchenGame g;
        g.LoadKitchen();
        g.Run(0.5);
        UiController* ui = g.Ui();
        ui->SetMoneyFinish(20);
        const int before = g.Money();
        if (c.order == PausedBeforeTheWinRetryAfterClaim) {
            ASSERT_TRUE(g.TapObject("PauseButton"));
            g.Run(0.4);
        }
        g.Win();
        g.Run(0.2);
        ASSERT_TRUE(g.TapObject("RewardButtonClaim"));
        g.Frames(3);
        const int paid = ui->Purse.Collected();
        // 20 coins times the lowest factor, 2.
        EXPECT_GE(paid, 40);
        // The results of these taps are not asserted, since a button may rightly refuse; what
        // counts is the coins and the day afterwards.
        if (c.order == PauseThenRetryAfterClaim) g.TapObject("PauseButton");
        if (c.order == BackKeyThenRetryAfterClaim) g.E().GetInput().PushKeyDown(eng::Key::Escape);
        g.Run(0.4);
        g.TapObject("RetryButton");
        g.Run(3.0);
        EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kHub);
        // The coins are neither lost nor paid twice, and the day is recorded along with them.
        EXPECT_EQ(g.Money(), before + paid);
        EXPECT_EQ(eng::Settings().GetInt("CurrentLevelMax", 0), 1);
        EXPECT_EQ(eng::Settings().GetInt("CurrentLevel", 0), 1);
        std::ifstream events(g.dataDir / "analytics.jsonl");
        int completes = 0;
        for (std::string line; std::getline(events, line);)
            if (line.find("\"level_complete\"") != std::string::npos &&
                line.find("\"publisher\"") != std::string::npos)
                ++completes;
        // Only "level_complete" lines that also contain "publisher" are counted. Exactly one means
        // the day was finished once, even with Retry pressed during the wait.
        EXPECT_EQ(completes, 1);
    }
}

TEST(LevelScreen, TheDaysServesReachTheSaveFileWhenTheDayIsPaid) {
    KitchenGame g;
    g.LoadKitchen();
    g.Run(0.7);
    // Day 1 starts with two tomatoes: merge them and serve the sauce through the pointer.
    auto screenOf = [](eng::GameObject* go) {
        return glm::vec2(eng::Camera::Main()->WorldToScreenPoint(go->transform.Position()));
    };
    std::vector<CellScript*> start = eng::FindObjectsOfType<CellScript>();
    ASSERT_EQ(start.size(), 2u);
    g.Drag(screenOf(start[0]->gameObject()), screenOf(start[1]->gameObject()));
    std::vector<CellScript*> merged = eng::FindObjectsOfType<CellScript>();
    ASSERT_EQ(merged.size(), 1u);
    // Noted before serving, because the served cell is destroyed and could not be asked
    // afterwards.
    const int type = int(merged[0]->GetType()), grade = merged[0]->GetIndex();
    const std::optional<glm::vec2> customer = g.ScreenOf("Customer");
    ASSERT_TRUE(customer);
    g.Drag(screenOf(merged[0]->gameObject()), *customer);
    ASSERT_TRUE(eng::FindObjectsOfType<CellScript>().empty());

    // Returns -1 when the file or the record is missing, so the 0 expected first shows a saved
    // record whose serve is not in it yet.
    auto countOnDisk = [&] {
        auto text = eng::ReadFile(g.dataDir / "SaveJson.json");
        if (!text) return -1;
        auto r = SaveFileFormat::Read(*text);
        for (const auto& rec : r.data.InfoWorkSpace)
            if (int(rec->Types) == type && rec->Index == grade) return rec->CurrentCount;
        return -1;
    };
    EXPECT_EQ(countOnDisk(), 0);  // served, but not yet written
    g.Win();
    ASSERT_TRUE(g.TapObject("NoThanksButton"));
    // Nothing pauses or quits in between: a kill now keeps the serve.
    EXPECT_EQ(countOnDisk(), 1);
}

// The new-ingredient card hides the win card beneath it whole, the win card's ribbon too, even at
// the smallest of its breathing.
TEST(LevelScreen, TheNewIngredientCardHidesTheWinCardAndItsRibbon) {
    KitchenGame g;
    // Close enough to full that the day's gain unlocks an ingredient and opens the card on top of
    // the win card.
    eng::Settings().SetFloat("BarProgress", 0.9f);
    g.LoadKitchen();
    g.Win();
    UiController* ui = g.Ui();
    ASSERT_TRUE(ui->ContainerGetInstrument->blocksInput);
    auto rect = [](eng::GameObject* go) { return go->GetComponent<eng::RectTransform>()->CanvasRect(); };
    eng::GameObject* getCard = ui->ContainerGetInstrument->gameObject()->Find("Card");
    eng::GameObject* winCard = ui->WinContainer->gameObject()->Find("Card");
    ASSERT_TRUE(getCard && winCard && winCard->Find("Ribbon"));
    auto cover = rect(getCard);
    // The card breathes by loopAmount, so its smallest size is 1 minus that. At 0.05, a card 400
    // wide shrinks to 380, which is 190 to either side of its centre.
    const float shrink = 1.0f - getCard->GetComponentInParent<eng::PanelAnimator>()->loopAmount;
    const glm::vec2 c = cover.Center(), half = (cover.max - cover.min) * 0.5f * shrink;
    // The ribbon is measured separately, because a child's rectangle may reach beyond its
    // parent's.
    for (eng::GameObject* part : {winCard, winCard->Find("Ribbon")}) {
        const auto r = rect(part);
        EXPECT_LE(c.x - half.x, r.min.x) << part->name;
        EXPECT_LE(c.y - half.y, r.min.y) << part->name;
        EXPECT_GE(c.x + half.x, r.max.x) << part->name;
        EXPECT_GE(c.y + half.y, r.max.y) << part->name;
    }
}
