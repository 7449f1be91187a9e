/*
 * Checks the warm-up hook that a renderer can register and the loading scene that waits for it.
 * SlowWarmup stands in for the renderer and advances one step per call, so the tests control how
 * long warming lasts. The hook holds a plain pointer to an object on the test's stack, so a test
 * clears it before that object goes away.
 */
#include <gtest/gtest.h>

#include "engine/input/Image.h"
#include "engine/util/Warmup.h"
#include "hub/PrevieScene.h"
#include "support/TestGame.h"

namespace {

// A renderer whose first-use costs take `steps` frames.
struct SlowWarmup : eng::Warmup {
    // steps has to be set above zero before the first Step, which divides by it. done stops at
    // steps, so the result never passes 1.
    int steps = 0, done = 0;
    float Step() override {
        if (done < steps) ++done;
        return float(done) / float(steps);
    }
};

TEST(Warmup, WithoutARendererEveryStepIsDoneAndOnlyTheOneSetIsCleared) {
    EXPECT_FLOAT_EQ(eng::Warmup::StepCurrent(), 1.0f);
    SlowWarmup a, b;
    a.steps = 4;
    eng::Warmup::Set(&a);
    eng::Warmup::Clear(&b);  // not the one set: stays
    EXPECT_FLOAT_EQ(eng::Warmup::StepCurrent(), 0.25f);
    eng::Warmup::Clear(&a);
    EXPECT_FLOAT_EQ(eng::Warmup::StepCurrent(), 1.0f);
    // Still one step: the call after Clear answered 1 without reaching the cleared object.
    EXPECT_EQ(a.done, 1);
}

TEST(Warmup, TheLoadingSceneFinishesTheWarmupBeforeLoadingTheHub) {
    TestGame g;
    SlowWarmup slow;
    slow.steps = 150;  // two and a half seconds of frames: longer than the loader's wait
    eng::Warmup::Set(&slow);
    g.LoadScene(GameScenes::kLoading, 0);
    auto* loader = eng::FindObjectOfType<PrevieScene>();
    ASSERT_NE(loader, nullptr);
    eng::Ref<eng::Image> bar = loader->m_LoadProgress;
    float last = bar->fillAmount;
    bool movedWhileWarming = false;
    // The six second limit ends the loop if the loader never finishes, and the checks after it
    // then fail instead of the test hanging.
    while (bar && g.E().TimeNow() < 6.0) {
        g.Frames(1);
        // The frame just run may have replaced the scene and destroyed the image, so the reference
        // is tested again before it is read.
        if (!bar) break;
        EXPECT_GE(bar->fillAmount, last);
        if (slow.done < slow.steps && bar->fillAmount > 0.0f) {
            movedWhileWarming = true;
            EXPECT_LE(bar->fillAmount, 0.5f);
        }
        last = bar->fillAmount;
        if (slow.done < slow.steps) {
            EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kLoading);
        }
    }
    eng::Warmup::Clear(&slow);
    EXPECT_EQ(slow.done, slow.steps);
    EXPECT_TRUE(movedWhileWarming);  // past the wait the bar shows the warm-up
    EXPECT_EQ(g.E().ActiveScene()->BuildIndex(), GameScenes::kHub);
}

}  // namespace
