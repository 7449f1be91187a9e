/*
 * Checks that agents find their way over a navigation mesh built from one floor and a set of solid
 * boxes, and that the mesh follows changes to those boxes. NavScene loads a scene and puts the
 * floor and solids in it; a test then adds agents, gives them goals and runs simulated time. A
 * Probe hands the agents' positions to a callback at each physics step, so conditions can be
 * checked along the whole walk and not only at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

using namespace eng;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Records where its agents stand at every physics step.
struct Probe : Component {
    // Refs, so an agent destroyed during a run is noticed instead of read through a dead pointer.
    std::vector<Ref<NavAgent>> agents;
    std::function<void(const std::vector<glm::vec3>&)> onStep;
    void OnPhysicsStep() override {
        std::vector<glm::vec3> at;
        // An agent that is gone yields NaN coordinates, which keeps the list in step with the
        // agents' order.
        for (auto& a : agents) at.push_back(a ? a->transform().Position() : glm::vec3(NAN));
        if (onStep) onStep(at);
    }
};

// A solid given by the middle of its base, its full size and a turn about y in degrees.
struct Box {
    glm::vec3 pos;
    glm::vec3 size;
    float yaw = 0.0f;
};

// A 12 x 8 floor (x -6..6, z -4..4, top at y 0) with the given solid boxes.
class NavScene {
  public:
    explicit NavScene(const std::vector<Box>& solids) {
        // The scene has to be loaded before anything is created, so that the floor, solids and
        // agents belong to the active scene, the one whose NavWorld is looked up later.
        e.RegisterScene(0, "Nav", [](Scene&) {});
        e.LoadSceneNow(0);
        GameObject* floor = CreateObject("Floor");
        floor->AddComponentWith<NavSurface>([](NavSurface& s) {
            // The slab is 0.2 thick and centred at -0.1, which puts its top exactly at y 0.
            s.center = {0.0f, -0.1f, 0.0f};
            s.size = {12.0f, 0.2f, 8.0f};
        });
        for (size_t i = 0; i < solids.size(); ++i)
            obstacles.push_back(AddSolid(solids[i], "Solid" + std::to_string(i)));
    }

    NavObstacle* AddSolid(const Box& b, const std::string& name) {
        GameObject* go = CreateObject(name);
        go->transform.localPosition = b.pos;
        go->transform.SetLocalEulerAngles({0.0f, b.yaw, 0.0f});
        return go->AddComponentWith<NavObstacle>([&](NavObstacle& o) {
            // Raised by half the height so that the box stands on its position: a height of 1
            // spans y 0 to 1.
            o.center = {0.0f, b.size.y * 0.5f, 0.0f};
            o.size = b.size;
        });
    }

    NavAgent* AddAgent(glm::vec3 at, const std::string& name = "Agent") {
        GameObject* go = CreateObject(name);
        go->transform.localPosition = at;
        return go->AddComponent<NavAgent>();
    }

    // Footprints of the enabled solids, as the mesh sees them.
    std::vector<NavFootprint> Footprints() const {
        std::vector<NavFootprint> out;
        for (NavObstacle* o : obstacles)
            if (o->IsActiveAndEnabled())
                out.push_back(NavFootprint::Of({o->transform().WorldMatrix(), o->center, o->size}));
        return out;
    }

    void Run(double seconds) { e.RunFor(seconds, kDt); }

    // Owns the objects and components that the tests hold by raw pointer, so those stay valid only
    // while the NavScene lives.
    Engine e;
    std::vector<NavObstacle*> obstacles;
};

// Distance on the floor plane; height is left out because the agent's y may differ slightly from
// the goal's.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

// A walk across the floor goes round every solid piece and ends on the goal.
TEST(NavAgent, WalksAroundSolidsAndStopsOnTheGoal) {
    struct Case {
        const char* name;
        std::vector<Box> solids;
        glm::vec3 from, to;
    };
    // The two walls cover z -4 to -0.8 and 0.8 to 4, leaving a gap 1.6 wide in the middle, so a
    // walk from z 3 to z 3 has to swing in to pass. The chairs stand only 0.3 apart, less than the
    // 0.6 an agent of radius 0.3 needs, so the way leads round the whole row.
    const std::vector<Case> cases = {
        {"one table", {{{0, 0, 0}, {2, 1, 2}}}, {-4, 0, 0}, {4, 0, 0}},
        {"turned table", {{{0, 0, 0}, {3, 1, 1}, 45.0f}}, {-4, 0, -2}, {4, 0, 2}},
        {"wall with a gap",
         {{{0, 0, -2.4f}, {0.3f, 3, 3.2f}}, {{0, 0, 2.4f}, {0.3f, 3, 3.2f}}},
         {-4, 0, 3},
         {4, 0, 3}},
        {"row of chairs",
         {{{-1, 0, 0}, {0.7f, 1, 0.7f}}, {{0, 0, 0.1f}, {0.7f, 1, 0.7f}}, {{1, 0, 0}, {0.7f, 1, 0.7f}}},
         {0, 0, -3},
         {0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavScene s(c.solids);
        NavAgent* a = s.AddAgent(c.from);
        a->speed = 2.0f;
        a->SetDestination(c.to);
        // Taken once before the walk, which is enough here because the solids do not move.
        const std::vector<NavFootprint> prints = s.Footprints();
        int inside = 0, steps = 0;
        float facing = 1.0f;
        auto* probe = CreateObject("Probe")->AddComponent<Probe>();
        probe->agents = {a};
        probe->onStep = [&](const std::vector<glm::vec3>& at) {
            ++steps;
            for (const NavFootprint& f : prints) inside += f.Contains({at[0].x, at[0].z});
            // Facing is sampled only above 1.5 of the top speed 2, since the direction means
            // little while the agent starts or brakes. The lowest value is kept; above 0.5 means
            // never more than 60 degrees off.
            const glm::vec3 v = a->Velocity();
            if (glm::length(v) > 1.5f)
                facing = std::min(facing, glm::dot(glm::normalize(v), a->transform().Forward()));
        };
        s.Run(15.0);
        // Fifteen seconds at 50 steps a second is about 750. Without this check, a probe that
        // never ran would leave the count inside at zero and pass.
        EXPECT_GT(steps, 700);
        EXPECT_EQ(inside, 0);
        EXPECT_LT(Flat(a->transform().Position(), c.to), 0.05f);
        EXPECT_NEAR(a->transform().Position().y, 0.0f, 0.06f);
        EXPECT_FALSE(a->HasPath());
        EXPECT_EQ(glm::length(a->Velocity()), 0.0f);
        EXPECT_GT(facing, 0.5f) << "turns towards where it walks";
    }
}

// Points off the mesh: the agent is put on it, and a goal off it becomes the nearest point on it.
TEST(NavAgent, OffMeshPointsSnapToTheNearestPointOnTheMesh) {
    NavScene s({{{0, 0, 0}, {2, 1, 2}}});
    NavAgent* a = s.AddAgent({-9.0f, 0.0f, 0.0f});
    // One frame is enough for the agent to be placed on the mesh.
    s.Run(kDt);
    ASSERT_TRUE(a->OnMesh());
    // The floor ends at x = -6; the walkable edge keeps the radius (0.3) clear of it.
    EXPECT_NEAR(a->transform().Position().x, -5.7f, 0.12f);
    a->SetDestination({3.0f, 0.0f, 9.0f});
    // The goal is already corrected when it is set, before any frame runs: the floor ends at z 4,
    // less the radius 0.3 gives 3.7.
    EXPECT_NEAR(a->Destination().z, 3.7f, 0.12f);
    s.Run(12.0);
    EXPECT_FALSE(a->HasPath());
    EXPECT_LT(Flat(a->transform().Position(), {3.0f, 0.0f, 3.7f}), 0.15f);
    // A goal inside a solid piece ends beside it.
    a->SetDestination({0.0f, 0.0f, 0.0f});
    s.Run(10.0);
    EXPECT_FALSE(a->HasPath());
    for (const NavFootprint& f : s.Footprints())
        EXPECT_FALSE(f.Contains({a->transform().Position().x, a->transform().Position().z}));
    // The box reaches 1 from its centre and the agent keeps 0.3 off, so the nearest standing place
    // is 1.3 away; ending farther than 1.5 would mean a poor choice of point.
    EXPECT_LT(Flat(a->transform().Position(), {0, 0, 0}), 1.5f);
}

// Pieces enabled, moved or disabled after the mesh is built change only the tiles under them.
TEST(NavWorld, ObstacleChangesRebuildTheTilesUnderThem) {
    NavScene s({});
    NavAgent* a = s.AddAgent({-4.0f, 0.0f, 0.0f});
    // The mesh is built during this frame, so its build and tile counts are read only afterwards.
    s.Run(kDt);
    NavWorld* w = NavWorld::For(*s.e.ActiveScene());
    EXPECT_EQ(w->Builds(), 1);
    const int tiles = w->Mesh().TileCount();
    // The later check for fewer rebuilds than tiles says something only if the floor is split into
    // several.
    EXPECT_GT(tiles, 4);

    // The change takes the pointer by reference, so the first step can create the wall and the
    // later ones alter that same wall.
    struct Step {
        const char* name;
        std::function<void(NavObstacle*&)> change;
    };
    NavObstacle* wall = nullptr;
    const std::vector<Step> steps = {
        {"enabled",
         [&](NavObstacle*& o) {
             o = s.AddSolid({{0, 0, 0}, {0.4f, 2, 5}}, "Wall");
         }},
        {"moved", [](NavObstacle*& o) { o->gameObject()->transform.localPosition.x = 1.0f; }},
        {"resized",
         [](NavObstacle*& o) {
             // A new size has to be announced with MarkChanged, whereas the step before shows that
             // a moved transform is picked up without a call.
             o->size.z = 5.6f;
             o->MarkChanged();
         }},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        const int before = w->TileRebuilds();
        st.change(wall);
        // The previous step left the agent at the goal, so it is put back to walk the changed
        // floor again.
        a->Warp({-4.0f, 0.0f, 0.0f});
        a->SetDestination({4.0f, 0.0f, 0.0f});
        int inside = 0;
        auto* probe = CreateObject("Probe")->AddComponent<Probe>();
        probe->agents = {a};
        probe->onStep = [&](const std::vector<glm::vec3>& at) {
            for (const NavFootprint& f : s.Footprints()) inside += f.Contains({at[0].x, at[0].z});
        };
        s.Run(14.0);
        // The callback refers to locals of this pass of the loop, so the probe must not run on
        // into the next one.
        Destroy(probe->gameObject());
        EXPECT_EQ(inside, 0);
        EXPECT_GT(w->TileRebuilds(), before);
        EXPECT_LT(w->TileRebuilds() - before, tiles) << "only the tiles under the change";
        EXPECT_LT(Flat(a->transform().Position(), {4, 0, 0}), 0.05f);
    }
    // After three changes the count is still 1: they were handled by replacing tiles, not by
    // building the whole mesh again.
    EXPECT_EQ(w->Builds(), 1);
    // Disabled: the straight way is open again.
    wall->SetEnabled(false);
    a->Warp({-4.0f, 0.0f, 0.0f});
    a->SetDestination({4.0f, 0.0f, 0.0f});
    float widest = 0.0f;
    auto* probe = CreateObject("Probe")->AddComponent<Probe>();
    probe->agents = {a};
    // Keeps the largest sideways distance from the straight line. The wall was 5.6 deep, so a walk
    // still going round it would reach beyond z 2.8.
    probe->onStep = [&](const std::vector<glm::vec3>& at) { widest = std::max(widest, std::fabs(at[0].z)); };
    s.Run(8.0);
    EXPECT_LT(widest, 0.2f);
    EXPECT_LT(Flat(a->transform().Position(), {4, 0, 0}), 0.05f);
}

// Agents walking into each other pass without overlapping; a disabled one stays where it is.
TEST(NavAgent, AgentsAvoidEachOtherAndDisabledOnesStandStill) {
    NavScene s({});
    NavAgent* a = s.AddAgent({-4.0f, 0.0f, 0.0f}, "A");
    // B starts 0.05 to the side, so the two do not meet exactly head-on.
    NavAgent* b = s.AddAgent({4.0f, 0.0f, 0.05f}, "B");
    a->SetDestination({4.0f, 0.0f, 0.0f});
    b->SetDestination({-4.0f, 0.0f, 0.0f});
    // Starts far above any real distance, so the first step replaces it.
    float closest = 1e9f;
    auto* probe = CreateObject("Probe")->AddComponent<Probe>();
    probe->agents = {a, b};
    probe->onStep = [&](const std::vector<glm::vec3>& at) {
        closest = std::min(closest, Flat(at[0], at[1]));
    };
    s.Run(12.0);
    // The two radii add up to 0.6; the bound leaves 0.15 of tolerance while they squeeze past.
    EXPECT_GT(closest, 0.45f) << "two agents of radius 0.3";
    EXPECT_LT(Flat(a->transform().Position(), {4, 0, 0}), 0.05f);
    EXPECT_LT(Flat(b->transform().Position(), {-4, 0, 0}), 0.05f);

    // Off: it keeps its place and its velocity is zero; a destination set meanwhile waits for it.
    a->SetEnabled(false);
    // Compared exactly below: a disabled agent must not drift even slightly in two seconds.
    const glm::vec3 held = a->transform().Position();
    a->SetDestination({0.0f, 0.0f, 2.0f});
    s.Run(2.0);
    EXPECT_EQ(a->transform().Position(), held);
    EXPECT_EQ(a->Velocity(), glm::vec3(0.0f));
    a->SetEnabled(true);
    s.Run(6.0);
    EXPECT_LT(Flat(a->transform().Position(), {0, 0, 2}), 0.05f);

    // Steering by velocity, and holding still while stopped.
    a->SetVelocity({1.0f, 0.0f, 0.0f});
    s.Run(1.0);
    EXPECT_GT(a->transform().Position().x, 0.5f);
    a->isStopped = true;
    // Gives the agent a second to come to rest before its place is noted, so that braking is not
    // taken for movement.
    s.Run(1.0);
    const glm::vec3 stop = a->transform().Position();
    s.Run(1.0);
    EXPECT_LT(Flat(a->transform().Position(), stop), 0.01f);
}
