/*
 * Drives an Engine frame by frame and checks how components, coroutines, scenes, transforms, rays,
 * cameras, input and animation respond. A test puts an Engine on the stack first, because free
 * functions such as CreateObject, Destroy and Physics::Raycast act on it without being handed it.
 * Small probe components write what happens to them into logs or counters, which the tests compare
 * after calls to Frame or RunFor. Much of what is pinned down is timing: which effects happen
 * inside the call itself, and which wait for a coming frame or its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

// Frames of 1/60 s deliberately differ from the physics step, so tests can tell the two rates
// apart.
constexpr double kDt = 1.0 / 60.0;

struct Recorder : Component {
    // Not owned. While it is null, Put drops the entry, so a recorder without a log is harmless.
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Put(const char* s) {
        if (log) log->push_back(id + ":" + s);
    }
    void OnCreate() override { Put("create"); }
    void OnEnable() override { Put("enable"); }
    void OnSetup() override { Put("setup"); }
    void OnFrame() override { Put("frame"); }
    void OnDisable() override { Put("disable"); }
    void OnDestroy() override { Put("destroy"); }
};

struct Counter : Component {
    int physics = 0, frames = 0;
    void OnPhysicsStep() override { ++physics; }
    void OnFrame() override { ++frames; }
};

// The callback fills in the fields before OnCreate runs. Setting them on the returned pointer
// instead would lose the "create" and "enable" entries, since on an active object both happen
// inside this call.
Recorder* AddRecorder(GameObject* go, std::vector<std::string>& log, std::string id) {
    return go->AddComponentWith<Recorder>([&](Recorder& r) {
        r.log = &log;
        r.id = std::move(id);
    });
}

}  // namespace

TEST(Lifecycle, StepsRunInOrderAndSetupOnceBeforeFirstFrame) {
    std::vector<std::string> log;  // outlives the engine that writes to it
    Engine e;
    e.RegisterScene(0, "T", [](Scene&) {});
    e.LoadSceneNow(0);
    AddRecorder(CreateObject("a"), log, "a");
    AddRecorder(CreateObject("b"), log, "b");
    // Creation and enabling are immediate and finish for one object before the next is made; setup
    // has to wait for a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    log.clear();
    e.Frame(kDt);
    e.Frame(kDt);
    // Both setups come before either frame step, so a component's first OnFrame can rely on its
    // neighbours being set up. The second Frame adds no setup entries.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:setup", "b:setup", "a:frame", "b:frame", "a:frame", "b:frame"}));
}

namespace {
// Sets up but has no frame step of its own, which the scene stops calling;
// it may wake another object during its frame's steps.
struct SetupOnly : Component {
    // Used without a null check, so it must be set before the component's first frame.
    std::vector<std::string>* log = nullptr;
    std::string id;
    void OnSetup() override { log->push_back(id + ":setup"); }
};
// Wakes its sleeper from inside a frame step, and just once: the pointer is cleared, so later
// frames do nothing.
struct Waker : Component {
    GameObject* sleeper = nullptr;
    void OnFrame() override {
        if (sleeper) sleeper->SetActive(true);
        sleeper = nullptr;
    }
};
}  // namespace

TEST(Lifecycle, ComponentsWithoutAFrameStepAreStillSetUpInOrder) {
    std::vector<std::string> log;  // outlives the engine that writes to it
    Engine e;
    e.RegisterScene(0, "T", [](Scene&) {});
    e.LoadSceneNow(0);
    AddRecorder(CreateObject("a"), log, "a");
    CreateObject("b")->AddComponentWith<SetupOnly>([&](SetupOnly& s) {
        s.log = &log;
        s.id = "b";
    });
    // Placing b between two recorders shows that its setup keeps its place in creation order,
    // although b adds nothing to the frame steps.
    AddRecorder(CreateObject("c"), log, "c");
    log.clear();
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a:setup", "b:setup", "c:setup", "a:frame", "c:frame", "a:frame",
                                             "c:frame"}));
    // Woken during a frame's steps, it is set up in that frame, before the later ones step.
    auto* waker = CreateObject("w")->AddComponent<Waker>();
    GameObject* late = CreateObject("late");
    // Deactivated before the component is added, so the component stays dormant until the waker
    // acts.
    late->SetActive(false);
    late->AddComponentWith<SetupOnly>([&](SetupOnly& s) {
        s.log = &log;
        s.id = "late";
    });
    // Added after the waker, so d still has its step to come when the sleeper wakes. That makes
    // the position of "late:setup" visible in the log.
    AddRecorder(CreateObject("d"), log, "d");
    e.Frame(kDt);  // sets up the waker and d
    log.clear();
    waker->sleeper = late;
    e.Frame(kDt);
    // The waker steps between c and d and logs nothing itself; the setup it causes lands exactly
    // there.
    EXPECT_EQ(log, (std::vector<std::string>{"a:frame", "c:frame", "late:setup", "d:frame"}));
}

TEST(Lifecycle, InactiveObjectDefersCreationUntilActivated) {
    std::vector<std::string> log;  // outlives the engine that writes to it
    Engine e;
    GameObject* go = CreateObject("x");
    go->SetActive(false);
    AddRecorder(go, log, "x");
    e.Frame(kDt);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    e.Frame(kDt);
    // The whole sequence runs in order once the object is active, and nothing from the inactive
    // frame is made up for: there is one "x:frame", not two.
    EXPECT_EQ(log, (std::vector<std::string>{"x:create", "x:enable", "x:setup", "x:frame"}));
    log.clear();
    go->SetActive(false);
    // No frame is run before this check, so OnDisable is called within SetActive itself.
    EXPECT_EQ(log, (std::vector<std::string>{"x:disable"}));
}

TEST(Lifecycle, DestroyIsDeferredAndRefsReadAbsentAfterwards) {
    std::vector<std::string> log;  // outlives the engine that writes to it
    Engine e;
    GameObject* parent = CreateObject("p");
    GameObject* child = CreateObject("c", parent);
    Recorder* r = AddRecorder(child, log, "c");
    Ref<GameObject> pref(parent);
    Ref<Recorder> rref(r);
    // Gets creation, setup and a first step out of the way, so that the log holds just the
    // teardown after the clear.
    e.Frame(kDt);
    log.clear();
    Destroy(parent);
    EXPECT_TRUE(pref);  // still there until the end of the frame
    EXPECT_TRUE(rref);
    EXPECT_EQ(e.FindByPath("p"), nullptr);  // but no longer found
    e.Frame(kDt);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(rref);
    // Destroying the parent takes the child along, disable before destroy. The missing "c:frame"
    // shows that a doomed component no longer steps in its last frame.
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:destroy"}));
}

TEST(Lifecycle, DestroyingOnlyAComponentKeepsItsObject) {
    Engine e;
    GameObject* go = CreateObject("o");
    auto* c = go->AddComponent<Counter>();
    Ref<Counter> ref(c);
    Destroy(c);
    // The lookup skips the component at once, though its memory is released later; the Ref turns
    // false after the frame.
    EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
    e.Frame(kDt);
    EXPECT_FALSE(ref);
    EXPECT_NE(e.FindByPath("o"), nullptr);
}

TEST(Lifecycle, PhysicsStepsAreFixed) {
    Engine e;
    auto* c = CreateObject("o")->AddComponent<Counter>();
    e.Frame(kDt);  // set-up frame
    // The set-up frame may already have run physics steps, so the count is taken relative to this
    // point.
    const int before = c->physics;
    e.RunFor(1.0, kDt);
    // One second gives 50 steps, a fixed step of 0.02 s, spread over 60 frames, so some frames run
    // no step. The frame count of 61 is those 60 plus the set-up frame.
    EXPECT_EQ(c->physics - before, 50);
    EXPECT_EQ(c->frames, 61);
}

namespace {
struct Waiter : Component {
    std::vector<std::string> log;
    bool flag = false;
    // StartRoutine runs the body up to its first co_await straight away, which is why "start"
    // carries the number of the frame already finished.
    Routine WaitZero() {
        log.push_back("start@" + std::to_string(Time::FrameCount()));
        co_await Wait(0);
        log.push_back("resumed@" + std::to_string(Time::FrameCount()));
    }
    Routine WaitSeconds(double s) {
        co_await Wait(s);
        log.push_back("after@" + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        co_await NextFrame();
        log.push_back("child");
    }
    // Stops its own routine before it has ever suspended. The body carries on to the co_await and
    // ends there, so "after" is never logged.
    Routine StopsItself() {
        log.push_back("before");
        StopAllRoutines();
        co_await NextFrame();
        log.push_back("after");
    }
    // Endless by design. StopAllRoutines does not cut the body short; the loop goes round to the
    // next co_await and is never resumed from it.
    Routine Ticker() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
            if (flag) StopAllRoutines();
        }
    }
    Routine Parent() {
        // Suspends the parent until the child has run to its end, so "child" comes before "parent"
        // in the log.
        co_await Child();
        log.push_back("parent");
        co_await Until([this] { return flag; });
        log.push_back("flag");
    }
};
}  // namespace

TEST(Routines, WaitZeroResumesNextFrame) {
    Engine e;
    auto* w = CreateObject("w")->AddComponent<Waiter>();
    e.Frame(kDt);  // frame 1
    w->StartRoutine(w->WaitZero());
    e.Frame(kDt);  // frame 2
    EXPECT_EQ(w->log, (std::vector<std::string>{"start@1", "resumed@2"}));
}

TEST(Routines, WaitSecondsResumesOnTheFrameThatReachesTheTime) {
    struct Case {
        double wait;
        int expectFrame;
    };
    // The wait starts at time 1/60, after frame 1. For 0.1 s it ends at 7/60, which is frame 7;
    // 0.5 s ends at 31/60, frame 31; a wait of exactly one frame ends at frame 2.
    for (Case c : {Case{0.1, 7}, Case{0.5, 31}, Case{1.0 / 60.0, 2}}) {
        // A new engine per case starts the clock and the frame counter over, which the expected
        // frame numbers depend on.
        Engine e;
        auto* w = CreateObject("w")->AddComponent<Waiter>();
        e.Frame(kDt);  // frame 1, time 1/60
        w->StartRoutine(w->WaitSeconds(c.wait));
        e.RunFor(1.0, kDt);
        // Must be an ASSERT, since the next line reads log[0].
        ASSERT_EQ(w->log.size(), 1u) << c.wait;
        EXPECT_EQ(w->log[0], "after@" + std::to_string(c.expectFrame)) << c.wait;
    }
}

TEST(Routines, NestedAndUntil) {
    Engine e;
    auto* w = CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Parent());
    e.Frame(kDt);
    e.Frame(kDt);
    // With flag still false the routine stays parked in Until, so nothing follows "parent".
    EXPECT_EQ(w->log, (std::vector<std::string>{"child", "parent"}));
    w->flag = true;
    e.Frame(kDt);
    EXPECT_EQ(w->log.back(), "flag");
}

TEST(Routines, ARoutineCanStopItselfAndItsSiblings) {
    Engine e;
    auto* w = CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Ticker());
    e.Frame(kDt);
    w->flag = true;
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_EQ(w->log, (std::vector<std::string>{"tick", "tick"}));
    w->log.clear();
    w->StartRoutine(w->StopsItself());  // stops while still being started: never resumes
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_EQ(w->log, (std::vector<std::string>{"before"}));
}

TEST(Routines, StopWhenObjectDeactivatedOrDestroyed) {
    Engine e;
    GameObject* a = CreateObject("a");
    GameObject* b = CreateObject("b");
    auto* wa = a->AddComponent<Waiter>();
    auto* wb = b->AddComponent<Waiter>();
    wa->StartRoutine(wa->WaitSeconds(0.1));
    wb->StartRoutine(wb->WaitSeconds(0.1));
    a->SetActive(false);
    Destroy(b);
    // Half a second is well past the 0.1 s wait, so a surviving routine would have logged by now.
    e.RunFor(0.5, kDt);
    a->SetActive(true);
    e.RunFor(0.5, kDt);
    // Reactivating a does not revive its routine. The log of b went away with its object, so the
    // routine count below covers that one.
    EXPECT_TRUE(wa->log.empty());
    EXPECT_EQ(e.ActiveScene() ? e.ActiveScene()->RoutineCount() : e.PersistentScene().RoutineCount(), 0u);
}

TEST(Scenes, LoadHappensAtEndOfFrameAndKeepOnLoadSurvives) {
    Engine e;
    int builds = 0;
    e.RegisterScene(0, "A", [&](Scene& s) {
        ++builds;
        s.CreateObject("inA");
    });
    e.RegisterScene(1, "B", [&](Scene& s) { s.CreateObject("inB"); });
    // Runs the builder within the call, giving the first of the two builds counted at the end.
    e.LoadSceneNow(0);
    GameObject* keeper = CreateObject("keeper");
    keeper->AddComponent<Counter>();
    e.KeepOnLoad(keeper);
    Ref<GameObject> inA(e.FindByPath("inA"));
    e.LoadScene(1);
    // LoadScene only files a request, so the old scene stays active until the frame ends.
    EXPECT_EQ(e.ActiveScene()->BuildIndex(), 0);
    e.Frame(kDt);
    EXPECT_EQ(e.ActiveScene()->BuildIndex(), 1);
    EXPECT_FALSE(inA);
    EXPECT_NE(e.FindByPath("keeper"), nullptr);
    EXPECT_NE(e.FindObjectOfType<Counter>(), nullptr);
    e.LoadScene(0);
    e.Frame(kDt);
    EXPECT_EQ(builds, 2);  // a load builds the scene anew
}

TEST(Scenes, AsyncLoadReportsRisingProgressThenActivates) {
    Engine e;
    e.RegisterScene(0, "A", [](Scene&) {});
    e.RegisterScene(1, "B", [](Scene&) {});
    e.LoadSceneNow(0);
    auto op = e.LoadSceneAsync(1);
    // Lies below any real progress value, so the first comparison passes.
    float last = -1;
    int frames = 0;
    // The limit of 20 frames keeps a load that never finishes from hanging the test.
    while (!op->isDone && frames < 20) {
        EXPECT_GE(op->progress, last);
        last = op->progress;
        e.Frame(kDt);
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(e.ActiveScene()->BuildIndex(), 1);
}

TEST(Scenes, SearchByPathTagAndType) {
    Engine e;
    GameObject* k = CreateObject("Kitchen");
    GameObject* grid = CreateObject("Grid", k);
    GameObject* slot = CreateObject("Slot03", grid);
    slot->tag = "CellBackGround";
    EXPECT_EQ(e.FindByPath("Kitchen/Grid/Slot03"), slot);
    EXPECT_EQ(e.FindByPath("Kitchen/Nope"), nullptr);
    EXPECT_EQ(e.FindWithTag("CellBackGround"), slot);
    grid->SetActive(false);
    // The slot itself is still active; it is hidden because its parent is not.
    EXPECT_EQ(e.FindWithTag("CellBackGround"), nullptr);
}

TEST(Transforms, WorldPoseThroughParentsAndEulerRoundTrip) {
    Engine e;
    GameObject* p = CreateObject("p");
    GameObject* c = CreateObject("c", p);
    p->transform.localPosition = {1, 2, 3};
    p->transform.SetLocalEulerAngles({0, 90, 0});
    c->transform.localPosition = {0, 0, 1};
    // A turn of 90 degrees about Y takes the child's +Z offset to +X, so (0,0,1) becomes (1,0,0),
    // and adding (1,2,3) gives (2,2,3).
    const glm::vec3 w = c->transform.Position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);
    // Angles such as 270 and 350 must come back as they are, not as -90 and -10.
    for (glm::vec3 eul : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350)}) {
        const glm::vec3 back = Transform::ToEuler(Transform::FromEuler(eul));
        EXPECT_NEAR(back.x, eul.x, 1e-3);
        EXPECT_NEAR(back.y, eul.y, 1e-3);
        EXPECT_NEAR(back.z, eul.z, 1e-3);
    }
    // Re-parenting keeps the world pose unless told otherwise.
    GameObject* other = CreateObject("o");
    other->transform.localPosition = {5, 0, 0};
    // Keeping world x at 2 under a parent at x = 5 makes the local x -3. The next SetParent passes
    // false, which keeps that local value and lets the world pose change.
    c->SetParent(other, true);
    EXPECT_NEAR(c->transform.Position().x, 2, 1e-5);
    c->SetParent(p, false);
    EXPECT_NEAR(c->transform.localPosition.x - (-3.0f), 0, 1e-5);
}

TEST(Rays, NearestEnabledColliderWins) {
    Engine e;
    auto make = [](const char* n, float z) {
        GameObject* g = CreateObject(n);
        g->transform.localPosition = {0, 0, z};
        // The default box is one unit wide, so its near face at z = 5 is met at distance 4.5.
        return g->AddComponent<BoxCollider>();
    };
    BoxCollider* nearBox = make("near", 5);
    make("far", 10);
    GameObject* s = CreateObject("sphere");
    // Sits between the two boxes, so it becomes the nearest hit once the near box is disabled.
    s->transform.localPosition = {0, 0, 7};
    s->AddComponent<SphereCollider>();
    Ray r{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(r, hit));
    EXPECT_EQ(hit.gameObject->name, "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    nearBox->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(r, hit));
    EXPECT_EQ(hit.gameObject->name, "sphere");
    EXPECT_FALSE(Physics::Raycast(Ray{{3, 0, 0}, {0, 0, 1}}, hit));
}

TEST(Cameras, OrthographicScreenPointsMapToWorldAndBack) {
    Engine e;
    e.SetScreenSize({1080, 1920});
    GameObject* g = CreateObject("cam");
    g->transform.localPosition = {0, 0, -20};
    auto* cam = g->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the visible height in world units. 1920 pixels cover 19.2 units, or 100 pixels per
    // unit, so half the width is 5.4.
    cam->orthographicSize = 9.6f;
    // The third coordinate is the distance from the camera: 20 in front of z = -20 is world z = 0.
    const glm::vec3 centre = cam->ScreenToWorldPoint({540, 960, 20});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_NEAR(centre.z, 0, 1e-3);
    const glm::vec3 corner = cam->ScreenToWorldPoint({1080, 1920, 20});
    EXPECT_NEAR(corner.x, 5.4f, 1e-3);
    EXPECT_NEAR(corner.y, 9.6f, 1e-3);
    // At 100 pixels per unit, x is 540 + 270 = 810 and y is 960 - 480 = 480, so screen y grows
    // upwards.
    const glm::vec3 sp = cam->WorldToScreenPoint({2.7f, -4.8f, 0});
    EXPECT_NEAR(sp.x, 810, 1e-2);
    EXPECT_NEAR(sp.y, 480, 1e-2);
    // A ray from a screen point hits what is drawn there.
    GameObject* box = CreateObject("box");
    box->transform.localPosition = {2.7f, -4.8f, 0};
    box->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({810, 480}), hit));
    EXPECT_EQ(hit.gameObject, box);
}

TEST(Pointer, QuickTapShowsDownAndUpInSeparateFrames) {
    Engine e;
    // Both events arrive before a single frame has run. Reporting them together would hide the
    // press, so the release is held back for the next frame.
    e.GetInput().PushPointerDown({10, 10});
    e.GetInput().PushPointerUp({10, 10});
    e.Frame(kDt);
    EXPECT_TRUE(e.GetInput().PointerDown());
    EXPECT_TRUE(e.GetInput().PointerHeld());
    EXPECT_FALSE(e.GetInput().PointerUp());
    e.Frame(kDt);
    EXPECT_FALSE(e.GetInput().PointerDown());
    EXPECT_TRUE(e.GetInput().PointerUp());
    e.Frame(kDt);
    EXPECT_FALSE(e.GetInput().PointerUp());
}

TEST(Animation, EventsFireOnceAtTheirClipTimes) {
    Engine e;
    auto* a = CreateObject("m")->AddComponent<Animator>();
    AnimationClip idle{"Idle", 1.0f, true, nullptr, {}};
    AnimationClip leave{"Leave", 1.0f, false, nullptr, {{0.4f, "Grab"}, {0.9f, "Finish"}}};
    a->AddState(idle);
    a->AddState(leave);
    // Names the state to play, based on the integer parameter, so setting Random is what makes the
    // animator leave Idle.
    a->selector = [](const Animator& an) { return an.GetInteger("Random") > 0 ? "Leave" : "Idle"; };
    std::vector<std::string> got;
    a->AddEventListener(
        [&](const std::string& n) { got.push_back(n + "@" + std::to_string(Time::FrameCount())); });
    e.Frame(kDt);
    a->SetInteger("Random", 1);
    // Runs 20 frames, far beyond both event times. Exactly two entries show that neither event
    // fires again while the selector keeps answering "Leave".
    e.RunFor(2.0, 0.1);
    EXPECT_EQ(got.size(), 2u);
    // Only the name is compared; the frame number after it is not fixed by this test.
    EXPECT_EQ(got[0].substr(0, 4), "Grab");
    EXPECT_EQ(got[1].substr(0, 6), "Finish");
}
