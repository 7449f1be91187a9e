/*
 * Plays the lab as a player would: mastery levels unlock a recipe, a matching mini-game starts the
 * brew, a swipe lifts the lid, and taking the dish moves on to the next recipe and brings bonus
 * customers to the kitchen. Apart from the parser test, the tests build a LabGame, load scenes,
 * tap objects by name and let game time pass with Run. State travels through the stored Keys and
 * the mastery records, so a test that needs a starting state sets it before the scene load that
 * reads it. Restart tests use two games in turn over one data directory.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "LabFixture.h"
#include "app/StateDump.h"
#include "core/TutorialHooks.h"
#include "economy/EnegryController.h"
#include "engine/input/Text.h"
#include "engine/util/LogCapture.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "lab/CellAlchimy.h"
#include "lab/LabTuning.h"

namespace {

// The label is taken as the button's first child, so putting another child before it in the scene
// breaks the tests that read this text.
std::string ButtonText(AlchimyController* lab) {
    return lab->StartMiniGameButton->gameObject()->Child(0)->GetComponent<eng::Text>()->text;
}

// The alphas come in the order of StartCellItem, which follows the recipe's lines, so an index
// here is also a line number. A met line shows 1.0 and an unmet one 0.4.
std::vector<float> CellAlphas(AlchimyController* lab) {
    std::vector<float> out;
    for (auto& go : lab->StartCellItem) out.push_back(go->GetComponent<CellAlchimy>()->CanvasCell->alpha);
    return out;
}

}  // namespace

// StartHub gets no levels here, so no mastery is written and all four recipe lines are short of
// their requirement.
TEST(Lab, FreshInstallShowsTheFirstDishLocked) {
    LabGame g;
    g.StartHub();
    g.OpenLab();
    AlchimyController* lab = g.Lab();
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->CurrentLevelAchimy, 0);
    EXPECT_EQ(lab->StartCellItem.size(), 4u);
    // A full brew is 8 h x 3600 = 28800 s. The key check that follows shows the value was really
    // stored and not just read as a default.
    EXPECT_FLOAT_EQ(Keys::CurrentSecondsAlchimy.Get(), 28800.0f);
    EXPECT_TRUE(eng::Settings().HasKey("CurrentSecondsAlchimy"));
    EXPECT_EQ(lab->CurrentOpenContainer, lab->StartContainer.Get());
    EXPECT_FLOAT_EQ(lab->StartContainer->alpha, 1.0f);
    EXPECT_EQ(ButtonText(lab), "Increase the level of the ingredients in the Mastery Menu");
    EXPECT_FALSE(lab->StartMiniGameButton->interactable);
    EXPECT_FALSE(lab->Bubble->ActiveSelf());
    EXPECT_EQ(CellAlphas(lab), std::vector<float>(4, 0.4f));
    // The required level shows on each cell.
    const auto& lines = g.Recipe(0).GetLevel();
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lab->StartCellItem[i]->GetComponent<CellAlchimy>()->TextCountLevel->text,
                  std::to_string(lines[i].Level));
    // A tap on the locked button starts nothing.
    ASSERT_TRUE(g.TapObject("StartMiniGameButton"));
    // TheMiniGameCardCoversTheLabSheetBehindIt finds StartObject filled after this same wait, so
    // an empty list here means the game did not start, not that it was still starting.
    g.Run(1.5);
    EXPECT_TRUE(g.Mini()->StartObject.empty());
}

// Covers both sides of the comparison: a level equal to the requirement is enough, a higher one is
// too, and a single short line keeps the dish locked.
TEST(Lab, RequirementsMetAtOrAboveTheirLevel) {
    struct Case {
        const char* name;
        int delta;      // mastery level minus the required level, every line
        int unmetLine;  // this line one level short; -1 none
        bool create;
    };
    const Case cases[] = {
        {"equal levels", 0, -1, true},
        {"higher levels", 2, -1, true},
        {"one line short", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabGame g;
        Keys::CurrentLevelMax.Set(14);
        // The hub is loaded twice: the first load provides the JsonController that SetMastery
        // asserts on, the second starts the lab from the saved levels.
        g.LoadScene(GameScenes::kHub);
        LabGame::Levels levels = g.MeetRecipe(0, c.delta);
        if (c.unmetLine >= 0) {
            const LevelAlchimy& l = g.Recipe(0).GetLevel()[size_t(c.unmetLine)];
            // Replaces one entry of the map. With delta 0 and unmetLine 2, the third line ends one
            // below its requirement while the other three stay exactly on it.
            levels[{l.TypeCellAlchimy, l.Index}] = l.Level - 1;
        }
        g.SetMastery(levels);
        g.LoadScene(GameScenes::kHub);
        g.OpenLab();
        AlchimyController* lab = g.Lab();
        EXPECT_EQ(ButtonText(lab),
                  c.create ? "Create Dish" : "Increase the level of the ingredients in the Mastery Menu");
        EXPECT_EQ(lab->StartMiniGameButton->interactable, c.create);
        EXPECT_EQ(lab->Bubble->ActiveSelf(), c.create);
        EXPECT_EQ(lab->Bliks->ActiveSelf(), c.create);
        EXPECT_EQ(lab->SequenceButtonAnim.IsActive(), c.create);
        EXPECT_EQ(lab->EffectButton->IsPlaying(), c.create);
        // For the short case this becomes 1, 1, 0.4, 1: just the unmet line is dimmed, although
        // the whole button is locked.
        std::vector<float> want(4, 1.0f);
        if (c.unmetLine >= 0) want[size_t(c.unmetLine)] = 0.4f;
        EXPECT_EQ(CellAlphas(lab), want);
    }
}

// Here the records change after the lab has opened, so the new state can come only from the
// RefreshLab call and not from a scene load.
TEST(Lab, AMasteryClaimFlipsTheButtonWithoutReopening) {
    LabGame g;
    g.StartHub();
    g.OpenLab();
    AlchimyController* lab = g.Lab();
    EXPECT_FALSE(lab->StartMiniGameButton->interactable);
    g.SetMastery(g.MeetRecipe(0));
    // What the mastery menu calls after a claim.
    HubHooks::Lab.Get().RefreshLab();
    g.Run(0.5);
    EXPECT_EQ(ButtonText(lab), "Create Dish");
    EXPECT_TRUE(lab->StartMiniGameButton->interactable);
    // Still four cells: a refresh that added cells without dropping the old ones would show up
    // here.
    EXPECT_EQ(lab->StartCellItem.size(), 4u);
    EXPECT_EQ(CellAlphas(lab), std::vector<float>(4, 1.0f));
    EXPECT_FLOAT_EQ(lab->StartContainer->alpha, 1.0f);
}

// Follows one whole round in game time. The waits are part of the test: they sample the middle of
// an animation as well as its end, so changing a duration in the mini-game can move a check to the
// wrong side.
TEST(Lab, MiniGameIsWonByFourRightTapsAndBrewsEightHours) {
    LabGame g;
    g.StartHub(g.MeetRecipe(0));
    g.OpenLab();
    MiniGameController* m = g.Mini();
    ASSERT_TRUE(g.TapObject("StartMiniGameButton"));
    // WinGame is true while the opening runs as well as after the fourth right tap; between the
    // two it is false and taps count.
    EXPECT_TRUE(m->WinGame);
    // During the opening taps are ignored.
    g.Run(0.2);
    ASSERT_FALSE(m->AllObject.empty());
    g.TapCell(m->AllObject.front().Get());
    EXPECT_EQ(m->CountWin, 0);
    EXPECT_EQ(m->InFlight(), 0);
    g.Run(1.5);
    EXPECT_FALSE(m->WinGame);

    // First scatter: one cell on every position; decoys distinct and never a required ingredient.
    const size_t positions = m->RandomPos.size();
    ASSERT_EQ(m->AllObject.size(), positions);
    // Sets drop repeats, so a set as large as the number of positions proves that no ingredient
    // appears twice. Positions are rounded to whole canvas units so that float noise cannot make
    // one spot look like two.
    std::set<std::pair<int, int>> items, spots;
    for (auto& go : m->AllObject) {
        const auto* c = go->GetComponent<CellMinigame>();
        items.insert({ToInt(c->GetType()), c->GetIndex()});
        const glm::vec2 p = c->CanvasPosition();
        spots.insert({int(std::lround(p.x)), int(std::lround(p.y))});
        EXPECT_FLOAT_EQ(go->transform.localScale.x, 0.8f);
    }
    EXPECT_EQ(items.size(), positions);
    std::set<std::pair<int, int>> wanted;
    for (auto& go : m->RandomPos) {
        const glm::vec2 p = go->GetComponent<eng::RectTransform>()->CanvasPosition();
        wanted.insert({int(std::lround(p.x)), int(std::lround(p.y))});
    }
    EXPECT_EQ(spots, wanted);
    // Zero means that the save held enough spare ingredients; the test with a cut-down save
    // expects this count to rise.
    EXPECT_EQ(m->CatalogDecoys, 0);

    // A decoy flashes red and shakes; nothing else changes.
    eng::GameObject* decoy = g.DecoyCell();
    ASSERT_NE(decoy, nullptr);
    const glm::vec2 before = decoy->GetComponent<CellMinigame>()->CanvasPosition();
    g.TapCell(decoy);
    g.Run(0.1);
    // Green falls below 1 as white turns red, so 0.1 s after the tap this catches the flash
    // halfway. Half a second later colour, angle and position must be back where they were.
    EXPECT_LT(decoy->GetComponent<eng::Image>()->color.g, 0.9f);
    EXPECT_GT(std::abs(decoy->transform.LocalEulerAngles().z), 0.01f);
    EXPECT_EQ(m->CountWin, 0);
    EXPECT_EQ(m->InFlight(), 0);
    g.Run(0.5);
    EXPECT_FLOAT_EQ(decoy->GetComponent<eng::Image>()->color.g, 1.0f);
    EXPECT_NEAR(decoy->transform.LocalEulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(decoy->GetComponent<CellMinigame>()->CanvasPosition(), before);

    // The slot being sought takes no taps.
    g.TapCell(m->StartObject[0]->gameObject());
    EXPECT_EQ(m->InFlight(), 0);

    // A right tap, and a second tap on the same cell while it flies: counted once.
    eng::GameObject* right = g.SoughtCell();
    ASSERT_NE(right, nullptr);
    // The screen point is taken once, before the cell leaves, so both taps land on the same spot.
    const glm::vec2 at = g.ScreenOfCell(right);
    g.Tap(at);
    EXPECT_EQ(m->InFlight(), 1);
    g.Tap(at);
    // InFlight rises at the tap, CountWin only on landing, which comes between 0.3 s and 0.75 s.
    // SoughtCell adds the two to find the next free slot, so a cell must move from one count to
    // the other and never be in both.
    g.Run(0.3);
    EXPECT_EQ(m->CountWin, 0);
    g.Run(0.45);
    EXPECT_EQ(m->CountWin, 1);
    EXPECT_EQ(m->InFlight(), 0);
    EXPECT_FLOAT_EQ(m->StartObject[0]->gameObject()->GetComponent<eng::Image>()->color.a, 1.0f);
    EXPECT_TRUE(m->StartObject[1]->gameObject()->ActiveSelf());
    // The rest gather, then scatter to fresh positions half a second later.
    const glm::vec2 centre = m->CenterPos->GetComponent<eng::RectTransform>()->CanvasPosition();
    for (auto& go : m->AllObject)
        EXPECT_LT(glm::length(go->GetComponent<CellMinigame>()->CanvasPosition() - centre), 40.0f);
    // The two distances leave a gap on purpose: under 40 units from the centre is gathered, over
    // 100 is scattered.
    g.Run(0.7);
    for (auto& go : m->AllObject)
        EXPECT_GT(glm::length(go->GetComponent<CellMinigame>()->CanvasPosition() - centre), 100.0f);

    // The capture must exist before the last taps, because the "Win" line is logged during them.
    eng::LogCapture log;
    // Starts at 1 as the first slot is already filled. Each 1.1 s wait is longer than the 0.75 s
    // in which the first cell landed, so SoughtCell then looks for the following slot.
    for (int i = 1; i < 4; ++i) {
        eng::GameObject* cell = g.SoughtCell();
        ASSERT_NE(cell, nullptr);
        g.TapCell(cell);
        g.Run(1.1);
    }
    EXPECT_EQ(m->CountWin, 4);
    EXPECT_TRUE(m->WinGame);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Debug, "Win"));
    g.Run(1.8);
    EXPECT_EQ(Keys::ActiveDish.Get(), 1);
    EXPECT_FLOAT_EQ(m->CurrentContainer->alpha, 0.0f);
    AlchimyController* lab = g.Lab();
    EXPECT_EQ(lab->CurrentOpenContainer, lab->TimerContainer.Get());
    const float brewing = lab->CurrentSeconds;
    // Allows less than 3 s of brewing since the start. The text check leaves out the last digit
    // for the same reason: 28798 s reads 07:59:58.
    EXPECT_GT(brewing, 28797.0f);
    EXPECT_EQ(lab->TimerText->text.substr(0, 7), "07:59:5");
    g.Run(61.0);
    EXPECT_NEAR(lab->CurrentSeconds, brewing - 61.0f, 0.05f);
    EXPECT_EQ(lab->TimerText->text, AlchimyController::TimeText(lab->CurrentSeconds));
    EXPECT_EQ(AlchimyController::TimeText(28800.0f), "08:00:00");
}

// Scripts play the mini-game by name: each cell in play is named after the ingredient it shows.
TEST(Lab, MiniGameCellsAreNamedAfterTheirIngredientSoAScriptCanWinIt) {
    LabGame g;
    g.StartHub(g.MeetRecipe(0));
    g.OpenLab();
    MiniGameController* m = g.Mini();
    ASSERT_TRUE(g.TapObject("StartMiniGameButton"));
    g.Run(0.5);
    // The state dump says what a tap would reach: nothing while the cells gather, then
    // every cell in play, never a slot.
    auto dumpedInput = [&g](const std::string& name) {
        // Takes a fresh dump on each call, because the input flag of a cell changes once the
        // opening is over.
        const nlohmann::json d = nlohmann::json::parse(BuildStateDump(g.E(), g.dataDir));
        // The stack holds pointers into the parsed dump, which stays alive and unchanged until the
        // lambda returns.
        std::vector<const nlohmann::json*> stack;
        for (const auto& o : d["scene"]["objects"]) stack.push_back(&o);
        while (!stack.empty()) {
            const nlohmann::json* o = stack.back();
            stack.pop_back();
            // The first object with the name decides, so the names asked for must be unique in the
            // scene.
            if ((*o)["name"] == name) return (*o)["input"].get<bool>();
            if (o->contains("children"))
                for (const auto& c : (*o)["children"]) stack.push_back(&c);
        }
        // ASSERT macros need a function that returns void, so the lambda records the failure and
        // returns false.
        ADD_FAILURE() << name << " not dumped";
        return false;
    };
    EXPECT_FALSE(dumpedInput(m->AllObject[0]->name));
    g.Run(1.2);
    for (auto& go : m->AllObject) {
        const auto* c = go->GetComponent<CellMinigame>();
        EXPECT_EQ(go->name,
                  "MiniGameCell" + std::to_string(ToInt(c->GetType())) + "_" + std::to_string(c->GetIndex()));
        EXPECT_TRUE(dumpedInput(go->name)) << go->name;
    }
    EXPECT_FALSE(dumpedInput("MiniGameSlot0"));
    for (size_t i = 0; i < m->StartObject.size(); ++i)
        EXPECT_EQ(m->StartObject[i]->gameObject()->name, "MiniGameSlot" + std::to_string(i));
    // Recipe order is also slot order: each tap must name the ingredient that the next free slot
    // wants, or it would count as a decoy.
    for (const LevelAlchimy& line : g.Recipe(0).GetLevel()) {
        ASSERT_TRUE(g.TapObject("MiniGameCell" + std::to_string(ToInt(line.TypeCellAlchimy)) + "_" +
                                std::to_string(line.Index)));
        g.Run(1.1);
    }
    EXPECT_EQ(m->CountWin, 4);
    g.Run(1.8);
    EXPECT_EQ(Keys::ActiveDish.Get(), 1);
}

TEST(Lab, TooFewSpareIngredientsInTheSaveFillDecoysFromTheCatalog) {
    LabGame g;
    g.StartHub(g.MeetRecipe(0));
    // A save that lost most of its records: only the recipe's and two more remain.
    auto& records = JsonController::Instance()->DataInfo.InfoWorkSpace;
    std::vector<std::shared_ptr<CellItemWorkSpace>> kept;
    for (auto& r : records) {
        bool required = false;
        for (const LevelAlchimy& l : g.Recipe(0).GetLevel())
            required |= l.TypeCellAlchimy == r->Types && l.Index == r->Index;
        // A required record stays whatever the count; a spare one stays only while fewer than six
        // are held.
        if (required || kept.size() < 6) kept.push_back(r);
    }
    // The name records is a reference into the live data, so this assignment itself shrinks what
    // the mini-game can draw from. It has to come before the mini-game starts and picks its cells.
    records = kept;
    g.OpenLab();
    MiniGameController* m = g.Mini();
    ASSERT_TRUE(g.TapObject("StartMiniGameButton"));
    g.Run(1.7);
    EXPECT_EQ(m->AllObject.size(), m->RandomPos.size());
    EXPECT_GT(m->CatalogDecoys, 0);
    std::set<std::pair<int, int>> items;
    for (auto& go : m->AllObject) {
        const auto* c = go->GetComponent<CellMinigame>();
        items.insert({ToInt(c->GetType()), c->GetIndex()});
    }
    // Ingredients must stay distinct even when some decoys come from the save and others from the
    // catalog.
    EXPECT_EQ(items.size(), m->AllObject.size());
}

// The price is 10: an exact 10 leaves 0, 25 leaves 15, and 9 opens nothing and stays 9.
TEST(Lab, DiamondOpeningNeedsTheFullPrice) {
    struct Case {
        int diamonds;
        bool opens;
        int left;
    };
    for (const Case c : {Case{10, true, 0}, Case{9, false, 9}, Case{25, true, 15}}) {
        SCOPED_TRACE(c.diamonds);
        LabGame g;
        // Set before the hub loads, this makes the lab open on the brewing timer without playing
        // the mini-game.
        Keys::ActiveDish.Set(1);
        Keys::Diamon.Set(c.diamonds);
        g.StartHub();
        g.OpenLab();
        AlchimyController* lab = g.Lab();
        EXPECT_EQ(lab->CurrentOpenContainer, lab->TimerContainer.Get());
        ASSERT_TRUE(g.TapObject("OpenDiamondButton"));
        g.Run(0.5);
        EXPECT_EQ(lab->SwipeActive, c.opens);
        EXPECT_EQ(Keys::Diamon.Get(), c.left);
        EXPECT_EQ(lab->Vinirka->gameObject()->ActiveSelf(), c.opens);
        EXPECT_EQ(lab->AnimSwipeFinger->GetBool("ActiveSwipe"), c.opens);
    }
}

// Diamonds paid and the game quit before the swipe: back in the lab, the diamond opening is owed, not
// charged again; taking the dish settles it.
TEST(Lab, PaidDiamondOpeningSurvivesAQuitBeforeTheSwipe) {
    std::filesystem::path dir;
    {
        // The directory is kept because the second game reads the same save. The inner scope ends
        // the first game before the second one starts.
        LabGame g(true);
        dir = g.dataDir;
        Keys::ActiveDish.Set(1);
        Keys::Diamon.Set(12);
        g.StartHub();
        g.OpenLab();
        ASSERT_TRUE(g.TapObject("OpenDiamondButton"));
        g.Run(0.5);
        EXPECT_EQ(Keys::Diamon.Get(), 2);
        g.E().SendQuit();
    }
    LabGame g(dir, 1);
    eng::DateTime::SetNowOverride(kLabNow);  // back at once: no welcome-back offer over the hub
    g.LoadScene(GameScenes::kHub);
    g.OpenLab();
    AlchimyController* lab = g.Lab();
    EXPECT_EQ(lab->CurrentOpenContainer, lab->TimerContainer.Get());
    ASSERT_TRUE(g.TapObject("OpenDiamondButton"));
    g.Run(0.5);
    EXPECT_TRUE(lab->SwipeActive);
    // The first press took 10 of the 12 diamonds. This press opens again and leaves the 2
    // untouched, as LabOpenPaid still marks the earlier payment as owed.
    EXPECT_EQ(Keys::Diamon.Get(), 2);
    EXPECT_EQ(Keys::LabOpenPaid.Get(), 1);
    g.Swipe({540, 600}, {0, 700});
    g.Run(2.2);
    ASSERT_TRUE(g.TapObject("FinishNextButton"));
    // The debt is cleared when the dish is taken, together with ActiveDish, and not when the
    // button is pressed or the lid lifts.
    EXPECT_EQ(Keys::LabOpenPaid.Get(), 0);
    EXPECT_EQ(Keys::ActiveDish.Get(), 0);
    // The first game was told to keep its directory, so the test has to remove it.
    std::filesystem::remove_all(dir);
}

TEST(Lab, OnlyAVerticalSwipeLiftsTheLid) {
    struct Case {
        const char* name;
        glm::vec2 by;
        bool opens;
    };
    // Up and down count alike, and the vertical part decides: 560 up with 300 sideways opens, 420
    // up is too short, and 900 sideways does nothing although it is the longest drag.
    const Case cases[] = {
        {"up", {0, 620}, true},     {"down", {0, -620}, true},     {"diagonal mostly up", {300, 560}, true},
        {"short", {0, 420}, false}, {"sideways", {900, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabGame g;
        Keys::ActiveDish.Set(1);
        g.StartHub();
        g.OpenLab();
        AlchimyController* lab = g.Lab();
        ASSERT_TRUE(g.TapObject("OpenNowButton"));
        g.Run(0.5);
        ASSERT_TRUE(lab->SwipeActive);
        g.Swipe({540, 1000}, c.by);
        g.Run(2.2);
        // A rejected swipe leaves the overlay waiting, so the player can try again.
        EXPECT_EQ(lab->SwipeActive, !c.opens);
        EXPECT_EQ(lab->CenterSpawnDish->ChildCount() > 0, c.opens);
        EXPECT_EQ(lab->LastEffect->ActiveSelf(), c.opens);
        if (c.opens) {
            // The lid rests at 0.15 and ends at 5 once lifted.
            EXPECT_NEAR(lab->GetCap()->transform.localPosition.y, 5.0f, 0.01f);
            EXPECT_EQ(lab->CurrentOpenContainer, lab->FinishContainer.Get());
            EXPECT_EQ(lab->DishNameText->text,
                      DataController::Instance()->GetData()->GetCellName(TypeSell::Bonus, 0));
        }
        // Opening is never stored: a restart comes back brewing.
        EXPECT_EQ(Keys::ActiveDish.Get(), 1);
    }
    // Leaving the lab with the overlay up: a drag on the start menu lifts nothing.
    LabGame g;
    Keys::ActiveDish.Set(1);
    g.StartHub();
    g.OpenLab();
    ASSERT_TRUE(g.TapObject("OpenNowButton"));
    g.Run(0.5);
    ASSERT_TRUE(g.TapObject("ExitButton"));
    g.Run(1.0);
    g.Swipe({540, 900}, {0, 700});
    g.Run(0.5);
    // SwipeActive stays true after leaving the lab, so that flag alone cannot decide whether a
    // drag counts.
    EXPECT_TRUE(g.Lab()->SwipeActive);
    EXPECT_EQ(g.Lab()->CenterSpawnDish->ChildCount(), 0u);
}

TEST(Lab, TakingTheDishMovesToTheNextLevelAndTheLastOneFinishesTheLab) {
    LabGame g;
    Keys::CurrentLevelMax.Set(14);
    g.LoadScene(GameScenes::kHub);
    LabGame::Levels levels = g.MeetRecipe(0);
    // The two recipes may share an ingredient, so the higher requirement wins: 2 in one and 3 in
    // the other gives 3. For an ingredient new to the map, levels[item] starts at 0 and the second
    // recipe's level is taken.
    for (const auto& [item, level] : g.MeetRecipe(1)) levels[item] = std::max(levels[item], level);
    g.StartHub(levels);
    g.OpenLab();
    const int count = int(GameContent::Get().AlchimyLevels.size());
    g.WinMiniGame();
    AlchimyController* lab = g.Lab();
    ASSERT_TRUE(g.TapObject("OpenNowButton"));
    g.Run(0.5);
    g.Swipe({540, 600}, {0, 700});
    g.Run(2.2);
    ASSERT_TRUE(g.TapObject("FinishNextButton"));
    EXPECT_EQ(Keys::AlchimyOpen.Get(), 1);
    EXPECT_EQ(Keys::ActiveDish.Get(), 0);
    g.Run(1.5);
    EXPECT_EQ(lab->CurrentLevelAchimy, 1);
    EXPECT_EQ(lab->CurrentOpenContainer, lab->StartContainer.Get());
    EXPECT_EQ(ButtonText(lab), "Create Dish");  // lab level 1's recipe is met
    EXPECT_EQ(lab->CenterSpawnDish->ChildCount(), 0u);
    // Moving on resets the set for the next dish: the lid is back at rest and the served dish is
    // gone.
    EXPECT_NEAR(lab->GetCap()->transform.localPosition.y, 0.15f, 0.01f);
    int pots = 0;
    // A pot already marked for destruction can still be listed among the children, so it is left
    // out; exactly one live pot must remain.
    for (eng::GameObject* ch : lab->SceneObject->Children())
        pots += ch->name == "Pot" && !ch->IsDestroyRequested();
    EXPECT_EQ(pots, 1);

    // The last dish opened: the finished state, and the effect stays off.
    Keys::AlchimyOpen.Set(count);
    g.LoadScene(GameScenes::kHub);
    g.OpenLab();
    lab = g.Lab();
    EXPECT_FALSE(lab->StartMiniGameButton->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(lab->StartContainer->alpha, 0.0f);
    EXPECT_FALSE(lab->StartContainer->blocksInput);
    EXPECT_TRUE(lab->FinishedLabel->ActiveSelf());
    EXPECT_FALSE(lab->EffectButton->IsPlaying());
}

TEST(Lab, BrewCatchUpAcrossTimeAway) {
    struct Case {
        const char* name;
        float stored;
        std::optional<eng::TimeSpan> away;  // nullopt: no "LastSession"
        float expected;
    };
    // Time away is subtracted only once more than 100 s have brewed: 28750 is 50 s in and stays,
    // while 28699 is 101 s in and loses 600, giving 28099. The result stops at 0, and a negative
    // or unknown absence subtracts nothing.
    const Case cases[] = {
        {"5 h left, back 2 h later", 18000.0f, eng::TimeSpan::FromHours(2), 10800.0f},
        {"within the first 100 s", 28750.0f, eng::TimeSpan::FromHours(2), 28750.0f},
        {"just past 100 s", 28699.0f, eng::TimeSpan::FromMinutes(10), 28099.0f},
        {"longer away than left", 600.0f, eng::TimeSpan::FromDays(1), 0.0f},
        {"clock set back", 18000.0f, -eng::TimeSpan::FromHours(3), 18000.0f},
        {"never saved", 18000.0f, std::nullopt, 18000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabGame g;
        Keys::ActiveDish.Set(1);
        Keys::CurrentSecondsAlchimy.Set(c.stored);
        // With the clock set back, subtracting minus 3 h puts the last session at 12:30, three
        // hours after the current 9:30.
        if (c.away) Keys::LastSession.Set((kLabNow - *c.away).ToString());
        g.StartHub();
        EXPECT_NEAR(g.Lab()->CurrentSeconds, c.expected, 0.1f);
    }
}

TEST(Lab, BrewGoesOnAcrossARealQuitAndRestart) {
    std::filesystem::path dir;
    {
        LabGame g(true);
        dir = g.dataDir;
        Keys::ActiveDish.Set(1);
        Keys::CurrentSecondsAlchimy.Set(18000.0f);
        g.StartHub();
        g.Run(10.0);
        g.E().SendQuit();
        EXPECT_NEAR(Keys::CurrentSecondsAlchimy.Get(), 17990.0f, 0.1f);
        // Run advances game time but not the overridden local time, so the stored session is still
        // kLabNow after ten seconds of play.
        EXPECT_EQ(Keys::LastSession.Get(), kLabNow.ToString());
    }
    LabGame g(dir, 1);
    // The first game's destructor dropped the time override and the constructor that takes a
    // directory sets none, so the time must be set again before the hub loads and works out the
    // absence.
    eng::DateTime::SetNowOverride(kLabNow + eng::TimeSpan::FromHours(2));
    g.LoadScene(GameScenes::kHub);
    EXPECT_NEAR(g.Lab()->CurrentSeconds, 17990.0f - 7200.0f, 0.1f);
    // The timer text is checked after a frame has run. 17990 - 7200 = 10790 s, which reads
    // 02:59:50.
    g.Frames(1);
    EXPECT_EQ(g.Lab()->TimerText->text.substr(0, 5), "02:59");
    std::filesystem::remove_all(dir);
}

TEST(Lab, PauseAndResumeEachSaveAndPausedTimeIsNotSubtracted) {
    LabGame g;
    Keys::ActiveDish.Set(1);
    Keys::CurrentSecondsAlchimy.Set(18000.0f);
    g.StartHub();
    g.Run(5.0);
    g.E().SendPause(true);
    EXPECT_EQ(Keys::LastSession.Get(), kLabNow.ToString());
    EXPECT_NEAR(Keys::CurrentSecondsAlchimy.Get(), 17995.0f, 0.1f);
    // An hour in the background: no frames run.
    const eng::DateTime later = kLabNow + eng::TimeSpan::FromHours(1);
    eng::DateTime::SetNowOverride(later);
    g.E().SendPause(false);
    EXPECT_EQ(Keys::LastSession.Get(), later.ToString());
    g.Run(1.0);
    // Only the second that ran after the resume is taken off 17995. Had the hour in the background
    // counted, about 14394 would be left.
    EXPECT_NEAR(g.Lab()->CurrentSeconds, 17994.0f, 0.1f);
}

TEST(TimeAway, LastSessionIsWrittenWhenTheHubIsLeftSoEnergyCatchesUpOnce) {
    LabGame g;
    Keys::Energy.Set(40);
    Keys::LastSession.Set((kLabNow - eng::TimeSpan::FromMinutes(30)).ToString());
    g.StartHub();
    // Thirty minutes away give 30 energy, one a minute: 40 becomes 70.
    EXPECT_EQ(Keys::Energy.Get(), 70);
    g.LoadScene(GameScenes::kKitchen);
    EXPECT_EQ(Keys::LastSession.Get(), kLabNow.ToString());
    EXPECT_EQ(Keys::Energy.Get(), 70);
    g.LoadScene(GameScenes::kHub);
    // Leaving the hub moved LastSession up to now, so this load finds no time away. With the old
    // value left in place, the same 30 minutes would be paid out twice.
    EXPECT_EQ(Keys::Energy.Get(), 70);
    // The stored form is the one the store parses back.
    ASSERT_TRUE(Keys::LastSession.Get());
    EXPECT_TRUE(eng::DateTime::Parse(*Keys::LastSession.Get()));
}

TEST(TimeAway, EnergyCatchesUpAfterARealQuitAndRestart) {
    std::filesystem::path dir;
    {
        LabGame g(true);
        dir = g.dataDir;
        Keys::Energy.Set(50);
        g.StartHub();
        g.E().SendQuit();
    }
    LabGame g(dir, 1);
    eng::DateTime::SetNowOverride(kLabNow + eng::TimeSpan::FromMinutes(10));
    g.LoadScene(GameScenes::kHub);
    // 50 stored plus ten minutes away makes 60.
    EXPECT_EQ(EnegryController::Instance()->CurrentEnergy, 60);
    std::filesystem::remove_all(dir);
}

TEST(LabContent, BadLabFileIsOneLineNamingTheEntry) {
    const std::string good = R"({"diamondCost": 10, "swipeDistance": 500, "intoPotScale": 1.5,
        "scatter": [[0,0],[100,0],[200,0],[300,0],[0,100]],
        "set": {"restPosition": [0,1,2], "restRotation": [0,0,0], "scale": 1, "brewY": 1, "brewZ": 2,
                "brewRotation": [10,0,0]}})";
    // The unedited text must parse first; otherwise the cases below could fail for a reason other
    // than their own edit.
    LabTuning t;
    std::string err;
    ASSERT_TRUE(LabTuning::Parse(good, "lab.json", t, &err)) << err;
    EXPECT_EQ(t.Scatter.size(), 5u);
    EXPECT_EQ(t.DiamondCost, 10);
    struct Case {
        std::string from, to, message;
    };
    // Each case swaps one piece of the good text and gives the start of the expected message.
    // Scatter entries are counted from 0, so scatter[4] is the fifth point, and fields inside
    // "set" are reported by their own name alone.
    const Case cases[] = {
        {"\"diamondCost\": 10", "\"diamondCost\": -1", "lab.json: diamondCost:"},
        {"\"diamondCost\": 10", "\"diamondCost\": 2.5", "lab.json: diamondCost: must be a whole number"},
        {"[[0,0],[100,0],[200,0],[300,0],[0,100]]", "[[0,0],[100,0],[200,0]]",
         "lab.json: scatter: at least four"},
        {"[0,100]]", "[0,0]]", "lab.json: scatter[4]: repeats"},
        {"[0,100]]", "[0,5000]]", "lab.json: scatter[4]: must lie on the screen"},
        {"\"brewY\": 1,", "", "lab.json: brewY: missing"},
        {"\"restPosition\": [0,1,2]", "\"restPosition\": [0,1]", "lab.json: restPosition:"},
        {"{\"diamondCost\"", "[{\"diamondCost\"", "lab.json: lab: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string text = good;
        // The text in from must occur in good exactly as written: if it is not found, replace gets
        // npos and throws std::out_of_range.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::string e;
        EXPECT_FALSE(LabTuning::Parse(text, "lab.json", t, &e));
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the error begins with the message.
        EXPECT_EQ(e.rfind(c.message, 0), 0u) << e;
        EXPECT_EQ(e.find('\n'), std::string::npos);
    }
}

TEST(Lab, AnOpenedDishBringsBonusCustomersToOddLevels) {
    LabGame g;
    g.StartHub(g.MeetRecipe(0));
    g.OpenLab();
    g.WinMiniGame();
    ASSERT_TRUE(g.TapObject("OpenNowButton"));
    g.Run(0.5);
    g.Swipe({540, 600}, {0, -700});
    g.Run(2.2);
    ASSERT_TRUE(g.TapObject("FinishNextButton"));
    g.Run(1.0);
    ASSERT_EQ(Keys::AlchimyOpen.Get(), 1);
    for (int position : {1, 2}) {
        SCOPED_TRACE(position);
        // The kitchen reads the level as it loads, so the key is set first.
        Keys::CurrentLevel.Set(position);
        g.LoadScene(GameScenes::kKitchen);
        int bonus = 0;
        for (const auto& p : LevelController::Instance()->Players)
            if (const Level* l = p->GetComponent<Level>(); l->BonusCharaster) {
                ++bonus;
                EXPECT_EQ(l->TypeCurrent, std::vector<TypeSell>{TypeSell::Bonus});
                EXPECT_EQ(l->Index, std::vector<int>{0});
            }
        // position % 2 is the expected number of bonus customers: one on level 1, none on level 2.
        EXPECT_EQ(bonus, position % 2);
    }
}

TEST(Lab, AHandEditedDishCountOrdersOnlyDishesWithARecipe) {
    LabGame g;
    const int dishes = int(GameContent::Get().AlchimyLevels.size());
    Keys::AlchimyOpen.Set(dishes + 40);
    // The dish a bonus customer orders depends on the random seed, and a single draw could fall in
    // range by luck, so twelve seeds are tried on an odd level, where bonus customers come.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        eng::Rng().Seed(seed);
        Keys::CurrentLevel.Set(1);
        g.LoadScene(GameScenes::kKitchen);
        for (const auto& p : LevelController::Instance()->Players)
            if (const Level* l = p->GetComponent<Level>(); l->BonusCharaster) {
                // Valid dish indices run from 0 to dishes - 1, even though the stored count is 40
                // higher.
                EXPECT_LT(l->Index[0], dishes);
            }
    }
}

namespace {
// Stands in for both tutorial interfaces and only records the calls. It is a component so that it
// can live on an object in the hub scene, as the test below sets it up.
class FakeTutorial : public eng::Component, public ITutorialGuide, public ITutorialFlow {
  public:
    void NextClick(eng::GameObject* target, float) override { pointedAt.emplace_back(target); }
    void CloseAllTutorial() override { ++closed; }
    void ActiveTutorialInStartMenu(int index) override { started.push_back(index); }
    std::vector<eng::Ref<eng::GameObject>> pointedAt;
    std::vector<int> started;
    int closed = 0;
};
}  // namespace

TEST(Lab, TheHubTutorialPointsAtCreateDishAndClosesWhenItIsPressed) {
    for (int progress : {1, 2}) {
        SCOPED_TRACE(progress);
        LabGame g;
        Keys::TutorialStartMenuIndex.Set(progress);
        Keys::CurrentLevelMax.Set(14);
        g.LoadScene(GameScenes::kHub);
        g.SetMastery(g.MeetRecipe(0));
        g.LoadScene(GameScenes::kHub, 0);
        // The fake must be hooked up before the single frame below, since the start-menu call is
        // expected by the end of that frame.
        auto* t = g.E().ActiveScene()->CreateObject("Tutorial")->AddComponent<FakeTutorial>();
        TutorialHooks::Guide.Set(t);
        TutorialHooks::Flow.Set(t);
        g.Frames(1);
        // Only progress 1 starts the start-menu tutorial, with index 1; at progress 2 nothing is
        // started, yet opening the lab still points at Create Dish.
        EXPECT_EQ(t->started, progress == 1 ? std::vector<int>{1} : std::vector<int>{});
        g.OpenLab();
        ASSERT_FALSE(t->pointedAt.empty());
        // Just the latest target is compared, so earlier pointers at other objects do not matter.
        EXPECT_EQ(t->pointedAt.back().Get(), g.Lab()->GetTutorialButton());
        ASSERT_TRUE(g.TapObject("StartMiniGameButton"));
        EXPECT_EQ(t->closed, 1);
    }
}
