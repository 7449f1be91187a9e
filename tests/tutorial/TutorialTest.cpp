// The pointing-finger tutorials, played through the pointer on the real scenes.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/Autoplayer.h"
#include "core/GameContent.h"
#include "core/GameEnv.h"
#include "core/RefusalFeedback.h"
#include "core/TutorialHooks.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/FileIO.h"
#include "hub/HubFixture.h"
#include "hub/SpawnCellWorkSpace.h"
#include "kitchen/CellScript.h"
#include "kitchen/DopButtonController.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/SpawnCellButton.h"
#include "kitchen/UiController.h"
#include "lab/AlchimyController.h"
#include "lab/MiniGameController.h"
#include "scenes/CaptionDim.h"
#include "scenes/GameScenes.h"
#include "support/TestGame.h"
#include "tutorial/ObjectFinger.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/TutorialController.h"

namespace {

using Kind = TutorialGenerator::StayTutorial;

TutorialGenerator* Running() {
    return TutorialHooks::Guide.IsSet() ? TutorialGenerator::Instance() : nullptr;
}

glm::vec2 FingerAt() {
    return Running()->ObjectFinger->gameObject()->GetComponent<eng::RectTransform>()->CanvasPosition();
}

glm::vec2 CentreOf(const eng::GameObject* go) {
    return go->GetComponent<eng::RectTransform>()->CanvasRect().Center();
}

eng::Button* ButtonNamed(TestGame& game, const std::string& name) {
    eng::GameObject* g = FindObjectForScript(game.E(), name);
    return g ? g->GetComponent<eng::Button>() : nullptr;
}

eng::Button* Dispenser(int i) {
    return DopButtonController::Instance()->DopButton[size_t(i)]->CurrentButton.Get();
}

void DragCells(TestGame& game, eng::GameObject* from, eng::GameObject* to) {
    game.Drag(*ScreenPositionOf(game.E(), *from), *ScreenPositionOf(game.E(), *to));
}

// A spot on the kitchen floor with nothing to press.
void TouchFloor(TestGame& game) {
    game.Tap(game.CanvasToScreen({930.0f, 1180.0f}));
}

// Plays with the autoplayer until `done` holds (or the time runs out).
void BotUntil(TestGame& game, const std::function<bool()>& done, double seconds) {
    std::ostringstream quiet;
    Autoplayer bot(1000, quiet);
    for (double t = 0; t < seconds && !done(); t += TestGame::kStep) {
        bot.Step(game.E());
        game.E().Frame(TestGame::kStep);
    }
}

// Day one from a fresh store: its first customer's order starts tutorial 0 at once.
TEST(KitchenTutorial, DayOneWalksThroughTwoDispenserTapsAndAMerge) {
    TestGame game;
    game.LoadScene(GameScenes::kKitchen);
    TutorialGenerator* t = Running();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->IndexTutorial, 0);
    EXPECT_EQ(Keys::TutorialGameIndex.Get(), 1);
    game.Run(0.3);
    EXPECT_FALSE(t->FingerShown());
    game.Run(0.15);
    ASSERT_TRUE(t->FingerShown());
    EXPECT_LT(glm::length(FingerAt() - CentreOf(Dispenser(0)->gameObject())), 1.0f);

    // Locked: the pause button refuses, with the tutorial's hint.
    eng::Button* pause = ButtonNamed(game, "PauseButton");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->interactable);
    const int refusals = RefusalFeedback::Count();
    game.TapObject("PauseButton");
    EXPECT_EQ(RefusalFeedback::Count(), refusals + 1);
    EXPECT_EQ(RefusalFeedback::LastHint(), TutorialGenerator::kLockedHint);
    EXPECT_LT(UiController::Instance()->PausePanel->alpha, 0.5f);
    // The back key would pause onto a panel the tutorial keeps locked: it is refused too.
    game.E().GetInput().PushKeyDown(eng::Key::Escape);
    game.Run(0.5);
    EXPECT_EQ(RefusalFeedback::Count(), refusals + 2);
    EXPECT_LT(UiController::Instance()->PausePanel->alpha, 0.5f);
    // A dispenser locked for the day keeps its own answer.
    game.TapObject("Dispenser1");
    EXPECT_EQ(RefusalFeedback::LastHint(), SpawnCellButton::kLockedHint);

    // Each new cell lands after 0.3 s and moves the tutorial on.
    game.TapObject("Dispenser0");
    game.Run(0.35);
    EXPECT_EQ(t->CountClick, 1);
    EXPECT_EQ(t->ListStay[1], Kind::DoubleClick);
    EXPECT_TRUE(Dispenser(0)->interactable);
    game.TapObject("Dispenser0");
    game.Run(0.35);
    ASSERT_EQ(t->CountClick, 2);
    ASSERT_EQ(t->TargetObjects.size(), 3u);
    EXPECT_FALSE(Dispenser(0)->interactable);  // the merge step needs no button

    // The merge reports with 0.1 s: the slide of the step before runs until then.
    eng::GameObject* kept = t->TargetObjects[1].Get();
    const eng::Sequence before = t->NewSequence;
    DragCells(game, t->TargetObjects[2].Get(), kept);
    EXPECT_EQ(kept->GetComponent<CellScript>()->GetIndex(), 1);
    EXPECT_EQ(t->CountClick, 3);
    EXPECT_TRUE(t->NewSequence == before);
    game.Run(0.12);
    EXPECT_FALSE(t->NewSequence == before);
    EXPECT_EQ(t->ListStay[3], Kind::Finish);

    // Any touch ends a Finish step; every button comes back.
    TouchFloor(game);
    EXPECT_EQ(Running(), nullptr);
    game.Frames(1);
    EXPECT_EQ(FindObjectForScript(game.E(), "ObjectFinger"), nullptr);
    EXPECT_TRUE(pause->interactable);
    EXPECT_TRUE(Dispenser(0)->interactable);
    EXPECT_FALSE(Dispenser(1)->interactable);  // locked before the tutorial, locked after
}

TEST(KitchenTutorial, AClickStepFollowsItsTargetADoubleClickStaysOnTheFirst) {
    TestGame game;
    game.LoadScene(GameScenes::kKitchen);
    game.Run(0.5);
    auto* rt = Dispenser(0)->gameObject()->GetComponent<eng::RectTransform>();
    rt->anchoredPosition += glm::vec2(0.0f, 160.0f);
    game.Frames(2);
    EXPECT_LT(glm::length(FingerAt() - CentreOf(rt->gameObject())), 1.0f);

    game.TapObject("Dispenser0");
    game.Run(0.4);
    ASSERT_EQ(Running()->ListStay[size_t(Running()->CountClick)], Kind::DoubleClick);
    game.Run(0.3);
    EXPECT_LT(glm::length(FingerAt() - CentreOf(rt->gameObject())), 1.0f);
}

// Out of energy, the dispenser the finger points at opens the energy panel:
// the tutorial steps aside while its button is covered, then takes over again.
TEST(KitchenTutorial, ACoveredStepLetsGoUntilItsButtonShowsAgain) {
    TestGame game;
    Keys::Energy.Set(0);
    game.LoadScene(GameScenes::kKitchen);
    game.Run(0.5);
    Keys::Energy.Set(0);
    game.TapObject("Dispenser0");
    game.Run(0.5);
    eng::Button* close = ButtonNamed(game, "CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->interactable);
    game.Run(TutorialGenerator::kCoveredSeconds);
    EXPECT_TRUE(close->interactable);
    EXPECT_FALSE(Running()->FingerShown());
    EXPECT_FALSE(TutorialHooks::Flow.Get().Locking());
    game.TapObject("CloseButton");
    game.Run(0.6);
    ASSERT_NE(Running(), nullptr);
    EXPECT_TRUE(Running()->FingerShown());
    EXPECT_EQ(Running()->CountClick, 0);
    EXPECT_FALSE(ButtonNamed(game, "PauseButton")->interactable);
    EXPECT_TRUE(Dispenser(0)->interactable);
}

// A report with no step left to go to is ignored: three quick taps at the
// second step land three cells, the third one after the last step.
TEST(KitchenTutorial, AReportAfterTheLastStepIsIgnored) {
    TestGame game;
    game.LoadScene(GameScenes::kKitchen);
    game.Run(0.5);
    game.TapObject("Dispenser0");
    game.Run(0.4);
    TutorialGenerator* t = Running();
    ASSERT_EQ(t->CountClick, 1);
    for (int i = 0; i < 3; ++i) game.TapObject("Dispenser0");
    game.Run(0.4);
    EXPECT_EQ(t->CountClick, 3);
    EXPECT_EQ(t->TargetObjects.size(), 4u);
    EXPECT_EQ(Running(), t);
}

// Winning gives every button back even with the finger still up, and a report
// arriving after that locks nothing again.
TEST(KitchenTutorial, WinningUnlocksEveryButtonForGood) {
    TestGame game;
    game.context->env.devKeys = true;
    game.LoadScene(GameScenes::kKitchen);
    game.Run(0.5);
    ASSERT_FALSE(ButtonNamed(game, "PauseButton")->interactable);
    game.TapObject("Dispenser0");
    game.E().GetInput().PushKeyDown(eng::Key::K);  // the win panel, while the cell still flies
    game.Run(3.0);
    ASSERT_TRUE(UiController::Instance()->WinOpened());
    for (const char* name : {"PauseButton", "RewardButtonClaim", "NoThanksButton", "RecipesButton"})
        if (eng::Button* b = ButtonNamed(game, name)) {
            EXPECT_TRUE(b->interactable) << name;
        }
    EXPECT_TRUE(Dispenser(0)->interactable);
    EXPECT_FALSE(Running()->FingerShown());  // nothing it points at counts any more
}

// The recipes tutorial ignores the stored index: a returning player replaying
// day three meets it again with one customer left, and it ends with the panel.
TEST(KitchenTutorial, ReplayingDayThreeStartsTheRecipesTutorialAgain) {
    TestGame game;
    game.AsReturningPlayer();
    Keys::CurrentLevelMax.Set(2);
    Keys::DopButton.Set(1);
    game.LoadScene(GameScenes::kKitchen);
    BotUntil(
        game, [] { return Running() != nullptr; }, 120.0);
    TutorialGenerator* t = Running();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->IndexTutorial, 2);
    EXPECT_EQ(KitchenHooks::Queue.Get().CustomerCount(), 1);
    EXPECT_EQ(Keys::TutorialGameIndex.Get(), 3);
    game.Run(0.5);
    game.TapObject("RecipesButton");
    game.Run(0.1);
    ASSERT_EQ(t->CountClick, 1);
    eng::GameObject* tip = FindObjectForScript(game.E(), "RecipesTip");
    ASSERT_NE(tip, nullptr);  // shown while the panel is open
    eng::GameObject* close = t->TargetObjects[1].Get();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetComponent<eng::Button>()->interactable);
    game.Run(0.6);
    game.Tap(*ScreenPositionOf(game.E(), *close));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_TRUE(ButtonNamed(game, "PauseButton")->interactable);
}

// The touch that ends a Finish step lands on a button the step held locked
// when the finger came down: it still presses that button, silently eaten never.
TEST(KitchenTutorial, TheTouchThatEndsAFinishStepPressesTheButtonItLandsOn) {
    struct Case {
        const char* button;
        std::function<bool()> pressed;
    };
    const int energy = 90;
    const Case cases[] = {
        {"Dispenser0", [] { return Keys::Energy.Get() == energy - 1; }},
        {"PauseButton", [] { return UiController::Instance()->PausePanel->alpha > 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TestGame game;
        game.AsReturningPlayer();
        Keys::CurrentLevelMax.Set(3);
        Keys::DopButton.Set(1);
        Keys::TutorialGameIndex.Set(3);
        Keys::Energy.Set(energy);
        eng::Settings().SetFloat("CountProssentMoneyBonus", 1.0f);
        game.LoadScene(GameScenes::kKitchen);
        game.Run(0.6);
        TutorialGenerator* t = Running();
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->IndexTutorial, 4);
        ASSERT_EQ(t->ListStay[size_t(t->CountClick)], Kind::Finish);
        ASSERT_FALSE(ButtonNamed(game, c.button)->interactable);
        const int refusals = RefusalFeedback::Count();
        game.TapObject(c.button);
        game.Run(0.5);
        EXPECT_EQ(Running(), nullptr);
        EXPECT_TRUE(c.pressed());
        EXPECT_EQ(RefusalFeedback::Count(), refusals);
    }
}

// A Salt step (content of a test's own) also ends at the first touch.
TEST(KitchenTutorial, ATouchEndsASaltStep) {
    char tmpl[] = "/tmp/pb-tut-assets-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    for (const auto& f : std::filesystem::directory_iterator(PB_SOURCE_DIR "/assets"))
        std::filesystem::copy(f.path(), dir / f.path().filename());
    auto j = nlohmann::json::parse(*eng::ReadFile(dir / "tutorials.json"));
    j["kitchen"][0]["steps"] = nlohmann::json::parse(R"([{"kind": "Salt"}])");
    j["kitchen"][0]["targets"] = {"Dispenser0", "@orderCell"};
    eng::WriteFileAtomic(dir / "tutorials.json", j.dump(), nullptr);
    {
        TestGame game(1, false, dir);
        game.LoadScene(GameScenes::kKitchen);
        game.Run(0.5);
        ASSERT_NE(Running(), nullptr);
        EXPECT_EQ(Running()->ListStay[0], Kind::Salt);
        EXPECT_TRUE(Running()->FingerShown());
        EXPECT_FALSE(ButtonNamed(game, "PauseButton")->interactable);
        TouchFloor(game);
        EXPECT_EQ(Running(), nullptr);
        EXPECT_TRUE(ButtonNamed(game, "PauseButton")->interactable);
    }
    std::filesystem::remove_all(dir);
    std::string err;
    ASSERT_TRUE(TutorialContent::Load(PB_SOURCE_DIR "/assets", &err)) << err;
}

TEST(TutorialContentFile, BadEntriesAreNamedInOneLine) {
    const std::string good = *eng::ReadFile(PB_SOURCE_DIR "/assets/tutorials.json");
    TutorialContent c;
    std::string err;
    ASSERT_TRUE(TutorialContent::Parse(good, "tutorials.json", c, &err)) << err;
    EXPECT_EQ(c.Kitchen.size(), 7u);
    EXPECT_EQ(c.Hub.size(), 2u);
    struct Case {
        const char* path;
        nlohmann::json value;
        const char* says;
    };
    const Case cases[] = {
        {"/kitchen/0/steps/1/kind", "Wiggle", "kitchen Tutorial0 step 1: unknown kind"},
        {"/kitchen/0/steps/0/kind", "MoveTarget", "kitchen Tutorial0 step 0: MoveTarget"},
        {"/kitchen/2/steps/0/button", "@target", "kitchen Tutorial2 step 0: \"@target\""},
        {"/kitchen/3/index", 2, "kitchen Tutorial3: index 2 is used twice"},
        {"/hub/1/index", 5, "hub Tutorial1: \"index\" must be a whole number from 0 to 1"},
        {"/kitchen/1/targets", nlohmann::json::array(), "kitchen Tutorial1: \"targets\""},
        {"/kitchen/1/finish", "", "kitchen Tutorial1: a Finish step needs \"finish\""},
        {"/kitchen/6/targets/0", "@somewhere", "kitchen Tutorial6 target 0: unknown"},
        {"/finger/size", 5000, "finger: \"size\""},
    };
    for (const Case& k : cases) {
        auto j = nlohmann::json::parse(good);
        j[nlohmann::json::json_pointer(k.path)] = k.value;
        std::string why;
        EXPECT_FALSE(TutorialContent::Parse(j.dump(), "tutorials.json", c, &why)) << k.path;
        EXPECT_NE(why.find(std::string("tutorials.json: ") + k.says), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
    auto j = nlohmann::json::parse(good);
    j["kitchen"].erase(4);
    EXPECT_FALSE(TutorialContent::Parse(j.dump(), "tutorials.json", c, &err));
    EXPECT_NE(err.find("kitchen: tutorial 4 is missing"), std::string::npos) << err;
}

// Every object the shipped tutorials name exists in its scene.
TEST(TutorialContentFile, EveryNamedObjectIsInItsScene) {
    TestGame game;
    const TutorialContent& c = TutorialContent::Content();
    auto check = [&](const std::vector<TutorialContent::Tutorial>& list) {
        for (const auto& t : list) {
            std::vector<std::string> names = t.Targets;
            for (const auto& s : t.Steps) names.push_back(s.Button);
            names.push_back(t.Finish);
            names.push_back(t.Dop);
            for (const std::string& n : names) {
                if (n.empty() || n[0] == '@') continue;
                bool found = false;
                for (eng::GameObject* r : game.E().ActiveScene()->Roots()) {
                    std::vector<eng::GameObject*> stack{r};
                    while (!stack.empty() && !found) {
                        eng::GameObject* g = stack.back();
                        stack.pop_back();
                        found = g->name == n;
                        for (eng::GameObject* ch : g->Children()) stack.push_back(ch);
                    }
                }
                if (!found) found = game.E().FindByPath(n) != nullptr;
                EXPECT_TRUE(found) << t.Name << " names " << n;
            }
        }
    };
    game.AsReturningPlayer();
    game.LoadScene(GameScenes::kKitchen);
    check(c.Kitchen);
    game.LoadScene(GameScenes::kHub);
    check(c.Hub);
}

struct HubTutorial : HubFixture {
    // The first lab dish's ingredients at the mastery levels it asks for.
    void LabReady() {
        for (const auto& line : GameContent::Get().AlchimyLevels[0].GetLevel())
            records[{int(line.TypeCellAlchimy), line.Index}] = {0, line.Level};
    }
};

// Day 11: the mastery tutorial leads to the menu and to a row that can be claimed.
TEST(HubTutorialTest, DayElevenLeadsToAClaim) {
    HubTutorial hub;
    hub.Store(11, 2, 100);
    hub.records[{0, 1}] = {5, 0};  // tomato grade 1: five serves, ready to claim
    hub.LoadHub();
    TutorialGenerator* t = Running();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->IndexTutorial, 0);
    EXPECT_EQ(Keys::TutorialStartMenuIndex.Get(), 1);
    ASSERT_TRUE(t->FingerShown());
    EXPECT_FALSE(hub.Menu()->StartGameButton->interactable);
    hub.TapObject("StartGameButton");
    hub.Run(1.0);
    EXPECT_EQ(hub.E().ActiveScene()->BuildIndex(), GameScenes::kHub);  // play stays locked

    hub.Open("WorkSpaceButton");
    ASSERT_EQ(t->CountClick, 1);
    eng::GameObject* claim = t->TargetObjects[1].Get();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->name, "Claim1");
    EXPECT_LT(glm::length(FingerAt() - CentreOf(claim)), 1.0f);
    hub.Tap(*ScreenPositionOf(hub.E(), *claim));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(hub.SavedRecord(0, 1)["Level"], 1);
    EXPECT_TRUE(hub.Menu()->StartGameButton->interactable);
    EXPECT_FALSE(hub.Menu()->LabButton->interactable);  // still locked for the day
}

// Day 11 with lit rows only outside the first tab: the finger goes to the one in a tab that opens,
// shown for it, never to a row whose tab is still locked.
TEST(HubTutorialTest, DayElevensClaimIsInATabThatOpens) {
    HubTutorial hub;
    hub.Store(11, 2, 100);
    hub.records[{3, 0}] = {5, 0};  // its tab is locked: two dispensers open
    hub.records[{1, 2}] = {5, 0};
    hub.LoadHub();
    TutorialGenerator* t = Running();
    ASSERT_NE(t, nullptr);
    hub.Open("WorkSpaceButton");
    ASSERT_EQ(t->CountClick, 1);
    eng::GameObject* claim = t->TargetObjects[1].Get();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->name, "Claim7");
    EXPECT_TRUE(claim->ActiveInHierarchy());
    hub.Tap(*ScreenPositionOf(hub.E(), *claim));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(hub.SavedRecord(1, 2)["Level"], 1);
}

// Day 11: the hand reaches down from above the mastery button, so its caption reads, and every other
// button's caption recedes with its button (the locked lab's too) until the tutorial ends.
TEST(HubTutorialTest, DayElevensFingerLeavesItsCaptionReadableAndTheOthersRecede) {
    HubTutorial hub;
    hub.Store(11, 2, 100);
    hub.records[{0, 1}] = {5, 0};
    hub.LoadHub();
    TutorialGenerator* t = Running();
    ASSERT_TRUE(t && t->FingerShown());
    hub.Run(0.5);
    auto* finger = t->ObjectFinger->gameObject()->GetComponent<ObjectFinger>();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->FromAbove());
    const auto hand = finger->Hand->gameObject()->GetComponent<eng::RectTransform>()->CanvasRect();
    eng::GameObject* mastery = FindObjectForScript(hub.E(), "WorkSpaceButton");
    const auto caption = mastery->Find("CaptionTag")->GetComponent<eng::RectTransform>()->CanvasRect();
    EXPECT_TRUE(hand.min.y >= caption.max.y || hand.max.x <= caption.min.x || hand.min.x >= caption.max.x)
        << "the hand covers the caption of the button it points at";

    auto dimmed = [&](const char* button) {
        return FindObjectForScript(hub.E(), button)->Find("CaptionTag")->GetComponent<CaptionDim>()->Dimmed();
    };
    EXPECT_FALSE(dimmed("WorkSpaceButton"));
    for (const char* other : {"ShopButton", "LabButton", "RatingButton"}) EXPECT_TRUE(dimmed(other)) << other;

    hub.Open("WorkSpaceButton");
    hub.Tap(*ScreenPositionOf(hub.E(), *t->TargetObjects[1].Get()));
    ASSERT_EQ(Running(), nullptr);
    ASSERT_TRUE(hub.TapObject("ExitButton"));
    hub.Run(1.0);
    for (const char* any : {"WorkSpaceButton", "ShopButton", "LabButton", "RatingButton"})
        EXPECT_FALSE(dimmed(any)) << any;
}

// Day 11 with coins waiting from time away: the offer is on top, so its buttons
// answer the first tap and the finger waits until the offer is gone.
TEST(HubTutorialTest, AnOfferOpenAtTheStartIsAnsweredBeforeTheFinger) {
    HubTutorial hub;
    hub.Store(11, 2, 0);
    hub.records[{0, 1}] = {5, 0};
    Keys::LastSession.Set((eng::DateTime::Now() - eng::TimeSpan::FromHours(1)).ToString());
    hub.LoadHub();
    TutorialGenerator* t = Running();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->FingerShown());
    ASSERT_TRUE(hub.TapObject("CollectOffline"));
    EXPECT_EQ(Keys::Money.Get(), 240);  // an hour at four coins a minute
    hub.Run(1.0);
    ASSERT_EQ(Running(), t);
    EXPECT_TRUE(t->FingerShown());
    EXPECT_FALSE(hub.Menu()->StartGameButton->interactable);
    hub.Open("WorkSpaceButton");
    EXPECT_EQ(t->CountClick, 1);
}

// The lab tutorial waits for the lab: before day 15 it steps back and is not
// recorded; on day 15 it goes from the start menu to the create button.
TEST(HubTutorialTest, TheLabTutorialWaitsForTheLabToOpen) {
    {
        HubTutorial hub;
        hub.Store(12, 2, 100);
        Keys::TutorialStartMenuIndex.Set(1);
        hub.LabReady();
        hub.records[{0, 0}] = {5, 0};  // a claim refreshes the lab: its moment comes again
        hub.LoadHub();
        EXPECT_EQ(Running(), nullptr);
        EXPECT_EQ(Keys::TutorialStartMenuIndex.Get(), 1);
        EXPECT_TRUE(hub.Menu()->StartGameButton->interactable);
        hub.Open("WorkSpaceButton");
        ASSERT_TRUE(hub.TapObject("Claim0"));
        hub.Run(0.5);
        EXPECT_EQ(hub.SavedRecord(0, 0)["Level"], 1);
        EXPECT_EQ(Running(), nullptr);
        EXPECT_EQ(Keys::TutorialStartMenuIndex.Get(), 1);
    }
    HubTutorial hub;
    hub.Store(15, 2, 100);
    Keys::TutorialStartMenuIndex.Set(1);
    hub.LabReady();
    hub.LoadHub();
    TutorialGenerator* t = Running();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->IndexTutorial, 1);
    EXPECT_EQ(Keys::TutorialStartMenuIndex.Get(), 2);
    EXPECT_EQ(t->CountClick, 1);  // the Back step is passed: no panel is open
    EXPECT_LT(glm::length(FingerAt() - CentreOf(hub.Menu()->LabButton->gameObject())), 1.0f);
    hub.Open("LabButton");
    ASSERT_EQ(t->CountClick, 2);
    eng::GameObject* create = AlchimyController::Instance()->GetTutorialButton();
    EXPECT_EQ(t->TargetObjects[2].Get(), create);
    hub.Tap(*ScreenPositionOf(hub.E(), *create));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(hub.Menu()->StartGameButton->interactable);
}

// A claim that completes the lab's recipe starts the lab tutorial inside the
// mastery menu: Back, then the lab button once the menu is back, then create.
TEST(HubTutorialTest, TheLabTutorialStartedByAClaimLeadsBackToTheLab) {
    HubTutorial hub;
    hub.Store(15, 2, 100);
    Keys::TutorialStartMenuIndex.Set(1);
    hub.LabReady();
    const LevelAlchimy& last = GameContent::Get().AlchimyLevels[0].GetLevel().back();
    hub.records[{int(last.TypeCellAlchimy), last.Index}] = {5, last.Level - 1};
    hub.LoadHub();
    EXPECT_EQ(Running(), nullptr);
    hub.Open("WorkSpaceButton");
    SpawnCellWorkSpace* ws = SpawnCellWorkSpace::Instance();
    eng::GameObject* claim = nullptr;
    for (const auto& row : ws->CellAll)
        if (row->GetActiveButton()) claim = row->GetTutorialButton();
    ASSERT_NE(claim, nullptr);
    hub.Tap(*ScreenPositionOf(hub.E(), *claim));
    hub.Run(0.5);
    TutorialGenerator* t = Running();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->IndexTutorial, 1);
    EXPECT_EQ(t->CountClick, 0);  // Back first: the menu is open
    hub.Open("ExitButton");
    ASSERT_EQ(Running(), t);
    EXPECT_EQ(t->CountClick, 1);
    EXPECT_TRUE(hub.Menu()->LabButton->interactable);
    EXPECT_TRUE(t->FingerShown());
    hub.Open("LabButton");
    ASSERT_EQ(t->CountClick, 2);
    eng::GameObject* create = AlchimyController::Instance()->GetTutorialButton();
    hub.Tap(*ScreenPositionOf(hub.E(), *create));
    EXPECT_EQ(Running(), nullptr);
}

}  // namespace
