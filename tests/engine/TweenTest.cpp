/*
 * Drives the tween system frame by frame and compares positions, widget values and callback counts
 * with figures worked out by hand. A test creates objects, starts tweens through the tw functions,
 * lets Run or Frame advance the clock, then reads the object, the handle or a captured counter.
 * Nothing moves inside the call that makes a tween, so a frame must pass before there is a result
 * to read. The groups go from the timing of a single tween, through lifetime and changes made
 * inside callbacks, to sequences and the kinds of value that can be animated.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Slider.h"
#include "engine/input/Text.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tw.h"

using namespace eng;

namespace {

// GoogleTest builds a new fixture object for each test, so a test begins with its own engine and
// inherits no tweens or objects from the one before it.
class TweenTest : public ::testing::Test {
  protected:
    GameObject* Obj(const char* name = "obj") { return engine.CreateObject(name); }
    // Frames of `step` seconds; the binary fractions used keep the clock exact.
    void Run(double seconds, double step = 0.25) { engine.RunFor(seconds, step); }
    // Reads the local x, the channel that most of these tests animate.
    float X(GameObject* go) const { return go->transform.localPosition.x; }

    Engine engine;
};

// Counts its own frames and makes tweens from inside the frame step.
class Maker : public Component {
  public:
    std::function<void()> onFrame;
    void OnFrame() override {
        // The function is empty until a test assigns it, and calling an empty std::function throws
        // std::bad_function_call.
        if (onFrame) onFrame();
    }
};

// --- timing of one tween of x from 0 to 10 over 1 s, linear --------------------

struct LoopCase {
    const char* name;
    // Number of passes, with -1 for a tween that repeats without end.
    int loops;
    LoopType type;
    float delay;
    // Frame length in seconds. A value as large as `at` puts the whole run into one frame, which
    // tests how a tween carries time over several passes.
    double step;
    // Total time run before the checks, counted from the creation of the tween and therefore
    // including the delay.
    double at;
    float x;
    // Whether the handle should still be live at `at`. A finite tween that lands exactly on its
    // end time counts as finished in that same frame.
    bool active;
};

// Each row is worked out from the pass index and the remainder. At 3.25 s an endless tween has
// done three passes and is 0.25 into the fourth: Restart gives 2.5, while Yoyo runs that
// odd-numbered pass backwards and gives 10 - 2.5 = 7.5. Incremental adds the earlier distance, so
// 1.5 s gives 10 + 5 = 15. With a 0.5 s delay and one 0.75 s frame, the 0.25 s left over is spent
// on the tween and gives 2.5.
TEST_F(TweenTest, LoopsDelaysAndCompletionFollowTheClock) {
    const LoopCase cases[] = {
        {"once, half way", 1, LoopType::Restart, 0, 0.25, 0.5, 5, true},
        {"once, at the end", 1, LoopType::Restart, 0, 0.25, 1.0, 10, false},
        {"once, one long frame", 1, LoopType::Restart, 0, 5.0, 5.0, 10, false},
        {"yoyo x2, at the turn", 2, LoopType::Yoyo, 0, 0.25, 1.0, 10, true},
        {"yoyo x2, on the way back", 2, LoopType::Yoyo, 0, 0.25, 1.5, 5, true},
        {"yoyo x2, at the end", 2, LoopType::Yoyo, 0, 0.25, 2.0, 0, false},
        {"restart x2, just after the turn", 2, LoopType::Restart, 0, 1.0 / 64, 1.0 + 1.0 / 64, 0.15625f,
         true},
        {"restart x2, at the end", 2, LoopType::Restart, 0, 0.25, 2.0, 10, false},
        {"incremental x2, second pass", 2, LoopType::Incremental, 0, 0.25, 1.5, 15, true},
        {"incremental x2, at the end", 2, LoopType::Incremental, 0, 0.25, 2.0, 20, false},
        {"forever restart", -1, LoopType::Restart, 0, 0.25, 3.25, 2.5, true},
        {"forever restart, one long frame", -1, LoopType::Restart, 0, 3.25, 3.25, 2.5, true},
        {"forever yoyo", -1, LoopType::Yoyo, 0, 0.25, 3.25, 7.5, true},
        {"delay holds the start", 1, LoopType::Restart, 0.5f, 0.25, 0.5, 0, true},
        {"delay then runs", 1, LoopType::Restart, 0.5f, 0.25, 1.0, 5, true},
        {"delay overshoot carries over", 1, LoopType::Restart, 0.5f, 0.75, 0.75, 2.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate engine for each row keeps an endless tween from one row out of the next.
        Engine e;
        GameObject* go = e.CreateObject("go");
        int completed = 0;
        Tween t = tw::LocalMoveX(go, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .SetDelay(c.delay)
                      .OnComplete([&] { ++completed; });
        e.RunFor(c.at, c.step);
        EXPECT_NEAR(go->transform.localPosition.x, c.x, 1e-4f);
        EXPECT_EQ(t.IsActive(), c.active);
        // An active tween must not have reported completion yet, and a finished one must have done
        // so exactly once.
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // Three more seconds outlast what is left of the finite rows, so those still active
        // complete here. Rows that had already completed must not fire again, and endless ones
        // stay at zero.
        e.RunFor(3.0, 0.5);
        EXPECT_EQ(completed, c.loops < 0 ? 0 : 1);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurvesHitTheirEnds) {
    GameObject* go = Obj();
    tw::LocalMoveX(go, 10.0f, 1.0f);
    Run(0.5);
    // No ease was set. OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x is 7.5 where Linear
    // would give 5.
    EXPECT_NEAR(X(go), 7.5f, 1e-4f);

    // Points with a known closed form. For example InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // OutCirc at 0.5 is the square root of 0.75, and InSine at one third is 1 - cos(30 degrees).
    struct {
        Ease ease;
        float t, v;
    } mids[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::InSine, 1.0f / 3, 0.1339746f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (auto& m : mids) EXPECT_NEAR(EaseValue(m.ease, m.t), m.v, 1e-5f) << int(m.ease);
    // Walks the enum by its integer values, so it covers the curves numbered from Linear to
    // OutElastic. A curve placed outside that range would not be checked here.
    for (int e = int(Ease::Linear); e <= int(Ease::OutElastic); ++e) {
        EXPECT_NEAR(EaseValue(Ease(e), 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseValue(Ease(e), 1.0f), 1.0f, 1e-6f) << e;
    }
    // OutBack passes its target before settling, so values above 1 have to come through unclamped.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
}

// --- when a tween runs within the frame ------------------------------------------

TEST_F(TweenTest, TweenMadeInAFrameFirstAdvancesInTheNextOne) {
    // The maker sits on an object of its own, apart from the two it animates, and creates both
    // tweens from its OnFrame in the second frame only.
    GameObject* go = Obj();
    auto* maker = go->AddComponent<Maker>();
    GameObject* moved = Obj("moved");
    GameObject* jumped = Obj("jumped");
    int zeroDone = 0;
    maker->onFrame = [&] {
        if (engine.FrameCount() != 2) return;
        tw::LocalMoveX(moved, 10.0f, 1.0f).SetEase(Ease::Linear);
        // A zero duration still waits for a tween update: the jump and the completion both come in
        // frame 3, not in this call.
        tw::LocalMoveX(jumped, 4.0f, 0.0f).OnComplete([&] { ++zeroDone; });
        // Nothing happens inside the call that made them.
        EXPECT_EQ(X(jumped), 0.0f);
        EXPECT_EQ(zeroDone, 0);
    };
    engine.Frame(0.25);
    engine.Frame(0.25);  // frame 2 makes them; its own tween phase leaves them alone
    EXPECT_EQ(X(moved), 0.0f);
    EXPECT_EQ(X(jumped), 0.0f);
    EXPECT_EQ(zeroDone, 0);
    engine.Frame(0.25);
    // The first advance uses the whole 0.25 s of frame 3 and nothing from frame 2, hence 10 * 0.25
    // = 2.5.
    EXPECT_NEAR(X(moved), 2.5f, 1e-5f);
    EXPECT_EQ(X(jumped), 4.0f);
    EXPECT_EQ(zeroDone, 1);
    engine.Frame(0.25);
    // One more frame shows that the finished jump does not complete a second time.
    EXPECT_EQ(zeroDone, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    GameObject* go = Obj();
    tw::LocalMoveX(go, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25);
    // Moves the object while the delay is still running. The tween must start from 4, so halfway
    // it is at 4 + (10 - 4) * 0.5 = 7. A start value read at creation would give 5.
    go->transform.localPosition.x = 4.0f;
    Run(0.75);  // 0.5 s into the tween
    EXPECT_NEAR(X(go), 7.0f, 1e-4f);
}

TEST_F(TweenTest, CallbacksRunOnStartEveryUpdateAndOnceAtTheEnd) {
    GameObject* go = Obj();
    std::vector<std::string> log;
    tw::LocalMoveX(go, 1.0f, 0.5f)
        .SetDelay(0.25f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnComplete([&] { log.push_back("complete"); });
    Run(2.0);
    // Starts as the delay ends (showing the start value), then every frame to the end.
    const std::vector<std::string> want = {"start",  "update", "update",  "update",
                                           "update", "update", "complete"};
    EXPECT_EQ(log, want);
}

// Covers three ways to end a tween early: a plain Kill leaves the value where it is and runs no
// callback, while Kill(true) and Complete both write the end value and run OnComplete.
TEST_F(TweenTest, KillStopsSilentlyAndKillCompleteJumpsToTheEnd) {
    GameObject* a = Obj("a");
    GameObject* b = Obj("b");
    GameObject* c = Obj("c");
    int doneA = 0, doneB = 0, doneC = 0;
    Tween ta = tw::LocalMoveX(a, 10.0f, 1.0f).OnComplete([&] { ++doneA; });
    Tween tb = tw::LocalMoveX(b, 10.0f, 1.0f).OnComplete([&] { ++doneB; });
    Tween tc = tw::LocalMoveX(c, 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++doneC; });
    Run(0.5);
    // The stopping point is recorded instead of calculated, because the test only needs x to stay
    // unchanged after the kill.
    const float stopped = X(a);
    ta.Kill();
    tb.Kill(true);
    tc.Complete();
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(X(b), 10.0f);
    EXPECT_EQ(X(c), 10.0f);  // an endless tween completes at the end of its pass
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(doneC, 1);
    // Runs past the original end time to show that none of the three tweens is still being driven.
    Run(1.0);
    EXPECT_EQ(X(a), stopped);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    ta.Kill(true);  // already gone: nothing
    EXPECT_EQ(doneA, 0);
}

TEST_F(TweenTest, NullAndStaleHandlesAreSafeNoOps) {
    Tween none;
    // Setters on an empty handle must return something that can be chained further, and the
    // completion callback must be dropped, since it would fail the test.
    none.SetEase(Ease::Linear).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);
    Sequence seq;
    // Appending an empty tween to an empty sequence handle must be tolerated too.
    seq.Append(none).AppendInterval(1.0f).Kill();
    EXPECT_FALSE(tw::Move(static_cast<GameObject*>(nullptr), glm::vec3(1.0f), 1.0f).IsActive());

    GameObject* go = Obj();
    Tween old = tw::LocalMoveX(go, 1.0f, 0.0f);
    Run(0.25);
    EXPECT_FALSE(old.IsActive());
    // The pooled record is reused; the old handle must not reach the new tween.
    Tween fresh = tw::LocalMoveX(go, 5.0f, 1.0f);
    // `old` finished in the frame above, so its Kill has to be ignored even though a new tween now
    // exists on the same object.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());

    // Declared outside the block so that the handle outlives the engine that ran its tween.
    // Kill(true) must then do nothing, because there is no tween or target left to complete.
    Tween outlives;
    {
        Engine other;
        outlives = tw::LocalMoveX(other.CreateObject("x"), 1.0f, 1.0f);
    }
    outlives.Kill(true);
    EXPECT_FALSE(outlives.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndRelativeAddsToTheStart) {
    GameObject* go = Obj();
    go->transform.localPosition.x = 2.0f;
    // SetRelative turns 3 into an offset from the start value, so the tween runs from 2 to 5 and
    // stands at 3.5 halfway.
    Tween t = tw::LocalMoveX(go, 3.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Run(0.5);
    EXPECT_NEAR(X(go), 3.5f, 1e-5f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A full second passes while paused. After Play only the remaining 0.5 s is needed, which
    // shows that paused time is not counted.
    Run(1.0);
    EXPECT_NEAR(X(go), 3.5f, 1e-5f);
    t.Play();
    Run(0.5);
    EXPECT_NEAR(X(go), 5.0f, 1e-5f);
    EXPECT_FALSE(t.IsActive());
}

// --- lifetime ----------------------------------------------------------------------

TEST_F(TweenTest, TweenOnDestroyedTargetEndsSilently) {
    GameObject* mover = Obj("mover");
    GameObject* linked = Obj("linked");
    GameObject* holder = Obj("holder");
    auto* image = holder->AddComponent<Image>();
    GameObject* inSeq = Obj("inSeq");
    GameObject* other = Obj("other");
    // One counter serves all the tweens, since the test only needs to know that none of them calls
    // back once its target is gone.
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    tw::LocalMoveX(mover, 10.0f, 1.0f).OnUpdate(count).OnComplete(count);
    tw::Float(linked, 0.0f, 1.0f, 1.0f, [&](float) {}).OnComplete(count);
    tw::Delay(linked, 1.0f, count);
    tw::Fade(image, 0.0f, 1.0f).OnComplete(count);
    // Only the second member's target is destroyed. The sequence as a whole must then end, without
    // running its own OnComplete either.
    Sequence s = tw::Seq();
    s.Append(tw::LocalMoveX(other, 1.0f, 0.5f)).Append(tw::LocalMoveX(inSeq, 1.0f, 0.5f).OnComplete(count));
    s.OnComplete(count);
    Run(0.25);
    callbacks = 0;
    engine.Destroy(mover);
    engine.Destroy(linked);
    // Destroys the component alone. Its holder lives on, so the fade has to follow the image and
    // not the object that carries it.
    engine.Destroy(image);
    engine.Destroy(inSeq);
    engine.Frame(0.25);  // the tweens still see their targets this frame
    // Cleared again because OnUpdate may still have counted in the frame just run.
    callbacks = 0;
    Run(2.0);
    EXPECT_EQ(callbacks, 0);
    // Silence is not enough: the tweens must also have left the active list instead of waiting
    // there on dead targets.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TweenOnInactiveObjectStillRuns) {
    GameObject* go = Obj();
    go->SetActive(false);
    tw::LocalMoveX(go, 2.0f, 0.5f);
    Run(0.5);
    // Deactivating an object does not pause its tweens, so the move ends on time and exactly on
    // its target.
    EXPECT_EQ(X(go), 2.0f);
}

TEST_F(TweenTest, SceneLoadDropsTweensOfTheOldScene) {
    GameObject* kept = nullptr;
    engine.RegisterScene(1, "One", [&](Scene& s) { kept = s.CreateObject("a"); });
    engine.RegisterScene(2, "Two", [](Scene& s) { s.CreateObject("b"); });
    engine.LoadSceneNow(1);
    int done = 0;
    // This target belongs to scene 1. After the load only `done` is checked, since `kept` points
    // to an object of the scene that was replaced.
    tw::LocalMoveX(kept, 1.0f, 1.0f).OnComplete([&] { ++done; });
    GameObject* persistent = Obj("persistent");  // no active scene owns it
    engine.KeepOnLoad(persistent);
    Tween survives = tw::LocalMoveX(persistent, 1.0f, 1.0f);
    engine.LoadScene(2);
    Run(1.5);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(survives.IsActive());
    // The handle would be inactive whether the tween finished or was dropped. The end position
    // shows that it ran to completion across the load.
    EXPECT_EQ(X(persistent), 1.0f);
}

TEST_F(TweenTest, KillTweensOfMatchesTargetComponentsAndLinks) {
    GameObject* go = Obj("go");
    GameObject* bystander = Obj("bystander");
    auto* image = go->AddComponent<Image>();
    std::vector<std::string> done;
    // `n` is captured by value because the returned lambda outlives the call to `note`, while
    // `done` lives for the whole test and is captured by reference.
    auto note = [&](const char* n) { return [&done, n] { done.push_back(n); }; };
    tw::LocalMoveX(go, 1.0f, 1.0f).OnComplete(note("move"));
    tw::Fade(image, 0.0f, 1.0f).OnComplete(note("fade"));
    tw::Delay(go, 1.0f, note("delay"));
    tw::LocalMoveX(bystander, 1.0f, 1.0f).OnComplete(note("bystander"));
    Run(0.25);
    // One call has to find the move on the object, the fade on its Image component and the delay
    // linked to it. Completing them runs their callbacks in creation order.
    tw::KillTweensOf(go, true);
    EXPECT_EQ(done, (std::vector<std::string>{"move", "fade", "delay"}));
    EXPECT_EQ(X(go), 1.0f);
    EXPECT_EQ(image->color.a, 0.0f);
    Tween again = tw::LocalMoveX(go, 5.0f, 1.0f).OnComplete(note("again"));
    // Without the second argument the kill is silent, so "again" never enters the log. The
    // bystander finishes during the next run and is therefore the last entry.
    tw::KillTweensOf(go);
    Run(1.0);
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(done.back(), "bystander");
}

// --- callbacks that change the tween list -------------------------------------------

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringTheUpdate) {
    GameObject* a = Obj("a");
    GameObject* b = Obj("b");
    GameObject* c = Obj("c");
    int bDone = 0, chained = 0, selfUpdates = 0;
    // Declared before the callbacks that capture them by reference. They are assigned before the
    // first frame, so the callbacks see the real handles.
    Tween tb;
    Tween self;
    // a completes first and, in its callback, kills b (later in the list) and starts c.
    tw::LocalMoveX(a, 1.0f, 0.25f).OnComplete([&] {
        tb.Kill();
        tw::LocalMoveX(c, 1.0f, 0.25f).OnComplete([&] { ++chained; });
        // Adding many records while the list is being updated may move the storage, so the update
        // must not depend on references taken before a callback. These short tweens finish within
        // the later Run and leave the active count at zero.
        for (int i = 0; i < 50; ++i) tw::Float(nullptr, 0, 1, 0.1f, [](float) {});  // grows the pool
        tw::KillTweensOf(a);
    });
    tb = tw::LocalMoveX(b, 1.0f, 1.0f).OnComplete([&] { ++bDone; });
    self = tw::Float(nullptr, 0, 1, 1.0f, [](float) {}).OnUpdate([&] {
        ++selfUpdates;
        self.Kill();
        // The handle is dead after Kill, so this setter must be ignored. If the callback were
        // stored and run, it would fail the test.
        self.OnUpdate([] { FAIL(); });
    });
    Tween completesItself;
    int selfCompleted = 0;
    completesItself = tw::Float(nullptr, 0, 1, 1.0f, [](float) {
                      }).OnUpdate([&] {
                            // Completing from inside its own update must run OnComplete once, and
                            // the update that is still in progress must not complete the tween
                            // again.
                            completesItself.Complete();
                        }).OnComplete([&] { ++selfCompleted; });
    engine.Frame(0.25);
    // Recorded after the frame in which `b` was killed, so the later check is only that it no
    // longer moves.
    const float bAfterKill = X(b);
    EXPECT_EQ(X(c), 0.0f);  // made during this update: waits for the next
    Run(1.0);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(X(b), bAfterKill);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(selfCompleted, 1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

// --- sequences ------------------------------------------------------------------------

TEST_F(TweenTest, SequenceLaysOutAppendJoinIntervalAndInsert) {
    GameObject* go = Obj();
    GameObject* other = Obj("other");
    std::vector<std::string> log;
    // Timeline: interval 0 to 0.25, z move 0.25 to 0.75, rotation 0.75 to 1.0. Join starts the x
    // move together with the rotation, so it runs from 0.75 to 1.75. Insert uses absolute times,
    // which puts the y move at 0.5 to 0.75 without shifting anything.
    Sequence s = tw::Seq(go);
    s.AppendInterval(0.25f)
        .Append(tw::LocalMoveZ(go, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tw::LocalRotate(go, glm::vec3(0, 90, 0), 0.25f).SetEase(Ease::Linear))
        .Join(tw::LocalMoveX(go, -10.0f, 1.0f).SetEase(Ease::Linear))
        .Insert(0.5f, tw::LocalMoveY(other, 2.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { log.push_back("at 0.5"); })
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    // The length is the latest end of any member, here the joined move at 1.75 and not the
    // rotation at 1.0. The appended callback therefore also falls at 1.75.
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);

    Run(0.25);
    EXPECT_EQ(go->transform.localPosition.z, 0.0f);
    Run(0.25);  // 0.5
    EXPECT_NEAR(go->transform.localPosition.z, 0.5f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"at 0.5"});
    Run(0.25);  // 0.75
    EXPECT_NEAR(go->transform.localPosition.z, 1.0f, 1e-5f);
    EXPECT_NEAR(other->transform.localPosition.y, 2.0f, 1e-5f);
    EXPECT_EQ(X(go), 0.0f);
    Run(0.25);  // 1.0: the rotation is done, the joined move a quarter in
    EXPECT_NEAR(go->transform.LocalEulerAngles().y, 90.0f, 1e-2f);
    EXPECT_NEAR(X(go), -2.5f, 1e-4f);
    EXPECT_TRUE(s.IsActive());
    Run(0.75);
    EXPECT_NEAR(X(go), -10.0f, 1e-4f);
    // At the shared end time the appended callback runs before the sequence's own OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.5", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequencePrependIntervalShiftsEverything) {
    GameObject* go = Obj();
    Sequence s = tw::Seq();
    // The interval goes in front of a tween that is already placed, moving it from 0-0.5 to
    // 0.5-1.0. At 0.75 s it is half done, so x is 2.
    s.Append(tw::LocalMoveX(go, 4.0f, 0.5f).SetEase(Ease::Linear)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Run(0.5);
    EXPECT_EQ(X(go), 0.0f);
    Run(0.25);
    EXPECT_NEAR(X(go), 2.0f, 1e-5f);
}

// One row of the looping test: the loop type, the time at which the slider is read and the value
// expected there.
struct SeqLoopCase {
    const char* name;
    LoopType type;
    double at;
    float value;
};

TEST_F(TweenTest, SequenceLoopsYoyoAndRestartFromTheCapturedStart) {
    // One 0.5 s linear tween of a slider from 0.25 to 1, looping forever, with a
    // 0.5 s rest after it for the restart case.
    const SeqLoopCase cases[] = {
        {"yoyo, going up", LoopType::Yoyo, 0.25, 0.625f},
        {"yoyo, at the top", LoopType::Yoyo, 0.5, 1.0f},
        {"yoyo, coming down", LoopType::Yoyo, 0.75, 0.625f},
        {"yoyo, back at the start", LoopType::Yoyo, 1.0, 0.25f},
        {"yoyo, up again", LoopType::Yoyo, 1.25, 0.625f},
        {"restart, resting at the top", LoopType::Restart, 0.75, 1.0f},
        {"restart, jumped back and rising", LoopType::Restart, 1.25, 0.625f},
        {"restart, many passes in one frame", LoopType::Restart, 10.25, 0.625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        auto* slider = e.CreateObject("slider")->AddComponent<Slider>();
        slider->value = 0.25f;
        int updates = 0;
        Sequence s = tw::Seq();
        s.Append(tw::Value(slider, 1.0f, 0.5f).SetEase(Ease::Linear));
        // The rest makes a Restart pass 1 s long, while a Yoyo pass stays at 0.5 s.
        if (c.type == LoopType::Restart) s.AppendInterval(0.5f);
        s.SetLoops(-1, c.type).OnUpdate([&] { ++updates; });
        // The late row runs as a single frame of 10.25 s, which crosses ten whole passes and stops
        // 0.25 s into the next: 0.25 + 0.75 * 0.5 = 0.625.
        const double step = c.at > 2 ? c.at : 0.25;
        e.RunFor(c.at, step);
        EXPECT_NEAR(slider->value, c.value, 1e-4f);
        // OnUpdate counts frames and not passes, so the 10.25 s frame gives one update. Adding 0.5
        // rounds the quotient before it is cut to an integer.
        EXPECT_EQ(updates, int(c.at / step + 0.5));
        EXPECT_TRUE(s.IsActive());
    }
}

TEST_F(TweenTest, RestartingSequenceReplaysJumpsAndMoves) {
    // jump to 1; move to 2 over 0.5 s; jump to 5; move to 6 over 0.5 s; forever.
    GameObject* go = Obj();
    Sequence s = tw::Seq();
    s.Append(tw::LocalMoveX(go, 1.0f, 0.0f))
        .Append(tw::LocalMoveX(go, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tw::LocalMoveX(go, 5.0f, 0.0f))
        .Append(tw::LocalMoveX(go, 6.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(-1);
    // A pass lasts 1 s, with its jumps at 0 and 0.5. The later rows use long steps so that one
    // frame crosses jumps and the pass boundary: from 1.75 to 2.75 it finishes pass two and goes
    // 0.75 s into pass three, giving 5 + 0.5 = 5.5.
    const struct {
        double step, at;
        float x;
    } checks[] = {
        {0.25, 0.25, 1.5f}, {0.25, 0.5, 5.0f}, {0.25, 0.75, 5.5f}, {0.25, 1.25, 1.5f},
        {0.5, 1.75, 5.5f},  {1.0, 2.75, 5.5f}, {0.75, 3.5, 5.0f},
    };
    double now = 0.0;
    for (auto& c : checks) {
        // `at` is absolute while Run takes a duration, so only the difference from the previous
        // row is run.
        Run(c.at - now, c.step);
        now = c.at;
        EXPECT_NEAR(X(go), c.x, 1e-4f) << "t=" << c.at;
    }
}

TEST_F(TweenTest, KillingASequenceSkipsInnerCallbacksCompletingRunsThem) {
    GameObject* go = Obj();
    std::vector<std::string> log;
    // Builds the same sequence twice. The tag is captured by value because the callbacks run after
    // `build` has returned.
    auto build = [&](const char* tag) {
        Sequence s = tw::Seq();
        s.Append(tw::LocalMoveX(go, 1.0f, 1.0f).OnComplete([&log, tag] {
             log.push_back(std::string(tag) + " inner");
         }))
            .AppendCallback([&log, tag] { log.push_back(std::string(tag) + " call"); })
            .OnComplete([&log, tag] { log.push_back(std::string(tag) + " done"); });
        return s;
    };
    Sequence killed = build("killed");
    Run(0.5);
    killed.Kill();
    Run(1.0);
    EXPECT_TRUE(log.empty());
    Sequence completed = build("completed");
    Run(0.25);
    // Completing at 0.25 s must still play the rest in timeline order: the inner tween's end, then
    // the appended callback, then the sequence's completion.
    completed.Kill(true);
    EXPECT_EQ(X(go), 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"completed inner", "completed call", "completed done"}));
}

TEST_F(TweenTest, TweenInsideASequenceIsDrivenOnlyByIt) {
    GameObject* go = Obj();
    // Made as an independent tween first, then taken over by Append, which must stop it from
    // advancing by itself.
    Tween inner = tw::LocalMoveX(go, 8.0f, 1.0f).SetEase(Ease::Linear);
    Sequence s = tw::Seq();
    s.AppendInterval(0.5f).Append(inner);
    Run(0.75);
    // The sequence gives the tween 0.25 s after its interval, so x is 2. Running by itself from
    // the beginning it would be at 6.
    EXPECT_NEAR(X(go), 2.0f, 1e-5f);
    // The adopted tween is not counted separately; only the sequence is.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);
    s.Pause();
    Run(0.5);
    EXPECT_NEAR(X(go), 2.0f, 1e-5f);
    Sequence other = tw::Seq();
    other.Append(inner);  // already taken: ignored
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
    GameObject* go = Obj();
    Sequence inner = tw::Seq();
    // Two passes of 0.5 s give the inner sequence a length of 1 s, and with the 0.25 s interval
    // the outer one lasts 1.25 s.
    inner.Append(tw::LocalMoveX(go, 1.0f, 0.25f).SetEase(Ease::Linear))
        .Append(tw::LocalMoveX(go, 0.0f, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2);
    Sequence outer = tw::Seq();
    int done = 0;
    outer.AppendInterval(0.25f).Append(inner).OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
    Run(0.5);
    EXPECT_NEAR(X(go), 1.0f, 1e-5f);
    Run(0.5);  // 1.0: second pass of the inner sequence, at its top
    EXPECT_NEAR(X(go), 1.0f, 1e-5f);
    Run(0.25);
    EXPECT_NEAR(X(go), 0.0f, 1e-5f);
    EXPECT_EQ(done, 1);
}

// --- value kinds ----------------------------------------------------------------------

TEST_F(TweenTest, WidgetAndFreeValuesReachTheirEnds) {
    GameObject* go = Obj();
    auto* image = go->AddComponent<Image>();
    auto* text = go->AddComponent<Text>();
    auto* panel = go->AddComponent<Panel>();
    auto* rt = go->AddComponent<RectTransform>();
    auto* slider = go->AddComponent<Slider>();
    // Set to zero so that the fade and the fill have a visible distance to cover.
    panel->alpha = 0.0f;
    image->fillAmount = 0.0f;
    float f = 0.0f;
    glm::vec3 v(0.0f);
    tw::Color(image, Color(1, 0, 0, 0.5f), 0.5f);
    tw::Fill(image, 0.75f, 0.5f);
    tw::Fade(text, 0.25f, 0.5f);
    tw::Fade(panel, 1.0f, 0.5f);
    tw::AnchorPos(rt, glm::vec2(30, 40), 0.5f);
    tw::AnchorPosY(rt, -5.0f, 0.5f);  // the later tween wins on y
    tw::Value(slider, 0.5f, 0.5f);
    tw::Float(nullptr, 2.0f, 4.0f, 0.5f, [&](float x) { f = x; });
    tw::Vec3(go, glm::vec3(1), glm::vec3(3), 0.5f, [&](const glm::vec3& x) { v = x; });
    tw::Scale(go, 2.0f, 0.5f);
    tw::Move(go, glm::vec3(1, 2, 3), 0.5f);
    Run(0.5);
    // The comparisons from here on are exact: a finished tween must write its end value itself and
    // not an interpolation that lands close to it.
    EXPECT_EQ(image->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(image->fillAmount, 0.75f);
    EXPECT_EQ(text->color.a, 0.25f);
    EXPECT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(30, -5));
    EXPECT_EQ(slider->value, 0.5f);
    EXPECT_EQ(f, 4.0f);
    EXPECT_EQ(v, glm::vec3(3));
    EXPECT_EQ(go->transform.localScale, glm::vec3(2));
    EXPECT_EQ(go->transform.Position(), glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
    GameObject* go = Obj();
    go->transform.SetLocalEulerAngles(glm::vec3(0, 350, 0));
    // From 350 to 10 degrees the short way is 20 degrees through 0. Going the long way would pass
    // 180 at half time.
    tw::LocalRotate(go, glm::vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    const glm::vec3 mid = go->transform.LocalEulerAngles();
    // Wrapped into 0..360 because the same angle may come back as slightly negative or near 360,
    // and both sides of the seam are accepted.
    const float y = std::fmod(mid.y + 360.0f, 360.0f);
    EXPECT_TRUE(y < 0.01f || y > 359.99f) << y;
    Run(0.5);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(glm::abs(glm::dot(go->transform.localRotation, Transform::FromEuler(glm::vec3(0, 10, 0)))),
                1.0f, 1e-6f);
}

TEST_F(TweenTest, TextRevealsLeftToRightAndEndsExactly) {
    GameObject* go = Obj();
    auto* scrambled = go->AddComponent<Text>();
    auto* plain = Obj("plain")->AddComponent<Text>();
    auto* rich = Obj("rich")->AddComponent<Text>();
    scrambled->text = "0";
    plain->text = "abcdef";
    rich->text = "";
    // Half of eight characters are revealed, and the other four hold digits as filler, so the text
    // already has its full length.
    tw::Text(scrambled, "12345678", 1.0f, true).SetEase(Ease::Linear);
    // Without scrambling, the old text stays visible after the revealed part. Half of three
    // characters rounds down to one, giving "X" followed by "bcdef".
    tw::Text(plain, "XYZ", 1.0f, false).SetEase(Ease::Linear);
    // Tags do not count as characters to reveal. Only "a" and "b" do, so at half time "a" is
    // shown, the next place is filler and both tags are complete.
    tw::Text(rich, "<b>ab</b>", 1.0f, true).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_EQ(scrambled->text.substr(0, 4), "1234");
    ASSERT_EQ(scrambled->text.size(), 8u);
    // The cast is needed because passing a negative char to std::isdigit is undefined.
    for (char ch : scrambled->text.substr(4)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch)));
    EXPECT_EQ(plain->text, "Xbcdef");
    ASSERT_EQ(rich->text.size(), 9u);
    EXPECT_EQ(rich->text.substr(0, 4), "<b>a");
    EXPECT_EQ(rich->text.substr(5), "</b>");
    Run(0.5);
    EXPECT_EQ(scrambled->text, "12345678");
    EXPECT_EQ(plain->text, "XYZ");
    EXPECT_EQ(rich->text, "<b>ab</b>");
}

TEST_F(TweenTest, ShakeAndPunchReturnToWhereTheyStarted) {
    GameObject* go = Obj();
    go->transform.SetLocalEulerAngles(glm::vec3(0, 0, 30));
    go->transform.localScale = glm::vec3(2.0f);
    const glm::quat startRot = go->transform.localRotation;
    tw::ShakeRotation(go, 0.5f, glm::vec3(0, 0, 15), 15, 90.0f, true);
    tw::PunchScale(go, glm::vec3(0.5f), 0.5f);
    float maxDz = 0.0f, maxOffAxis = 0.0f;
    bool scaled = false;
    // 31 frames of 1/64 s come to about 0.484 s, so all samples are taken before the 0.5 s effects
    // end.
    for (int i = 0; i < 31; ++i) {
        engine.Frame(1.0 / 64);
        const glm::vec3 e = go->transform.LocalEulerAngles();
        maxDz = std::max(maxDz, std::abs(e.z - 30.0f));
        // Angles just below 360 are really small negative ones. Adding 180, wrapping and
        // subtracting 180 turns 359.9 into -0.1, so a seam crossing is not taken for a large tilt.
        maxOffAxis =
            std::max({maxOffAxis, std::abs(e.x), std::abs(std::fmod(e.y + 180.0f, 360.0f) - 180.0f)});
        scaled = scaled || go->transform.localScale.x > 2.1f;
    }
    EXPECT_GT(maxDz, 3.0f);
    EXPECT_LE(maxDz, 15.01f);
    EXPECT_LT(maxOffAxis, 0.01f);
    EXPECT_TRUE(scaled);
    Run(0.25);
    // Both effects must put back the stored start exactly, or repeated shakes would slowly drift
    // the object.
    EXPECT_EQ(go->transform.localRotation, startRot);
    EXPECT_EQ(go->transform.localScale, glm::vec3(2.0f));
}

}  // namespace
