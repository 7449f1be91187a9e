/*
 * Loads the hub with chosen upgrade progress and checks the rating board built from it: where the
 * player's row lands, the names and XP shown, the climb after an upgrade, the billboard's pulse
 * and the scroll position. Progress comes from the stored upgrade levels, so these are set before
 * Load or bought by taps in the loaded scene. Opening the board also changes state, since it
 * remembers the player's place and moves the star celebration on. Several checks therefore depend
 * on how often it was opened before.
 */
#include <gtest/gtest.h>

#include "core/HubContent.h"
#include "core/StoredKeys.h"
#include "engine/storage/SettingsStore.h"
#include "hub/StartMenuButtonController.h"
#include "rating/RatingController.h"
#include "support/TestGame.h"

namespace {

// Helpers over the live rating controller. They need Load to have run, and R() looks the
// controller up on each call, so it also works after the scene is loaded again.
struct Board : TestGame {
    void Load() {
        LoadScene(GameScenes::kHub);
        Run(0.3);
    }
    RatingController& R() { return *RatingController::Instance(); }
    // Names in container order, which runs from the lowest progress to the highest, so rank 1
    // comes last.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& r : R().AllContainer) out.push_back(r->Name->text);
        return out;
    }
    // Finds a row by the rank it shows and not by its position. Gives null when no row has that
    // rank.
    ContainerRating* Rank(int rank) {
        for (auto& r : R().AllContainer)
            if (r->GetIndex() == rank) return r.Get();
        return nullptr;
    }
    // Index of the group whose container is the row's parent, or -1 if it is under none of them.
    int Group(ContainerRating* row) {
        for (size_t i = 0; i < R().ContainerSpawn.size(); ++i)
            if (row->gameObject()->Parent() == R().ContainerSpawn[i].Get()) return int(i);
        return -1;
    }
    // Fills the pieces in content order, each up to its number of costs. With pieces of 3 and 4
    // levels, a request for 5 stores 3 and 2, and later pieces get 0. Levels beyond the total are
    // dropped.
    void StoreLevels(int levels) {
        for (const UpgradePieceInfo& p : HubContent::Get().Pieces) {
            const int n = std::min(levels, int(p.Costs.size()));
            Keys::Upgrade(p.SaveName).Set(n);
            levels -= n;
        }
    }
    // Returns without letting time pass, so a test can look at the board while its opening is
    // still under way.
    void Open() { ASSERT_TRUE(TapObject("RatingButton")); }
    void Close() {
        Run(0.5);
        ASSERT_TRUE(TapObject("ExitButton"));
        Run(0.5);
    }
};

}  // namespace

TEST(RatingBoard, PlayerPlacedByProgressWithRanksAndXp) {
    const std::vector<int>& groups = HubContent::Get().CountPlayerInRating;
    int total = 0;
    for (int n : groups) total += n;
    {
        // The first game lives in its own block so that it is gone before the second one is set up
        // with full progress.
        Board g;
        g.Load();
        RatingController& r = g.R();
        ASSERT_EQ(int(r.AllContainer.size()), total);
        ContainerRating* player = r.PlayerCell.Get();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->Name->text, "YOU");
        EXPECT_EQ(player->Name->color, eng::Rgba(0, 201, 121, 255));
        // Progress 0: the first slot at or below 0.01 lies in the last group.
        EXPECT_EQ(g.Group(player), int(groups.size()) - 1);
        for (size_t k = 1; k < r.AllContainer.size(); ++k)
            EXPECT_LE(r.AllContainer[k - 1]->GetCountBar(), r.AllContainer[k]->GetCountBar());
        // The list rises with progress, so the best row is at the back.
        EXPECT_EQ(r.AllContainer.back()->GetIndex(), 1);
        EXPECT_EQ(g.Rank(1)->TextXp->text, "10000 XP");
        EXPECT_EQ(g.Rank(48)->TextXp->text, "459 XP");
        // XP does not simply fall with rank: 49 shows 0 while 50 below it shows 53.
        EXPECT_EQ(g.Rank(49)->TextXp->text, "0 XP");
        // Rank returns null for a missing rank, so rank 50 is read only when the groups add up to
        // that many rows.
        if (total >= 50) {
            EXPECT_EQ(g.Rank(50)->TextXp->text, "53 XP");
        }
        EXPECT_FLOAT_EQ(r.GetFillAmouseStars(), 0.0f);
    }
    Board g;
    int levels = 0;
    for (const UpgradePieceInfo& p : HubContent::Get().Pieces) levels += int(p.Costs.size());
    g.StoreLevels(levels);
    g.Load();
    // Every upgrade: group 0, the rivals spawned before the player's slot rank above it.
    ContainerRating* player = g.R().PlayerCell.Get();
    EXPECT_EQ(g.Group(player), 0);
    // Full progress reaches the top group but not first place.
    EXPECT_GT(player->GetIndex(), 1);
    EXPECT_FLOAT_EQ(g.R().GetFillAmouseStars(), 1.0f);
}

TEST(RatingBoard, NamesStayWithinALoadAndComeFromTheTable) {
    Board g;
    Keys::Money.Set(100000);
    g.Load();
    const std::vector<std::string> first = g.Names();
    g.TapObject("Arrow_Table1");
    g.Run(0.4);
    g.TapObject("Bubble_Table1");
    g.Run(0.4);
    // Confirms that the two taps really bought the upgrade. The stored name has a space that the
    // scene objects' names lack.
    ASSERT_EQ(Keys::Upgrade("Table 1").Get(), 1);
    std::vector<std::string> again = g.Names();
    // Names belong to sorted positions; the player's row shows "YOU" in place of its drawn name.
    int same = 0;
    for (size_t k = 0; k < first.size(); ++k) same += first[k] == again[k] ? 1 : 0;
    // Moving the player's row disturbs at most two positions: the one it left, which shows its
    // drawn name again, and the one it now covers with \"YOU\".
    EXPECT_GE(same, int(first.size()) - 2);
    for (const std::string& n : g.R().NameBot) {
        bool known = false;
        for (std::string_view s : StaticInfo::name) known |= s == n;
        EXPECT_TRUE(known) << n;
    }
    // A reload draws names anew.
    const std::vector<std::string> bots = g.R().NameBot;
    g.Load();
    EXPECT_NE(g.R().NameBot, bots);
}

TEST(RatingBoard, ClimbAfterAnUpgradeAndNoAnimationWithoutChange) {
    Board g;
    Keys::Money.Set(100000);
    g.Load();
    RatingController& r = g.R();
    g.Open();
    g.Run(0.2);
    const int oldRank = r.PlayerCell->GetIndex();
    // The first opening only records the player's place: with nothing earlier to compare against,
    // there is no climb.
    EXPECT_TRUE(r.SavePos);
    EXPECT_FALSE(r.Climbing());
    g.Close();
    g.Open();  // no change: a jump, no climb
    g.Run(0.1);
    EXPECT_FALSE(r.Climbing());
    g.Close();
    // Three upgrades lift progress far enough for the player to pass at least one rival.
    for (const char* piece : {"Table1", "Table2", "Plants"}) {
        g.TapObject(std::string("Arrow_") + piece);
        g.Run(0.4);
        g.TapObject(std::string("Bubble_") + piece);
        g.Run(0.4);
    }
    g.Open();
    g.Run(0.2);
    ASSERT_TRUE(r.Climbing());
    // Partway through the climb the row still shows the old rank and is drawn a tenth larger. The
    // better rank and normal size are checked once the climb has ended.
    EXPECT_EQ(r.PlayerCell->GetIndex(), oldRank);
    EXPECT_FLOAT_EQ(r.PlayerCell->gameObject()->transform.localScale.x, 1.1f);
    g.Run(1.5);
    EXPECT_FALSE(r.Climbing());
    EXPECT_LT(r.PlayerCell->GetIndex(), oldRank);
    EXPECT_FLOAT_EQ(r.PlayerCell->gameObject()->transform.localScale.x, 1.0f);
    // The new rank is remembered as the starting point for the next comparison.
    EXPECT_EQ(r.IndexPrevious, r.PlayerCell->GetIndex());
}

TEST(RatingBoard, BillboardPulsesUntilTheBoardIsOpened) {
    int total = 0;
    for (const UpgradePieceInfo& p : HubContent::Get().Pieces) total += int(p.Costs.size());
    struct Case {
        int levels;
        int startAnim;
        bool pulse;
        int afterOpen;
        bool pulseAfter;
    };
    // Each star takes a fifth of all levels, and the extra 1 puts progress just past the mark.
    // With 50 levels in total this gives 11 and 21.
    const int oneStar = int(0.2f * float(total)) + 1, twoStars = int(0.4f * float(total)) + 1;
    // startAnim is the next star to celebrate, and the board pulses while that star is already
    // earned. One opening moves it on by a single star, so two earned stars still pulse after the
    // first opening. Values below 1 count as 1: a stored 0 with one star ends at 2, and -7 with
    // none ends at 1.
    const Case cases[] = {
        {0, 1, false, 1, false},
        {oneStar, 1, true, 2, false},
        {twoStars, 1, true, 2, true},
        // Hand-edited below the first star: nothing to celebrate without a star.
        {0, 0, false, 1, false},
        {0, -7, false, 1, false},
        {oneStar, 0, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        Board g;
        g.StoreLevels(c.levels);
        // Stored before Load so that the hub starts from it, as it would from an edited settings
        // file.
        eng::Settings().SetInt(Keys::StartRatingAnim.name, c.startAnim);
        g.Load();
        EXPECT_EQ(g.R().EffectRating->IsPlaying(), c.pulse);
        EXPECT_EQ(g.R().BillbordAnim.IsActive(), c.pulse);
        g.Open();
        g.Run(0.6);
        EXPECT_EQ(Keys::StartRatingAnim.Get(), c.afterOpen);
        EXPECT_EQ(g.R().EffectRating->IsPlaying(), c.pulseAfter);
    }
}

TEST(RatingBoard, OpeningScrollsToThePlayerWithinTheBoard) {
    int levels = 0;
    for (const UpgradePieceInfo& p : HubContent::Get().Pieces) levels += int(p.Costs.size());
    // From the last row (a new game) up to the last progress that still scrolls.
    for (int k : {0, levels / 4, levels / 2, levels * 3 / 4}) {
        SCOPED_TRACE("levels " + std::to_string(k));
        Board g;
        g.StoreLevels(k);
        g.Load();
        g.Open();
        g.Run(1.0);
        eng::RectTransform* content = g.R().Content.Get();
        const auto* view = content->gameObject()->Parent()->GetComponent<eng::RectTransform>();
        // Never scrolled past the last row, and the player's row shows whole.
        EXPECT_LE(content->anchoredPosition.y, content->Size().y - view->Size().y + 0.5f);
        const auto row = g.R().PlayerCell->gameObject()->GetComponent<eng::RectTransform>()->CanvasRect();
        const auto shown = view->CanvasRect();
        // Both rectangles are in canvas space, so their edges can be compared directly.
        EXPECT_GE(row.min.y, shown.min.y - 0.5f);
        EXPECT_LE(row.max.y, shown.max.y + 0.5f);
    }
}
