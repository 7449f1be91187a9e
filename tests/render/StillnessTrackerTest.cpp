#include <gtest/gtest.h>

#include "render/StillnessTracker.h"

namespace {

using rnd::StillnessTracker;

// Runs one frame with the given meshes and poses; returns who counts as resting.
std::vector<bool> Frame(StillnessTracker& t,
                        const std::vector<std::pair<const void*, StillnessTracker::Pose>>& seen) {
    t.BeginFrame();
    std::vector<bool> out;
    for (const auto& [id, pose] : seen) out.push_back(t.Settled(id, pose));
    t.EndFrame();
    return out;
}

TEST(StillnessTracker, RestsAfterHoldingStillAndLeavesTheMomentItMoves) {
    StillnessTracker t;
    const int a = 0, b = 0, c = 0;
    StillnessTracker::Pose still, moving, stopped;
    // Never moved since it appeared: rests after a couple of frames. Moved
    // once: needs the full settle. Moving: never rests.
    for (int f = 0; f < StillnessTracker::kSettleFrames + 1; ++f) {
        moving.model[3].x = float(f);
        stopped.model[3].x = f >= 1 ? 1.0f : 0.0f;  // one step, then still
        const auto r = Frame(t, {{&a, still}, {&b, moving}, {&c, stopped}});
        EXPECT_EQ(r[0], f >= StillnessTracker::kFreshFrames) << "frame " << f;
        EXPECT_FALSE(r[1]);
        EXPECT_FALSE(r[2]) << "frame " << f;
    }
    moving.model[3].x = 100.0f;
    auto r = Frame(t, {{&a, still}, {&b, moving}, {&c, stopped}});
    EXPECT_TRUE(r[0]);
    EXPECT_FALSE(r[1]);
    EXPECT_TRUE(r[2]);

    // A colour change (a highlight, a fade) counts as moving too.
    StillnessTracker::Pose tinted = still;
    tinted.color.g = 0.5f;
    r = Frame(t, {{&a, tinted}});
    EXPECT_FALSE(r[0]);
}

TEST(StillnessTracker, AMeshThatGoesMissingStartsAgainAndIsForgotten) {
    StillnessTracker t;
    const int a = 0;
    const StillnessTracker::Pose p;
    for (int f = 0; f <= StillnessTracker::kSettleFrames; ++f) Frame(t, {{&a, p}});
    EXPECT_TRUE(Frame(t, {{&a, p}})[0]);
    Frame(t, {});  // hidden or culled for a frame
    EXPECT_EQ(t.Tracked(), 0u);
    EXPECT_FALSE(Frame(t, {{&a, p}})[0]);
}

}  // namespace
