/*
 * Checks the shop from the hub's item lists through to the kitchen that displays the bought items.
 * A tap on an item only previews it and fills the info text; the buy button takes the coins, marks
 * the item as owned and stores it as the selection. Ownership lives in the JSON save while coins
 * and selections live in the settings store, so the tests compare both sides. Categories are
 * numbered 0 for plates, 1 for banks and 2 for backgrounds, and rows count from 0. One test runs
 * the real program on edited content, and another swipes between item pages.
 */
#include <climits>
#include <cstdlib>
#include <fstream>

#include "core/RefusalFeedback.h"
#include "economy/JsonController.h"
#include "engine/input/UiEventSystem.h"
#include "engine/util/LogCapture.h"
#include "hub/ActiveShopObject.h"
#include "hub/HubFixture.h"
#include "hub/ScrollPlaneScript.h"
#include "hub/ShopController.h"
#include "hub/ShopSelectionKey.h"

namespace {

// Looked up on each call and never kept, because loading a scene again can replace the controller
// and everything reached through it.
ShopController* Ctl() {
    return ShopController::Instance();
}
ScrollPlaneScript* Scroll(int c) {
    return Ctl()->Scrolls[size_t(c)]->gameObject()->GetComponent<ScrollPlaneScript>();
}
ShopButton* Item(int c, int j) {
    return Scroll(c)->AllButtonInScroll[size_t(j)].Get();
}
// Reads the ownership list held in memory, 1 for owned and 0 for not. What has reached the disk is
// checked separately through SavedFile.
int Owned(int c, int j) {
    const ShopInfo& s = *JsonController::Instance()->DataInfo.InfoShop;
    const std::vector<int>& l = c == 0 ? s.Plate : c == 1 ? s.Bank : s.BackGround;
    return l[size_t(j)];
}
// The stored selection is a row index and is separate from ownership, so a key may point to a row
// the player does not own.
const IntKey& KeyOf(int c) {
    return c == 0 ? Keys::Plate : c == 1 ? Keys::Bank : Keys::BackGround;
}
// The 3D object shown for a category in the shop's set.
eng::GameObject* Shown3D(int c) {
    return Ctl()->AllObjectShop[size_t(c)].CurrentOpenObject.Get();
}
eng::GameObject* Object3D(int c, int j) {
    return Ctl()->AllObjectShop[size_t(c)].ObjectActive[size_t(j)].Get();
}
ActiveShopObject* KitchenLook(int c) {
    // The order has to match the category numbers. For plates the first grid slot stands in for
    // the rest.
    const char* paths[] = {"Kitchen/Grid/Slot00/Plate", "Kitchen/TipsJar/Bank", "Kitchen/Room/Backdrop"};
    eng::GameObject* go = eng::CurrentEngine().FindByPath(paths[c]);
    return go ? go->GetComponent<ActiveShopObject>() : nullptr;
}
std::string Tab(int c) {
    return "ShopTab" + std::to_string(c);
}
std::string ItemName(int c, int j) {
    return "ShopItem" + std::to_string(c) + "_" + std::to_string(j);
}

}  // namespace

TEST(Shop, FirstStartShowsRowZeroOwnedAndCurrentInEveryCategory) {
    HubFixture g;
    g.Store(5, 0, 0);
    g.LoadHub();
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        ScrollPlaneScript* s = Scroll(c);
        // Later tests use rows 1 to 3, and the loop below needs several closed rows to compare
        // with the open one.
        ASSERT_GE(s->AllButtonInScroll.size(), 5u);
        EXPECT_EQ(s->CurrentButtonActive.Get(), Item(c, 0));
        for (size_t j = 0; j < s->AllButtonInScroll.size(); ++j) {
            ShopButton* b = Item(c, int(j));
            EXPECT_EQ(b->OpenOrClose, j == 0 ? 1 : 0);
            EXPECT_EQ(b->Icon->color, j == 0 ? eng::Color(1.0f) : ShopButton::kClosedIcon);
            EXPECT_EQ(b->Outline->gameObject()->ActiveSelf(), j == 0);
            EXPECT_EQ(b->BackGround->sprite, b->SpriteIcon[j == 0 ? 1 : 0]);
        }
        EXPECT_EQ(KeyOf(c).Get(), 0);
    }
    // The info text describes the plate of row 0.
    EXPECT_EQ(Ctl()->CurrentButton.Get(), Item(0, 0));
    // An owned item shows "Open" here instead of a price.
    EXPECT_EQ(Ctl()->TextCell->text, "Open");
}

// The item object is its own button: a check of its input (or a tap on it) finds the item itself.
TEST(Shop, EachItemIsItsOwnButtonAndAnswersOnlyWhileItsCategoryShows) {
    HubFixture g;
    g.Store(5, 0, 0);
    g.LoadHub();
    g.Open("ShopButton");
    for (int c = 0; c < 3; ++c)
        for (size_t j = 0; j < Scroll(c)->AllButtonInScroll.size(); ++j) {
            ShopButton* item = Item(c, int(j));
            SCOPED_TRACE(ItemName(c, int(j)));
            // The button component has to sit on the item object itself; on a child, a lookup by
            // the item's name would miss it.
            EXPECT_EQ(item->CurrentButton->gameObject(), item->gameObject());
            // The shop opens on category 0. Items of the other two exist already but sit in hidden
            // lists, so a tap must not reach them.
            EXPECT_EQ(eng::UiEventSystem::WouldTap(g.E(), item->CurrentButton.Get()), c == 0);
        }
    ASSERT_TRUE(g.TapObject(Tab(1)));
    g.Run(0.5);
    EXPECT_TRUE(eng::UiEventSystem::WouldTap(g.E(), Item(1, 2)->CurrentButton.Get()));
    EXPECT_FALSE(eng::UiEventSystem::WouldTap(g.E(), Item(0, 2)->CurrentButton.Get()));
    ASSERT_TRUE(g.TapObject(ItemName(1, 2)));
    EXPECT_EQ(Scroll(1)->CurrentButtonActive.Get(), Item(1, 2));
}

TEST(Shop, BuyingWithExactlyThePriceOwnsAndSelectsAtOnce) {
    HubFixture g;
    // Exactly the price of row 1, so a purchase that demanded more than the price would fail here.
    g.Store(5, 0, 500);
    g.LoadHub();
    g.Open("ShopButton");
    ASSERT_TRUE(g.TapObject(ItemName(0, 1)));
    // The preview swaps the 3D object before anything is paid.
    EXPECT_EQ(Shown3D(0), Object3D(0, 1));
    EXPECT_TRUE(Object3D(0, 1)->ActiveSelf());
    EXPECT_FALSE(Object3D(0, 0)->ActiveSelf());
    EXPECT_EQ(Ctl()->TextCell->text, "500");
    EXPECT_EQ(Keys::Plate.Get(), 0);  // a preview does not select
    ASSERT_TRUE(g.TapObject("BuyButton"));
    EXPECT_EQ(Keys::Money.Get(), 0);
    EXPECT_EQ(Owned(0, 1), 1);
    // On disk at once: the coins are already gone from the store, so a kill now must not lose the item.
    EXPECT_EQ(g.SavedFile()["InfoShop"]["Plate"][1], 1);
    EXPECT_EQ(Item(0, 1)->OpenOrClose, 1);
    EXPECT_EQ(Item(0, 1)->Icon->color, eng::Color(1.0f));
    EXPECT_EQ(Keys::Plate.Get(), 1);
    EXPECT_EQ(Ctl()->TextCell->text, "500");  // redrawn at the next activation
    // A second tap activates the item again, which redraws the text that the purchase left as it
    // was.
    ASSERT_TRUE(g.TapObject(ItemName(0, 1)));
    EXPECT_EQ(Ctl()->TextCell->text, "Open");
    // An owned item is not charged again.
    Keys::Money.Set(5000);
    // The balance could pay ten times over, so the unchanged coins show that ownership stopped the
    // charge and not a lack of money.
    ASSERT_TRUE(g.TapObject("BuyButton"));
    EXPECT_EQ(Keys::Money.Get(), 5000);
}

// A coin stands beside an amount only: "Owned" on an item and "Open" in the info pill stand alone.
TEST(Shop, TheCoinShowsBesideAPriceAndGoesOnceTheItemIsOwned) {
    HubFixture g;
    g.Store(5, 0, 500);
    g.LoadHub();
    g.Open("ShopButton");
    // Uses the state within the hierarchy, so a coin under a hidden parent counts as not shown. A
    // wrong path fails the check inside instead of passing as a hidden coin.
    auto coin = [&](const std::string& holder, const char* path) {
        eng::GameObject* h = FindObjectForScript(g.E(), holder);
        eng::GameObject* go = h ? h->Find(path) : nullptr;
        EXPECT_TRUE(go) << holder << "/" << path;
        return go && go->ActiveInHierarchy();
    };
    const std::string owned = ItemName(0, 0), item = ItemName(0, 1);
    EXPECT_FALSE(coin(owned, "PriceTag/Coin"));
    EXPECT_TRUE(coin(item, "PriceTag/Coin"));
    EXPECT_FALSE(coin("InfoCell", "Coin"));  // "Open" for the plate in use
    ASSERT_TRUE(g.TapObject(ItemName(0, 1)));
    g.Run(0.1);
    EXPECT_TRUE(coin("InfoCell", "Coin"));  // "500"
    ASSERT_TRUE(g.TapObject("BuyButton"));
    // The tap after the purchase refreshes the info pill, which otherwise still shows the old
    // price.
    ASSERT_TRUE(g.TapObject(ItemName(0, 1)));
    g.Run(0.1);
    EXPECT_FALSE(coin(item, "PriceTag/Coin"));
    EXPECT_FALSE(coin("InfoCell", "Coin"));
}

TEST(Shop, TooFewCoinsBuysNothingAndTheStoredSelectionStays) {
    HubFixture g;
    g.Store(5, 0, 499);
    g.LoadHub();
    g.Open("ShopButton");
    ASSERT_TRUE(g.TapObject(ItemName(0, 1)));
    ASSERT_TRUE(g.TapObject("BuyButton"));
    g.Run(0.5);
    EXPECT_EQ(Keys::Money.Get(), 499);
    EXPECT_EQ(Owned(0, 1), 0);
    // The refused item stays on display as a preview, while the stored selection remains at row 0.
    EXPECT_EQ(Shown3D(0), Object3D(0, 1));
    EXPECT_EQ(Ctl()->TextCell->text, "500");
    EXPECT_EQ(Keys::Plate.Get(), 0);
    // Back in the hub later, the owned plate is the current one again.
    g.LoadScene(GameScenes::kHub);
    g.Run(0.7);
    // After the reload the view is built from the stored selection, so the unpaid preview is gone.
    EXPECT_EQ(Scroll(0)->CurrentButtonActive.Get(), Item(0, 0));
    EXPECT_EQ(Shown3D(0), Object3D(0, 0));
}

TEST(Shop, ARefusedPurchaseSaysHowManyCoinsAreMissing) {
    struct Case {
        int money;
        std::string hint;
    };
    // The plate of row 1 costs 500; a hand-edited balance may sit at the bottom of the int range.
    for (const Case& c : {Case{499, "Need 1 more coin"}, Case{498, "Need 2 more coins"},
                          Case{INT_MIN, "Need 2147484148 more coins"}}) {
        // The missing amount is the price minus the balance: 500 - 499 = 1 uses the singular and
        // 500 - 498 = 2 the plural. For the lowest int it is 500 + 2147483648 = 2147484148, more
        // than an int can hold, so the subtraction has to be done in a wider type.
        SCOPED_TRACE(c.money);
        HubFixture g;
        g.Store(5, 0, c.money);
        g.LoadHub();
        g.Open("ShopButton");
        ASSERT_TRUE(g.TapObject(ItemName(0, 1)));
        const int refusals = RefusalFeedback::Count();
        ASSERT_TRUE(g.TapObject("BuyButton"));
        // Exactly one refusal per tap, so a doubled signal would fail as well.
        EXPECT_EQ(RefusalFeedback::Count(), refusals + 1);
        EXPECT_EQ(RefusalFeedback::LastHint(), c.hint);
        EXPECT_EQ(Keys::Money.Get(), c.money);
        EXPECT_EQ(Owned(0, 1), 0);
    }
}

TEST(Shop, BoughtItemsShowInTheNextKitchen) {
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        HubFixture g;
        // Enough coins for row 2 in every category, so the loop needs no prices.
        g.Store(5, 0, 100000);
        g.LoadHub();
        g.Open("ShopButton");
        ASSERT_TRUE(g.TapObject(Tab(c)));
        g.Run(0.4);
        ASSERT_TRUE(g.TapObject(ItemName(c, 2)));
        ASSERT_TRUE(g.TapObject("BuyButton"));
        EXPECT_EQ(KeyOf(c).Get(), 2);
        g.Open("ExitButton");
        ASSERT_TRUE(g.TapObject("StartGameButton"));
        g.Run(1.0);
        // The look is searched by path in the running scene, so the kitchen has to be active
        // before KitchenLook is called.
        ASSERT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kKitchen);
        ActiveShopObject* look = KitchenLook(c);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->Shown(), 2);
        // Checks the objects themselves too, since Shown could report 2 while another look was
        // still active.
        for (size_t j = 0; j < look->ObjectActive.size(); ++j)
            EXPECT_EQ(look->ObjectActive[j]->ActiveSelf(), j == 2) << j;
    }
}

TEST(Shop, HandEditedSelectionsShowRowZero) {
    struct Case {
        int stored;
        bool ownedInSave;
    };
    // 99 and -3 lie outside the list, while 3 is a real row that the save does not list as owned.
    for (const Case& c : {Case{99, false}, Case{-3, false}, Case{3, false}}) {
        SCOPED_TRACE(c.stored);
        HubFixture g;
        g.Store(5, 0, 0);
        eng::Settings().SetInt("Plate", c.stored);
        eng::Settings().SetInt("Bank", c.stored);
        g.LoadHub();
        // The hub accepts any existing row as the current one, owned or not, so 3 stays 3 and the
        // two others fall back to 0. The kitchen is stricter and shows row 0 for all three.
        EXPECT_EQ(Scroll(0)->CurrentButtonActive->Index, c.stored == 3 ? 3 : 0);
        g.LoadScene(GameScenes::kKitchen);
        EXPECT_EQ(KitchenLook(0)->Shown(), 0);
        EXPECT_EQ(KitchenLook(1)->Shown(), 0);
    }
}

TEST(Shop, ACategoryOutsideTheThreeLogsNullTypeAndHasNoKey) {
    eng::LogCapture log;
    // 3 is the first value after the three categories. The caller gets a null pointer and has to
    // check it before use.
    EXPECT_EQ(ShopSelectionKey(static_cast<TypeShop>(3)), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Null Type"));
    log.Clear();
    // Compares addresses: the function must hand out the shared key object and not a copy. The log
    // was cleared first, so an empty log shows that a valid category reports nothing.
    EXPECT_EQ(ShopSelectionKey(TypeShop::Bank), &Keys::Bank);
    EXPECT_TRUE(log.Lines().empty());
}

// Tabs tapped in quick succession, before a fade has ended: only the last category stays up.
TEST(Shop, QuickTabSwitchesLeaveOnlyTheLastCategoryShown) {
    struct Case {
        std::vector<int> taps;
    };
    // The sequences cover moving on to a new tab, returning to the one shown at the start, and
    // returning to a tab that is itself still fading.
    for (const Case& c : {Case{{1, 2}}, Case{{1, 0}}, Case{{2, 1, 2}}}) {
        HubFixture g;
        g.Store(5, 0, 0);
        g.LoadHub();
        g.Open("ShopButton");
        // No time runs between the taps, so their fades overlap and an earlier one could finish
        // after the last tap.
        for (int t : c.taps) ASSERT_TRUE(g.TapObject(Tab(t)));
        g.Run(0.5);
        const int last = c.taps.back();
        SCOPED_TRACE("last tab " + std::to_string(last));
        EXPECT_EQ(Ctl()->CurrenOpenScroll.Get(), Ctl()->Scrolls[size_t(last)].Get());
        for (int k = 0; k < 3; ++k) {
            // Alpha and input are checked together, because a list left invisible but blocking
            // would catch the taps meant for the visible one.
            const eng::Panel* p = Ctl()->Scrolls[size_t(k)].Get();
            EXPECT_FLOAT_EQ(p->alpha, k == last ? 1.0f : 0.0f) << k;
            EXPECT_EQ(p->blocksInput, k == last) << k;
        }
    }
}

TEST(Shop, RowsFromSixOnGoToTheSecondContainer) {
    // The real program on content with nine plates.
    char tmpl[] = "/tmp/pb-shop-XXXXXX";
    ASSERT_TRUE(::mkdtemp(tmpl));
    const std::filesystem::path dir = tmpl;
    // Works on a copy, so the edits to the shop content never touch the source assets.
    std::filesystem::copy(PB_SOURCE_DIR "/assets", dir / "assets", std::filesystem::copy_options::recursive);
    auto shop = nlohmann::json::parse(*eng::ReadFile(dir / "assets/shop.json"));
    // Three copies of row 1 are appended to the plates, giving rows 6, 7 and 8 after the original
    // six.
    for (int i = 0; i < 3; ++i) {
        auto row = shop["categories"][0]["items"][1];
        row["name"] = "Extra " + std::to_string(i);
        shop["categories"][0]["items"].push_back(row);
    }
    // The temporary streams close at the end of their statements, so both files are complete
    // before the program is started.
    std::ofstream(dir / "assets/shop.json") << shop.dump(2);
    std::ofstream(dir / "dump.txt") << "wait 2\ndump-state " << (dir / "before.json").string() << "\nquit\n";
    // The program reads the edited assets through the environment variable and follows the script,
    // which waits, writes the dump and quits.
    const std::string cmd = "POCKET_BISTRO_ASSETS=" + (dir / "assets").string() + " " + PB_BINARY +
                            " --headless --data-dir " + (dir / "data").string() + " --script " +
                            (dir / "dump.txt").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Finds the first node with the given name and returns its children. The lambda receives
    // itself as an argument because it cannot refer to its own name. Null means not found, while
    // an empty array means found without children, so the search goes on only after null.
    auto children = [](const nlohmann::json& node, const std::string& name, auto&& self) -> nlohmann::json {
        if (node.is_object() && node.value("name", "") == name)
            return node.value("children", nlohmann::json::array());
        if (node.is_object() && node.contains("children"))
            for (const auto& ch : node["children"])
                if (auto r = self(ch, name, self); !r.is_null()) return r;
        if (node.is_array())
            for (const auto& ch : node)
                if (auto r = self(ch, name, self); !r.is_null()) return r;
        return nullptr;
    };
    const auto before = nlohmann::json::parse(*eng::ReadFile(dir / "before.json"));
    const auto first = children(before["scene"]["objects"], "Grid0", children);
    const auto second = children(before["scene"]["objects"], "Grid1", children);
    // Nine rows at six to a container split into 6 and 3, and the second container starts at row
    // 6.
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0]["name"], "ShopItem0_6");
    // With an error code, a failed removal does not throw and cannot fail a test that has already
    // finished its checks.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(Shop, ASwipePagesToTheSecondContainerAndATapThereChoosesItsItem) {
    HubFixture g;
    g.Store(5, 0, 0);
    Keys::FirstGame.Set(0);
    // Nine plates: the hub's own copy of the content, before its set-up runs.
    g.E().LoadSceneNow(GameScenes::kHub);
    // The rows have to be added after the scene is loaded but before time runs, because the lists
    // and pages are built from this data during set-up.
    auto& plates = DataShop::Instance()->ShopData[0].Info;
    for (int i = 0; i < 3; ++i) plates.push_back(plates[1]);
    g.Run(0.7);
    g.Open("ShopButton");
    ScrollPlaneScript* s = Scroll(0);
    // Nine rows at six to a page need two pages.
    ASSERT_EQ(s->PageCount(), 2);
    auto* page1 = s->Pages[1]->GetComponent<eng::Panel>();
    EXPECT_FALSE(page1->blocksInput);
    // A tap is not a swipe.
    ASSERT_TRUE(g.TapObject(ItemName(0, 1)));
    EXPECT_EQ(s->Page(), 0);
    // The position of row 4 serves as an anchor, so the drag runs across the items themselves and
    // must not be taken for a tap on one.
    const glm::vec2 mid = *g.ScreenOf(ItemName(0, 4));
    // Moves 400 units to the left, from 150 right of the anchor to 250 left of it, which brings in
    // the next page.
    g.Drag(mid + glm::vec2(150, 0), mid - glm::vec2(250, 0));
    EXPECT_EQ(s->Page(), 1);
    EXPECT_TRUE(page1->blocksInput);
    EXPECT_FLOAT_EQ(page1->alpha, 1.0f);
    // The page that was left must stop taking input, or its items could still catch taps.
    EXPECT_FALSE(s->Pages[0]->GetComponent<eng::Panel>()->blocksInput);
    ASSERT_TRUE(g.TapObject(ItemName(0, 6)));
    EXPECT_EQ(s->CurrentButtonActive.Get(), Item(0, 6));
    // Row 6 is a copy of row 1 and is not owned, so the info text shows its price and not "Open".
    EXPECT_EQ(Ctl()->TextCell->text, std::to_string(plates[6].Cost));
    // Swiping back returns to the first page.
    g.Drag(mid - glm::vec2(250, 0), mid + glm::vec2(150, 0));
    EXPECT_EQ(s->Page(), 0);
}
