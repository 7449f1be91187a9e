/*
 * Plays the hub scene in a headless game to check upgrade purchases, the star bar, table income
 * and offline earnings. A test stores its starting keys first and then loads the scene, since the
 * hub draws its prices, looks, stars and offline offer from them during set-up. After that it taps
 * objects by name, lets game time run, and reads the result back from the stored keys, the live
 * components or the state dump. Expected sums are derived from the loaded content instead of being
 * fixed, so retuning prices keeps most checks meaningful. The clock override is shared by the
 * whole process, so it is cleared when the hub fixture goes away.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "core/HubContent.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "economy/OfflineMoney.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/Text.h"
#include "engine/input/Text3D.h"
#include "engine/nav/NavObstacle.h"
#include "engine/storage/DateTime.h"
#include "hub/StartMenuButtonController.h"
#include "rating/RatingController.h"
#include "support/TestGame.h"

namespace {

// The hub after its first star check (0.1 s after set-up).
struct Hub : TestGame {
    using TestGame::TestGame;
    // Store keys before calling this: the 0.3 s run takes the game past the first star check, so
    // BarUp may already have moved by one step when it returns.
    void Load() {
        LoadScene(GameScenes::kHub);
        Run(0.3);
    }
    StartMenuButtonController& C() { return *StartMenuButtonController::Instance(); }
    // Looks a piece up by its save name, which has a space ("Table 1"), unlike the scene object
    // names used for taps ("Arrow_Table1"). Returns null when no bubble carries the name.
    BubbleButton* Bubble(const std::string& saveName) {
        for (auto& r : C().AllBubble)
            if (r && r->SaveName == saveName) return r.Get();
        return nullptr;
    }
    // Tap the arrow, wait for the bubble, tap the bubble.
    void Buy(const std::string& objectName) {
        // A failed ASSERT here leaves only this helper, not the calling test, so the caller's own
        // checks on coins and levels still run afterwards.
        ASSERT_TRUE(TapObject("Arrow_" + objectName));
        Run(0.4);
        ASSERT_TRUE(TapObject("Bubble_" + objectName));
        Run(0.4);
    }
    // Index of the single visible look, -1 when none is visible and 99 when several are. The 99
    // makes two looks shown together fail a comparison with any real level.
    int ActiveLook(BubbleButton* b) {
        int shown = -1;
        for (size_t i = 0; i < b->ActiveObjects.size(); ++i)
            if (b->ActiveObjects[i]->ActiveSelf()) shown = shown < 0 ? int(i) : 99;
        return shown;
    }
    int ShownStars() {
        int n = 0;
        for (auto& s : C().Stars) n += s->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Each entry in Costs is the price of one level, so the number of prices is the number of
    // levels a piece can reach.
    int TotalLevels() {
        int n = 0;
        for (const UpgradePieceInfo& p : HubContent::Get().Pieces) n += int(p.Costs.size());
        return n;
    }
    // Stores `levels` bought levels spread over the pieces in content order.
    void StoreLevels(int levels) {
        // Fills one piece before moving to the next. With pieces of 3 and 4 levels, storing 5
        // gives 3 and 2, and the pieces after them get 0. Levels beyond the total are dropped.
        for (const UpgradePieceInfo& p : HubContent::Get().Pieces) {
            const int n = std::min(levels, int(p.Costs.size()));
            Keys::Upgrade(p.SaveName).Set(n);
            levels -= n;
        }
    }
    // The override is static and would otherwise leak into the next test. It also means that a
    // loop creating a Hub per case has to set the time again for each one.
    ~Hub() { eng::DateTime::SetNowOverride(std::nullopt); }
};

const UpgradePieceInfo& FirstTable() {
    return HubContent::Get().Pieces.front();
}

}  // namespace

TEST(Restaurant, PriceLookAndPurchaseThroughTheBubble) {
    const UpgradePieceInfo& t = FirstTable();
    // The key and object names below are written out by hand, so a reordered content file stops
    // here instead of failing in a confusing place.
    ASSERT_EQ(t.SaveName, "Table 1");
    const int price = t.Costs[0];
    {
        // One coin short: the bubble cannot be bought and the arrow shows the second look.
        Hub g;
        // One coin below the price is the closest balance that must still be refused.
        Keys::Money.Set(price - 1);
        g.Load();
        BubbleButton* b = g.Bubble("Table 1");
        EXPECT_EQ(b->CostText->text, std::to_string(price));
        EXPECT_FALSE(b->CurrentButton->interactable);
        EXPECT_EQ(b->ArroyButton->gameObject()->GetComponent<eng::Image>()->sprite, b->IconArroy[1]);
        // The refusal counter is compared with its earlier value because it is not reset here and
        // may already hold refusals.
        const int refusals = RefusalFeedback::Count();
        // The tap on the bubble must still be delivered although its button is not interactable,
        // otherwise the ASSERT inside Buy fails and no refusal could be counted.
        g.Buy("Table1");
        EXPECT_GT(RefusalFeedback::Count(), refusals);  // the tap answers with a buzz and a shake
        EXPECT_EQ(Keys::Money.Get(), price - 1);
        EXPECT_EQ(Keys::Upgrade("Table 1").Get(), 0);
    }
    Hub g;
    Keys::Money.Set(price);
    g.Load();
    BubbleButton* b = g.Bubble("Table 1");
    EXPECT_TRUE(b->CurrentButton->interactable);
    EXPECT_EQ(b->ArroyButton->gameObject()->GetComponent<eng::Image>()->sprite, b->IconArroy[0]);
    // The look index equals the number of levels owned: look 0 is the piece before any purchase
    // and look 1 follows the first level.
    EXPECT_EQ(g.ActiveLook(b), 0);
    g.Buy("Table1");
    EXPECT_EQ(Keys::Money.Get(), 0);
    EXPECT_EQ(Keys::Upgrade("Table 1").Get(), 1);
    EXPECT_EQ(g.ActiveLook(b), 1);
    // Costs[n] is the price of going from level n to n + 1, so the bubble now offers Costs[1].
    EXPECT_EQ(b->CostText->text, std::to_string(t.Costs[1]));
    // The purchase closed the bubble; the arrow is back and the new price is out of reach.
    EXPECT_FALSE(b->IsOpen());
    EXPECT_EQ(b->ArroyButton->gameObject()->GetComponent<eng::Image>()->sprite, b->IconArroy[1]);
    // The visitors walk around the look that shows only.
    for (size_t i = 0; i < b->ActiveObjects.size(); ++i)
        for (auto* o : b->ActiveObjects[i]->GetComponentsInChildren<eng::NavObstacle>(true))
            EXPECT_EQ(o->Enabled(), i == 1);
}

TEST(Restaurant, LastLevelHidesBubbleAndArrowAndOnlyOneBubbleOpens) {
    const UpgradePieceInfo& t = FirstTable();
    // Leaves exactly one level to buy. With three prices last is 2: two levels are owned, Costs[2]
    // is the price of the third, and buying it leads to level 3 and look 3. A piece therefore has
    // one more look than it has prices.
    const int last = int(t.Costs.size()) - 1;
    Hub g;
    Keys::Upgrade("Table 1").Set(last);
    // The 1000 coins left over show that the arrow disappears because nothing remains to buy, not
    // because the balance ran out.
    Keys::Money.Set(t.Costs[size_t(last)] + 1000);
    g.Load();
    BubbleButton* table = g.Bubble("Table 1");
    BubbleButton* floor = g.Bubble("Floor");
    ASSERT_TRUE(g.TapObject("Arrow_Floor"));
    g.Run(0.4);
    EXPECT_TRUE(floor->IsOpen());
    // Opening the table's bubble while the floor's is up must close the floor's and bring its
    // arrow back to full alpha, or the floor could no longer be opened.
    ASSERT_TRUE(g.TapObject("Arrow_Table1"));
    g.Run(0.4);
    EXPECT_TRUE(table->IsOpen());
    EXPECT_FALSE(floor->IsOpen());
    EXPECT_GT(floor->ArroyButton->gameObject()->GetComponent<eng::Panel>()->alpha, 0.99f);
    ASSERT_TRUE(g.TapObject("Bubble_Table1"));
    g.Run(0.4);
    EXPECT_EQ(Keys::Upgrade("Table 1").Get(), last + 1);
    EXPECT_EQ(g.ActiveLook(table), last + 1);
    // Both entrances have to go: the arrow is deactivated, while the bubble is only faded out and
    // must also stop blocking input, or an invisible panel would swallow taps.
    EXPECT_FALSE(table->ArroyButton->gameObject()->ActiveSelf());
    EXPECT_EQ(table->_CanvasGroup->alpha, 0.0f);
    EXPECT_FALSE(table->_CanvasGroup->blocksInput);
}

TEST(Restaurant, BarStepsOfOneFifthOnePerCheck) {
    struct Case {
        int levels;
        float barUp;
        float expectBarUp;
        int stars;
    };
    Hub probe;
    const int total = probe.TotalLevels();
    // Levels chosen around the steps of the real content.
    const int over02 = int(0.2f * float(total)) + 1;  // just above 0.2
    const int half = total / 2;                       // a jump of more than one step
    const int over03 = int(0.3f * float(total)) + 1;  // a hand-edited bar off the 0.2 grid steps from there
    // The columns are levels owned, stored bar, bar after one check, and stars. With 50 levels, 11
    // owned and a stored bar of 0, the share 0.22 is above 0, so one step brings the bar to 0.2.
    // With 0.2 already stored, the share has not reached the next step at 0.4 and the bar stays.
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0},
        {over02, 0.0f, 0.2f, 1},
        {over02, 0.2f, 0.2f, 1},
        {half, 0.0f, 0.2f, StartMenuButtonController::StarsFor(float(half) / float(total))},
        {total, 0.8f, 1.0f, 5},
        {over03, 0.1f, 0.3f, 1},
        {over03, 0.5f, 0.5f, 1},  // never lowered: the bar reads negative (empty)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.levels) + " barUp " + std::to_string(c.barUp));
        Hub g;
        g.StoreLevels(c.levels);
        Keys::BarUp.Set(c.barUp);
        g.Load();
        const float x = float(c.levels) / float(total);
        EXPECT_FLOAT_EQ(g.C().GetCurrentFillAmount(), x);
        EXPECT_NEAR(Keys::BarUp.Get(), c.expectBarUp, 1e-5f);
        // The fill is the progress inside the current step, and multiplying by 5 stretches one
        // step of 0.2 to a full bar. A share of 0.22 over a bar of 0.2 fills 0.1, and a share of
        // 0.32 under a stored bar of 0.5 gives -0.9.
        EXPECT_NEAR(g.C().UpBar->fillAmount, (x - c.expectBarUp) * 5.0f, 1e-4f);
        EXPECT_EQ(g.ShownStars(), c.stars);
        // The rating screen counts stars on its own path and has to agree with the hub.
        EXPECT_EQ(RatingController::Instance()->CheckStars(), c.stars);
    }
    // A jump: the first check adds one step and shows a full bar; the next check adds the next.
    Hub g;
    g.StoreLevels(half);
    g.Load();
    // Half of the levels over a bar of 0.2 gives about (0.5 - 0.2) * 5 = 1.5, which is why this is
    // a lower bound and not an equality.
    EXPECT_GE(g.C().UpBar->fillAmount, 1.0f);
    g.C().CheckStars();
    EXPECT_NEAR(Keys::BarUp.Get(), 0.4f, 1e-5f);
}

// A rounded plate is modelled lying flat, thin in y; scaled thick in y and stood up it shows the room
// a thin slab edge-on (a sign's board across its own lettering) instead of a face.
TEST(Restaurant, EveryLookKeepsItsPlatesThinAcrossTheirFace) {
    Hub g;
    g.Load();
    std::vector<eng::MeshRenderer*> meshes;
    g.E().ActiveScene()->FindObjectsOfType(meshes, true);
    int plates = 0;
    for (const eng::MeshRenderer* m : meshes) {
        if (m->mesh != eng::MeshKind::RoundedPlate) continue;
        ++plates;
        // Mirrored objects carry a negative scale, and only the size matters here.
        const glm::vec3 s = glm::abs(m->gameObject()->transform.localScale);
        EXPECT_LE(s.y, std::min(s.x, s.z)) << m->gameObject()->Parent()->name << "/" << m->gameObject()->name;
    }
    // Without a minimum count the test would pass when the search finds no plates at all.
    EXPECT_GT(plates, 20);
}

TEST(Restaurant, StarTableBounds) {
    // Each star needs a share strictly above its step: 0.2 still gives 0 and 0.2001 gives 1. The
    // fifth is different and arrives at exactly 1.0. Values outside 0 to 1 stay within 0 and 5
    // stars.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.2f, 0},  {0.2001f, 1}, {0.4f, 1},  {0.41f, 2},
                                           {0.6f, 2}, {0.61f, 3}, {0.8f, 3},    {0.81f, 4}, {0.999f, 4},
                                           {1.0f, 5}, {1.5f, 5},  {-0.1f, 0}};
    for (auto [x, stars] : cases) EXPECT_EQ(StartMenuButtonController::StarsFor(x), stars) << x;
}

TEST(Restaurant, TablesPayEveryFewSecondsWithTheRisingNumber) {
    Hub g;
    Keys::Money.Set(0);
    g.Load();
    const HubContent& hub = HubContent::Get();
    OfflineMoney* o = OfflineMoney::Instance();
    ASSERT_NE(o, nullptr);
    const int tables = int(o->Tables.size());
    ASSERT_GE(tables, 4);
    // Load has already used 0.3 s, so this stops 0.2 s before the first payment. The next second
    // ends 0.8 s after it, early enough to catch the number while it is still rising.
    g.Run(hub.TableSeconds - 0.5);
    EXPECT_EQ(Keys::Money.Get(), 0);
    g.Run(1.0);
    EXPECT_EQ(Keys::Money.Get(), tables * hub.SetMoney[0]);
    eng::GameObject* number = o->Text3D[0]->gameObject();
    EXPECT_EQ(number->GetComponent<eng::Text3D>()->text, std::to_string(hub.SetMoney[0]));
    // A script reads the number from the state dump too.
    {
        const nlohmann::json dump = nlohmann::json::parse(BuildStateDump(g.E(), g.dataDir));
        // Depth-first walk with an explicit stack. The pointers stay valid because the parsed dump
        // is const and outlives the search.
        std::vector<const nlohmann::json*> open;
        for (const auto& r : dump["scene"]["objects"]) open.push_back(&r);
        const nlohmann::json* found = nullptr;
        while (!open.empty() && !found) {
            const nlohmann::json* o = open.back();
            open.pop_back();
            if ((*o)["name"] == number->name) found = o;
            if (o->contains("children"))
                for (const auto& c : (*o)["children"]) open.push_back(&c);
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->value("text", ""), std::to_string(hub.SetMoney[0]));
    }
    EXPECT_GT(number->transform.localPosition.y, 0.5f);
    EXPECT_GT(number->transform.localScale.x, 1.0f);
    g.Run(2.0);
    EXPECT_NEAR(number->transform.localScale.x, 0.0f, 1e-3f);  // grown, then gone
    // The clock now stands at two full periods plus 2.8 s, so exactly two payments are due as long
    // as a period is longer than that.
    g.Run(hub.TableSeconds);
    EXPECT_EQ(Keys::Money.Get(), 2 * tables * hub.SetMoney[0]);
}

TEST(Restaurant, OfflineEarningsFromTheLastSession) {
    const HubContent& hub = HubContent::Get();
    // Offline time pays four times the table amount per whole minute, the same factor that
    // OfflineAmount applies.
    const int perMinute = hub.SetMoney[0] * 4;
    const int cap = hub.LimitOffline[0];
    const eng::DateTime now = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    struct Case {
        const char* what;
        std::optional<eng::TimeSpan> away;  // none: no "LastSession" stored
        bool panel;
        int amount;
    };
    // Integer division finds the last whole minute that does not pass 100 coins. At 8 coins a
    // minute it is 12, which pays 96 and shows no panel, and minute 13 pays 104 and shows it.
    const int at100 = 100 / perMinute;  // minutes that earn exactly the panel's threshold or less
    // The extra 59 seconds in the threshold row must be dropped, not rounded up to another minute.
    // The row of 2000 years is 1,051,200,000 minutes; even at 4 coins each that is 4,204,800,000,
    // beyond a 32-bit int, so the cap has to apply before any narrowing. A session in the future
    // gives a negative amount and no panel.
    const Case cases[] = {
        {"never saved", std::nullopt, false, 0},
        {"at the threshold", eng::TimeSpan::FromMinutes(at100) + eng::TimeSpan::FromSeconds(59), false,
         at100 * perMinute},
        {"one minute more", eng::TimeSpan::FromMinutes(at100 + 1), (at100 + 1) * perMinute > 100,
         std::min(cap, (at100 + 1) * perMinute)},
        {"two hours", eng::TimeSpan::FromHours(2), true, std::min(cap, 120 * perMinute)},
        {"a long absence pays the cap", eng::TimeSpan::FromDays(400), true, cap},
        {"centuries do not wrap", eng::TimeSpan::FromDays(365LL * 2000), true, cap},
        {"a session in the future", -eng::TimeSpan::FromHours(3), false, -180 * perMinute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hub g;
        eng::DateTime::SetNowOverride(now);
        // Without a stored session there is nothing to measure from, and for that row only the
        // closed panel is checked.
        if (c.away) Keys::LastSession.Set((now - *c.away).ToString());
        g.Load();
        OfflineMoney* o = OfflineMoney::Instance();
        EXPECT_EQ(o->ContainerOffline->blocksInput, c.panel);
        if (c.away) {
            EXPECT_EQ(o->CountMoney, c.amount);
        }
        if (c.panel) {
            EXPECT_EQ(o->CountMoneyOffline->text, "+" + std::to_string(c.amount));
            EXPECT_EQ(Keys::OpenOfflineMoney.Get(), 1);
        }
    }
}

TEST(Restaurant, OfflineCollectOrNoThanks) {
    const eng::DateTime now = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    for (bool collect : {true, false}) {
        SCOPED_TRACE(collect ? "collect" : "no thanks");
        Hub g;
        eng::DateTime::SetNowOverride(now);
        Keys::LastSession.Set((now - eng::TimeSpan::FromHours(2)).ToString());
        Keys::Money.Set(10);
        g.Load();
        OfflineMoney* o = OfflineMoney::Instance();
        const int amount = o->CountMoney;
        // An amount of 100 or less would open no panel, and the rest of the test needs one.
        ASSERT_GT(amount, 100);
        g.Run(0.4);
        // The offer covers the whole hub, the settings gear too: a tap there opens nothing.
        g.TapObject("SettingsButton");
        g.Run(0.4);
        eng::GameObject* settings = FindObjectForScript(g.E(), "SettingsPanel");
        ASSERT_TRUE(settings);
        // The settings panel has to be found first, so that a renamed object cannot pass as a
        // closed one.
        EXPECT_FALSE(settings->GetComponent<eng::Panel>()->blocksInput);
        EXPECT_TRUE(o->ContainerOffline->blocksInput);
        ASSERT_TRUE(g.TapObject(collect ? "CollectOffline" : "NoThanksOffline"));
        // The coins are credited by the tap itself, before the panel has finished closing.
        EXPECT_EQ(Keys::Money.Get(), collect ? 10 + amount : 10);
        EXPECT_EQ(o->ContainerOffline->blocksInput, collect);  // a collect closes half a second later
        g.Run(0.9);
        EXPECT_FALSE(o->ContainerOffline->blocksInput);
        EXPECT_LT(o->ContainerOffline->alpha, 0.01f);
        // A second tap on the faded panel pays nothing more.
        g.TapObject("CollectOffline");
        EXPECT_EQ(Keys::Money.Get(), collect ? 10 + amount : 10);
    }
}

TEST(Restaurant, TheOfflineButtonsAnswerToTheirSecondNamesInTheDumpAndToATap) {
    const eng::DateTime now = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    Hub g;
    eng::DateTime::SetNowOverride(now);
    Keys::LastSession.Set((now - eng::TimeSpan::FromHours(2)).ToString());
    g.Load();
    g.Run(0.4);
    const nlohmann::json dump = nlohmann::json::parse(BuildStateDump(g.E(), g.dataDir));
    // Maps object name to its "input" flag for the entire tree. When several objects share a name,
    // the last one visited decides.
    std::map<std::string, bool> input;
    std::vector<const nlohmann::json*> open;
    for (const auto& r : dump["scene"]["objects"]) open.push_back(&r);
    while (!open.empty()) {
        const nlohmann::json* o = open.back();
        open.pop_back();
        input[(*o)["name"].get<std::string>()] = (*o)["input"].get<bool>();
        if (o->contains("children"))
            for (const auto& c : (*o)["children"]) open.push_back(&c);
    }
    for (const char* name : {"CollectOffline", "RewardButtonGetMoney", "NoThanksOffline", "NoThsnksButton"}) {
        ASSERT_TRUE(input.count(name)) << name;
        EXPECT_TRUE(input[name]) << name;
    }
    EXPECT_FALSE(input["FakeFreeButton"]) << "the badge is no button";
    const int amount = OfflineMoney::Instance()->CountMoney;
    ASSERT_TRUE(g.TapObject("RewardButtonGetMoney"));
    // No balance was stored, so the equality also relies on a new game starting with 0 coins.
    EXPECT_EQ(Keys::Money.Get(), amount);
}

// A run killed right after the offer is taken or declined never reaches its
// quit, so the stored session time stays old: the next start pays nothing twice.
TEST(Restaurant, OfflineTimeAwayIsSettledOnceAcrossAKill) {
    const eng::DateTime now = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    for (bool collect : {true, false}) {
        SCOPED_TRACE(collect ? "collect" : "no thanks");
        char tmpl[] = "/tmp/pb-offline-XXXXXX";
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a string literal.
        const char* made = ::mkdtemp(tmpl);
        ASSERT_NE(made, nullptr);
        const std::filesystem::path dir = made;
        eng::DateTime::SetNowOverride(now);
        // The first session runs in a child process so that it can end abruptly. The child
        // inherits the clock override set just before.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Hub g(dir, 1);
            Keys::LastSession.Set((now - eng::TimeSpan::FromHours(2)).ToString());
            Keys::Money.Set(10);
            g.Load();
            // A failed gtest check in the child would not reach the parent, so problems travel as
            // exit codes: 3 when no offer was shown and 4 when the tap did not land. _exit also
            // skips destructors, so the Hub gets no orderly end.
            if (!OfflineMoney::Instance()->ContainerOffline->blocksInput) ::_exit(3);
            g.Run(0.4);
            if (!g.TapObject(collect ? "CollectOffline" : "NoThanksOffline")) ::_exit(4);
            ::_exit(0);  // killed: no pause, no quit, no scene change
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        {
            // Opens the directory the child left behind, so only what had reached the disk before
            // the kill is visible here.
            Hub g(dir, 1);
            const int balance = Keys::Money.Get();
            EXPECT_EQ(balance > 10, collect);
            // One minute after the settlement only that minute may count. Had the settlement been
            // lost, 121 minutes would be due and the panel would open again.
            eng::DateTime::SetNowOverride(now + eng::TimeSpan::FromMinutes(1));
            g.Load();
            OfflineMoney* o = OfflineMoney::Instance();
            EXPECT_FALSE(o->ContainerOffline->blocksInput);
            EXPECT_LE(o->CountMoney, o->PanelOver);
            EXPECT_EQ(Keys::Money.Get(), balance);
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(Restaurant, OfflineTimeCountsFromTheLaterOfSessionAndLastSettlement) {
    const HubContent& hub = HubContent::Get();
    const int perMinute = hub.SetMoney[0] * 4;
    const int cap = hub.LimitOffline[0];
    const eng::DateTime now = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    struct Case {
        const char* what;
        const char* paid;  // stored "OfflinePaidUntil"
        int minutes;       // expected time away paid for
        const char* paidAfter;
        bool sameSession = true;  // "OfflinePaidFor" still names the stored "LastSession"
    };
    // All below the cap, so every case pays for its own minutes.
    const std::string session = (now - eng::TimeSpan::FromMinutes(50)).ToString();
    const std::string later = (now - eng::TimeSpan::FromMinutes(20)).ToString();
    const std::string earlier = (now - eng::TimeSpan::FromHours(2)).ToString();
    const std::string future = (now + eng::TimeSpan::FromHours(2)).ToString();
    // The session ended 50 minutes ago. A settlement 20 minutes ago is later and leaves 20 minutes
    // to pay, while one from two hours ago is older than the session and leaves 50. A null
    // paidAfter means the stored time is expected to be replaced by the current one.
    const Case cases[] = {
        {"settled after the session", later.c_str(), 20, later.c_str()},
        {"settled before the session", earlier.c_str(), 50, earlier.c_str()},
        {"unreadable", "not a date", 50, "not a date"},
        // The clock went back past the settlement: nothing now, counted on from now.
        {"settled in the future", future.c_str(), 0, nullptr},
        // A "LastSession" written since (a later session, or by hand) counts from itself again.
        {"settled against another session", later.c_str(), 50, later.c_str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hub g;
        eng::DateTime::SetNowOverride(now);
        Keys::LastSession.Set(session);
        Keys::OfflinePaidUntil.Set(c.paid);
        // A settlement counts only while this key equals the stored session. With a different
        // value, the settlement from 20 minutes ago is ignored and the full 50 minutes are due.
        Keys::OfflinePaidFor.Set(c.sameSession ? session : earlier);
        g.Load();
        // At the cap, 20 and 50 minutes could pay the same and the test could not tell which start
        // time was used.
        ASSERT_LT(c.minutes * perMinute, cap);
        EXPECT_EQ(OfflineMoney::Instance()->CountMoney, c.minutes * perMinute);
        EXPECT_EQ(Keys::OfflinePaidUntil.Get(), c.paidAfter ? std::string(c.paidAfter) : now.ToString());
    }
}

TEST(Restaurant, OfflineAmountNeverWraps) {
    struct Case {
        std::int64_t minutes;
        int perTable, cap;
        std::int64_t expect;
    };
    // The amount is minutes * perTable * 4, limited by the cap: 25 * 1 * 4 = 100 and -10 * 2 * 4 =
    // -80. The cap bounds only the upper side, so 2^40 minutes at 8 coins, 2^45 in total, becomes
    // 5000, while the same span negated stops at the smallest int.
    const Case cases[] = {
        {25, 1, 300, 100},
        {0, 8, 5000, 0},
        {60LL * 24 * 30, 8, 5000, 5000},
        {std::int64_t(1) << 40, 8, 5000, 5000},
        {-10, 2, 600, -80},
        {-(std::int64_t(1) << 40), 8, 5000, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfflineMoney::OfflineAmount(c.minutes, c.perTable, c.cap), c.expect) << c.minutes;
}
