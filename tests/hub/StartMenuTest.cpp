/*
 * Checks the hub's start menu and the loading scene by running real scenes and tapping objects by
 * name. The menu tests store a day in the settings, load the hub, let it run briefly and then read
 * the controller's public fields. Stored progress is read when the hub loads, so it has to be
 * written before LoadScene. The last two tests cover the loading bar: first its arithmetic alone,
 * then a full load into the hub, watched frame by frame.
 */
#include <gtest/gtest.h>

#include "core/DataController.h"
#include "core/RefusalFeedback.h"
#include "engine/input/Image.h"
#include "engine/input/Text.h"
#include "engine/physics/Camera.h"
#include "hub/CameraAnim.h"
#include "hub/PrevieScene.h"
#include "hub/StartMenuUiController.h"
#include "support/TestGame.h"

namespace {

struct HubGame : TestGame {
    StartMenuUiController* Menu() { return eng::FindObjectOfType<StartMenuUiController>(); }
    // The setting holds completed days, so day 5 is stored as 4 and the menu shows "DAY 5". It is
    // written before the scene loads because the menu is set up from it.
    void LoadHubOnDay(int day) {
        eng::Settings().SetInt("CurrentLevelMax", day - 1);
        LoadScene(GameScenes::kHub);
    }
};

// Keeps the bar's last fill when the loading scene goes away.
struct FillRecorder : eng::Component {
    // Must be set before the component is destroyed, since OnDestroy writes through it unchecked,
    // and the float it points to must still be alive then.
    float* out = nullptr;
    void OnDestroy() override { *out = gameObject()->GetComponent<eng::Image>()->fillAmount; }
};

// True only if text, colour, sprite and the interactable flag all say locked. A false result may
// mean that just one of them differs, so a caller that expects an open button has to check
// interactable as well.
bool Locked(const eng::Button* b, const std::string& text, const eng::Sprite& lockSprite) {
    const eng::Text* t = b->gameObject()->GetComponentInChildren<eng::Text>();
    const bool look = t->text == text && t->color == eng::Rgba(201, 143, 93, 255) &&
                      b->gameObject()->GetComponent<eng::Image>()->sprite == lockSprite;
    return look && !b->interactable;
}

}  // namespace

TEST(StartMenu, LocksAndDayTextByDay) {
    struct Case {
        int day;
        bool shop, workSpace, lab;
    };
    // Days on both sides of each threshold: 4 and 5 for the shop, 10 and 11 for the work space, 14
    // and 15 for the lab.
    const Case cases[] = {{1, true, true, true},    {4, true, true, true},    {5, false, true, true},
                          {10, false, true, true},  {11, false, false, true}, {14, false, false, true},
                          {15, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        HubGame g;
        g.LoadHubOnDay(c.day);
        StartMenuUiController* m = g.Menu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->CurrentLevelText->text, "DAY " + std::to_string(c.day));
        EXPECT_EQ(Locked(m->ShopButton.Get(), "complete day 4", m->SpriteCloseButton), c.shop);
        EXPECT_EQ(Locked(m->WorkSpaceButton.Get(), "complete day 10", m->SpriteCloseButton), c.workSpace);
        EXPECT_EQ(Locked(m->LabButton.Get(), "complete day 14", m->SpriteCloseButton), c.lab);
        EXPECT_EQ(m->ShopButton->interactable, !c.shop);
        EXPECT_TRUE(m->RatingButton->interactable);
        EXPECT_TRUE(m->StartGameButton->interactable);
    }
}

TEST(StartMenu, HubHoldsItsOwnCatalogAlsoAfterAKitchenVisit) {
    HubGame g;
    // The kitchen goes first so that a controller left over from it would show up: the instance
    // found afterwards must belong to the active hub scene.
    g.LoadScene(GameScenes::kKitchen);
    g.LoadScene(GameScenes::kHub);
    DataController* dc = DataController::Instance();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->gameObject()->GetScene(), g.E().ActiveScene());
    ASSERT_NE(dc->GetData(), nullptr);
    EXPECT_FALSE(dc->GetData()->Info.empty());
    EXPECT_FALSE(dc->GetAlchimyLevels().empty());
}

TEST(StartMenu, AbsentProgressIsDayOne) {
    HubGame g;
    // No progress is written here, so the menu falls back to the same text as a stored 0.
    g.LoadScene(GameScenes::kHub);
    EXPECT_EQ(g.Menu()->CurrentLevelText->text, "DAY 1");
}

TEST(StartMenu, LockedButtonSaysWhenItOpensInsteadOfOpeningItsPanel) {
    struct Case {
        const char* button;
        int day;
        // The toast names the day the button opens, not the day to complete: the shop's label says
        // "complete day 4", its toast "Opens on day 5". The lab case, far from its threshold,
        // shows that the current day plays no part.
        const char* toast;
    } cases[] = {{"ShopButton", 4, "Opens on day 5"},
                 {"WorkSpaceButton", 10, "Opens on day 11"},
                 {"LabButton", 1, "Opens on day 15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        HubGame g;
        g.LoadHubOnDay(c.day);
        g.Run(0.6);
        // The counter is compared with its value before the tap, so refusals counted earlier do
        // not matter.
        const int before = RefusalFeedback::Count();
        ASSERT_TRUE(g.TapObject(c.button));
        EXPECT_EQ(RefusalFeedback::Count(), before + 1);
        EXPECT_EQ(RefusalFeedback::LastHint(), c.toast);
        eng::GameObject* toast = FindObjectForScript(g.E(), "RefusalHint");
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->GetComponentInChildren<eng::Text>()->text, c.toast);
        // A panel opened by mistake would be visible by now: the shop needs less than 0.8 s to
        // open fully.
        g.Run(1.0);
        StartMenuUiController* m = g.Menu();
        EXPECT_EQ(m->ShopContainer->alpha, 0.0f);
        EXPECT_TRUE(m->StartMenuContainer->blocksInput);
    }
}

TEST(StartMenu, ShopOpensAndExitReturnsWithCameraMoves) {
    HubGame g;
    g.LoadHubOnDay(5);
    g.Run(0.6);
    StartMenuUiController* m = g.Menu();
    CameraAnim* cam = CameraAnim::Instance();
    ASSERT_NE(cam, nullptr);
    const glm::vec3 start = cam->StartPos;
    EXPECT_EQ(cam->transform().Position(), start);

    ASSERT_TRUE(g.TapObject("ShopButton"));
    // The menu gives up input at the tap itself, not at the end of the animation, so a second tap
    // cannot reach it meanwhile.
    EXPECT_FALSE(m->StartMenuContainer->blocksInput);
    EXPECT_GT(glm::length(cam->transform().Position() - start), 0.1f);  // moving forward
    g.Run(0.8);
    EXPECT_EQ(m->CurrenOpenContainer, m->ShopContainer.Get());
    EXPECT_FLOAT_EQ(m->ShopContainer->alpha, 1.0f);
    EXPECT_TRUE(m->ShopContainer->blocksInput);
    eng::Panel* exitPanel = m->ExitButton->gameObject()->GetComponent<eng::Panel>();
    EXPECT_FLOAT_EQ(exitPanel->alpha, 1.0f);
    EXPECT_TRUE(exitPanel->blocksInput);
    EXPECT_FLOAT_EQ(m->Fade->color.a, 0.0f);

    ASSERT_TRUE(g.TapObject("ExitButton"));
    EXPECT_FALSE(exitPanel->blocksInput);
    g.Run(0.7);
    EXPECT_FALSE(m->ShopContainer->blocksInput);
    EXPECT_FLOAT_EQ(m->ShopContainer->alpha, 0.0f);
    EXPECT_TRUE(m->StartMenuContainer->blocksInput);
    // Compared by distance, as the camera has been animated back and may differ by rounding.
    EXPECT_LT(glm::length(cam->transform().Position() - start), 1e-4f);
    // The closed panel stays the last one opened.
    EXPECT_EQ(m->CurrenOpenContainer, m->ShopContainer.Get());
}

TEST(StartMenu, RatingOpensWithoutFadeOrCamera) {
    HubGame g;
    g.LoadHubOnDay(1);
    g.Run(0.6);
    StartMenuUiController* m = g.Menu();
    const glm::vec3 start = CameraAnim::Instance()->StartPos;
    ASSERT_TRUE(g.TapObject("RatingButton"));
    g.Run(0.5);
    EXPECT_TRUE(m->RatingContainer->blocksInput);
    EXPECT_FALSE(m->StartMenuContainer->blocksInput);
    EXPECT_FLOAT_EQ(m->Fade->color.a, 0.0f);
    // Exact equality is right here: the rating panel must leave the camera where it was.
    EXPECT_EQ(CameraAnim::Instance()->transform().Position(), start);
}

TEST(StartMenu, PlayFadesThenLoadsTheKitchen) {
    HubGame g;
    g.LoadHubOnDay(1);
    g.Run(0.6);
    ASSERT_TRUE(g.TapObject("StartGameButton"));
    g.Run(0.3);
    // The two checks bracket the load: still the hub 0.3 s after the tap, the kitchen by 0.7 s.
    EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kHub);
    g.Run(0.4);
    EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kKitchen);
}

TEST(LoadingScene, BarNeverShrinksAndIsFullAtNinetyPercent) {
    struct Case {
        float progress, fill, expect;
    };
    // The bar shows progress / 0.9, capped at 1, and never less than the current fill. So 0.45
    // gives 0.5 and 1.0 gives 1, while 0.3 would give 0.33 and therefore keeps the fill of 0.6.
    const Case cases[] = {{0.0f, 0.0f, 0.0f}, {0.45f, 0.0f, 0.5f}, {0.9f, 0.2f, 1.0f},
                          {1.0f, 0.0f, 1.0f}, {0.3f, 0.6f, 0.6f},  {-0.5f, 0.1f, 0.1f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PrevieScene::BarFor(c.progress, c.fill), c.expect) << c.progress;
}

TEST(LoadingScene, LoadsTheHubAfterOneSecondBehindTheBar) {
    TestGame g;
    g.LoadScene(GameScenes::kLoading, 0);
    auto* loader = eng::FindObjectOfType<PrevieScene>();
    ASSERT_NE(loader, nullptr);
    // The reference turns empty when the bar is destroyed with its scene, which is what ends the
    // loop below.
    eng::Ref<eng::Image> bar = loader->m_LoadProgress;
    float atUnload = -1.0f;
    // The loop sees the bar only between frames and would miss a fill set in the frame that
    // unloads it, so the recorder takes the value at destruction.
    bar->gameObject()->AddComponent<FillRecorder>()->out = &atUnload;
    float last = bar->fillAmount;
    double firstMove = -1.0;
    // The five-second limit ends the test if the hub never loads.
    while (bar && g.E().TimeNow() < 5.0) {
        g.Frames(1);
        if (!bar) break;
        EXPECT_GE(bar->fillAmount, last);
        if (firstMove < 0 && bar->fillAmount > last) firstMove = g.E().TimeNow();
        last = bar->fillAmount;
    }
    EXPECT_FLOAT_EQ(atUnload, 1.0f);
    // The bar stands still for the first second. If it never moved, firstMove is still -1 and
    // fails here.
    EXPECT_GE(firstMove, 1.0);
    EXPECT_LT(firstMove, 1.1);
    EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kHub);
}
