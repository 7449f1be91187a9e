/*
 * Keeps a Detour navigation mesh and crowd matched to one scene and walks its agents. Refresh
 * compares the boxes of the scene's surfaces and obstacles with the copies kept from the last
 * pass, then rebuilds the whole mesh or just the touched tiles. A whole rebuild also replaces the
 * crowd and places the agents anew. Step refreshes first, hands changed settings and goals to the
 * crowd, advances it and writes positions, velocities and headings back. An agent's slot_ is its
 * index in the current crowd and is -1 while it has no place there.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/util/Log.h"

namespace eng {

namespace {

struct Tracked {
    Ref<Component> owner;
    NavBox box;
};

// The matrix is compared bit by bit, so even 0.0 against -0.0 counts as a move; that costs a
// rebuild but misses no change.
bool SameBox(const NavBox& a, const NavBox& b) {
    return std::memcmp(&a.world, &b.world, sizeof a.world) == 0 && a.center == b.center && a.size == b.size;
}

template <class T>
NavBox BoxOf(const T& c) {
    return NavBox{c.gameObject()->transform.WorldMatrix(), c.center, c.size};
}

// Negative settings are clamped here, and SyncParams repeats the same clamps to detect a change,
// so the two must be altered together.
dtCrowdAgentParams AgentParams(const NavAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.0f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    // The 0.05 floor keeps tiny agents looking around: radius 0.3 gives ranges of 2.4 and 9,
    // radius 0 still gives 0.4 and 1.5.
    p.collisionQueryRange = std::max(p.radius, 0.05f) * 8.0f;
    p.pathOptimizationRange = std::max(p.radius, 0.05f) * 30.0f;
    // No separation: it would push standing agents off the points they wait on.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Avoidance also shies from the mesh's edges, so the last stretch to a
    // goal by a wall or a chair is walked straight.
    if (!a.NearGoal()) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

void Grow(glm::vec2& lo, glm::vec2& hi, const NavFootprint& f) {
    lo = glm::min(lo, f.lo);
    hi = glm::max(hi, f.hi);
}

}  // namespace

struct NavWorld::Impl {
    NavMesh mesh;
    dtCrowd* crowd = nullptr;
    std::vector<Ref<NavAgent>> agents;  // the enabled ones, in the order they joined
    std::vector<Tracked> surfaces, obstacles;
    unsigned long long surfaceGen = ~0ull, obstacleGen = ~0ull;
    // Set after the first full build even if it found no floor, so an empty scene is not rebuilt
    // on every frame.
    bool built = false;

    // The destructor body runs before the members are destroyed, so the crowd goes while the mesh
    // it points to still exists.
    ~Impl() { dtFreeCrowd(crowd); }

    std::vector<NavBox> Boxes(const std::vector<Tracked>& v) const {
        std::vector<NavBox> out;
        out.reserve(v.size());
        for (const Tracked& t : v) out.push_back(t.box);
        return out;
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}

NavWorld::~NavWorld() {
    worlds_.erase(std::remove(worlds_.begin(), worlds_.end(), this), worlds_.end());
}

// A world already marked for destruction is passed over, so asking again makes a fresh one.
// OnCreate puts the new world in worlds_, where the next call finds it.
NavWorld* NavWorld::For(Scene& scene) {
    for (NavWorld* w : worlds_)
        if (w->gameObject() && w->gameObject()->GetScene() == &scene && !w->IsDestroyRequested()) return w;
    return scene.CreateObject("NavWorld")->AddComponent<NavWorld>();
}

void NavWorld::OnCreate() {
    if (std::find(worlds_.begin(), worlds_.end(), this) == worlds_.end()) worlds_.push_back(this);
}

// Agents may still exist after their world, so each is cut loose first: with slot_ at -1 and
// world_ empty it holds nothing that belongs to the freed crowd.
void NavWorld::OnDestroy() {
    for (Ref<NavAgent>& r : impl_->agents)
        if (NavAgent* a = r.Get()) {
            a->slot_ = -1;
            a->world_.Reset();
        }
    impl_->agents.clear();
    dtFreeCrowd(impl_->crowd);
    impl_->crowd = nullptr;
    worlds_.erase(std::remove(worlds_.begin(), worlds_.end(), this), worlds_.end());
}

const NavMesh& NavWorld::Mesh() const {
    return impl_->mesh;
}

double NavWorld::LastBuildMs() const {
    return impl_->mesh.LastBuildMs();
}

int NavWorld::AgentCount() const {
    return int(impl_->agents.size());
}

void NavWorld::Refresh() {
    Impl& m = *impl_;
    Scene* scene = gameObject() ? gameObject()->GetScene() : nullptr;
    if (!scene) return;

    // Surfaces: any change rebuilds the whole mesh (its extent may change).
    bool surfacesChanged = !m.built || m.surfaceGen != NavSurface::Generation();
    if (!surfacesChanged)
        for (const Tracked& t : m.surfaces) {
            const Component* c = t.owner.Get();
            if (!c || !SameBox(t.box, BoxOf(static_cast<const NavSurface&>(*c)))) {
                surfacesChanged = true;
                break;
            }
        }
    if (surfacesChanged) {
        m.surfaceGen = NavSurface::Generation();
        m.surfaces.clear();
        for (NavSurface* s : NavSurface::Live())
            if (s->gameObject()->GetScene() == scene && s->IsActiveAndEnabled())
                m.surfaces.push_back({Ref<Component>(s), BoxOf(*s)});
    }

    // Obstacles: only the tiles under the changed footprints (old and new) are rebuilt.
    std::vector<std::pair<glm::vec2, glm::vec2>> dirty;
    auto mark = [&](const NavBox& b) {
        const NavFootprint f = NavFootprint::Of(b);
        glm::vec2 lo(1e30f), hi(-1e30f);
        Grow(lo, hi, f);
        dirty.emplace_back(lo, hi);
    };
    // A surface change also takes this path because the full build below needs the current
    // obstacle list; the rectangles marked here then go unused.
    if (m.obstacleGen != NavObstacle::Generation() || surfacesChanged) {
        m.obstacleGen = NavObstacle::Generation();
        std::vector<Tracked> now;
        for (NavObstacle* o : NavObstacle::Live())
            if (o->gameObject()->GetScene() == scene && o->IsActiveAndEnabled())
                now.push_back({Ref<Component>(o), BoxOf(*o)});
        // Old boxes are matched by owner. An obstacle that moved marks two rectangles, so going
        // from x 0..1 to x 20..21 rebuilds tiles around both ends and leaves those in the middle
        // alone. One that is gone marks its old place, and the loop after this marks newcomers.
        for (const Tracked& old : m.obstacles) {
            auto it =
                std::find_if(now.begin(), now.end(), [&](const Tracked& t) { return t.owner == old.owner; });
            if (it == now.end()) {
                mark(old.box);
            } else if (!SameBox(it->box, old.box)) {
                mark(old.box);
                mark(it->box);
            }
        }
        for (const Tracked& t : now)
            if (std::none_of(m.obstacles.begin(), m.obstacles.end(),
                             [&](const Tracked& old) { return old.owner == t.owner; }))
                mark(t.box);
        m.obstacles = std::move(now);
    } else {
        // Nothing enabled or disabled: still catch a piece moved by hand.
        for (Tracked& t : m.obstacles) {
            const Component* c = t.owner.Get();
            if (!c) continue;
            const NavBox b = BoxOf(static_cast<const NavObstacle&>(*c));
            if (!SameBox(b, t.box)) {
                mark(t.box);
                mark(b);
                t.box = b;
            }
        }
    }

    if (surfacesChanged) {
        m.built = true;
        m.mesh.Build(m.Boxes(m.surfaces), m.Boxes(m.obstacles), settings);
        ++builds_;
        Log::Debug("navmesh: " + std::to_string(m.mesh.TileCount()) + " tiles, " +
                   std::to_string(m.mesh.PolyCount()) + " polygons, " + std::to_string(m.obstacles.size()) +
                   " obstacles in " + std::to_string(m.mesh.LastBuildMs()) + " ms");
        ResetCrowd();
    } else if (!dirty.empty()) {
        const std::vector<NavBox> surfaces = m.Boxes(m.surfaces), obstacles = m.Boxes(m.obstacles);
        tileRebuilds_ += m.mesh.RebuildAreas(dirty, surfaces, obstacles);
        // Agents on a rebuilt tile are moved onto the new polygons and replan by themselves.
    }
}

bool NavWorld::Nearest(glm::vec3 p, glm::vec3* out, float maxDistance) {
    Refresh();
    return impl_->mesh.Nearest(p, out, maxDistance);
}

bool NavWorld::Reachable(glm::vec3 a, glm::vec3 b, float tolerance) {
    Refresh();
    return impl_->mesh.Reachable(a, b, tolerance);
}

// Each slot_ is cleared before the new crowd exists; otherwise Place would remove whoever holds
// the same index in the new crowd. With an empty mesh there is no crowd at all, and agents wait
// with slot_ at -1 until a later build.
void NavWorld::ResetCrowd() {
    Impl& m = *impl_;
    for (Ref<NavAgent>& r : m.agents)
        if (NavAgent* a = r.Get()) a->slot_ = -1;
    dtFreeCrowd(m.crowd);
    m.crowd = nullptr;
    if (m.mesh.Empty()) return;
    m.crowd = dtAllocCrowd();
    const float maxRadius = std::max(1.0f, settings.agentRadius * 2.0f);
    if (!m.crowd || !m.crowd->init(std::max(1, maxAgents), maxRadius, m.mesh.Detour())) {
        Log::Warning("navmesh: the crowd cannot be set up");
        dtFreeCrowd(m.crowd);
        m.crowd = nullptr;
        return;
    }
    // A light avoidance: a few samples around the desired velocity.
    dtObstacleAvoidanceParams oa = *m.crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    m.crowd->setObstacleAvoidanceParams(0, &oa);
    for (Ref<NavAgent>& r : m.agents)
        if (NavAgent* a = r.Get()) Place(a);
}

// The agent joins the list before Refresh, since a full build there places everyone on the list.
// Place then runs a second time for it, which works because it gives up the old slot first.
void NavWorld::Add(NavAgent* a) {
    Impl& m = *impl_;
    if (std::none_of(m.agents.begin(), m.agents.end(), [a](const Ref<NavAgent>& r) { return r.Get() == a; }))
        m.agents.emplace_back(a);
    a->world_ = this;
    Refresh();
    Place(a);
}

void NavWorld::Remove(NavAgent* a) {
    Impl& m = *impl_;
    if (m.crowd && a->slot_ >= 0) m.crowd->removeAgent(a->slot_);
    a->slot_ = -1;
    m.agents.erase(std::remove_if(m.agents.begin(), m.agents.end(),
                                  [a](const Ref<NavAgent>& r) { return !r || r.Get() == a; }),
                   m.agents.end());
}

void NavWorld::SyncParams(NavAgent* a) {
    Impl& m = *impl_;
    const float want[5] = {std::max(a->radius, 0.0f), std::max(a->height, 0.01f),
                           std::max(a->acceleration, 0.0f), std::max(a->speed, 0.0f),
                           a->nearGoal_ ? 1.0f : 0.0f};
    // Step comes through here for each placed agent, so the crowd is touched only when one of the
    // five values differs from what was last pushed. nearGoal_ is among them because obstacle
    // avoidance is switched off close to the goal.
    if (std::equal(want, want + 5, a->pushed_)) return;
    std::copy(want, want + 5, a->pushed_);
    dtCrowdAgentParams p = AgentParams(*a);
    if (a->slot_ >= 0 && m.crowd) m.crowd->updateAgentParameters(a->slot_, &p);
}

void NavWorld::Place(NavAgent* a) {
    Impl& m = *impl_;
    if (!m.crowd) return;
    if (a->slot_ >= 0) m.crowd->removeAgent(a->slot_);
    a->slot_ = -1;
    glm::vec3 at = a->transform().Position();
    if (!m.mesh.Nearest(at, &at)) return;
    // The pushed values are clamped to zero or more, so -1 matches none of them and the SyncParams
    // call below is sure to send.
    std::fill(a->pushed_, a->pushed_ + 5, -1.0f);
    a->nearGoal_ = false;
    const dtCrowdAgentParams p = AgentParams(*a);
    const int slot = m.crowd->addAgent(&at.x, &p);
    if (slot < 0) {
        Log::Warning("navmesh: no room for agent " + a->Name());
        return;
    }
    a->slot_ = slot;
    SyncParams(a);
    a->transform().SetPosition(at);
    // Without this, Step would take the snap onto the mesh for a move by hand and place the agent
    // again.
    a->written_ = at;
    a->velocity_ = glm::vec3(0.0f);
    // A new slot has no target, so a pending destination or steering is requested again.
    a->dirty_ = a->hasDestination_ || a->velocityMode_;
    if (a->dirty_) Request(a);
}

// Stopping wins over steering, and steering over a destination. A stop replaces the target in the
// crowd but keeps hasDestination_, so when Step sees isStopped flip back the walk is requested
// afresh.
void NavWorld::Request(NavAgent* a) {
    Impl& m = *impl_;
    if (!m.crowd || a->slot_ < 0) return;
    a->dirty_ = false;
    a->stoppedApplied_ = a->isStopped;
    if (a->isStopped) {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        m.crowd->requestMoveVelocity(a->slot_, zero);
        return;
    }
    if (a->velocityMode_) {
        m.crowd->requestMoveVelocity(a->slot_, &a->steer_.x);
        return;
    }
    if (!a->hasDestination_) {
        m.crowd->resetMoveTarget(a->slot_);
        return;
    }
    const float ext[3] = {0.05f, std::max(settings.agentHeight, 2.0f), 0.05f};
    glm::vec3 snapped;
    dtPolyRef ref = 0;
    float at[3];
    dtQueryFilter filter;
    // findNearestPoly can succeed without finding a polygon, hence the extra test of ref.
    if (m.mesh.Nearest(a->requested_, &snapped) &&
        dtStatusSucceed(m.mesh.Query()->findNearestPoly(&snapped.x, ext, &filter, &ref, at)) && ref) {
        a->destination_ = glm::vec3(at[0], at[1], at[2]);
        m.crowd->requestMoveTarget(a->slot_, ref, at);
    } else {
        a->destination_ = a->transform().Position();
        a->hasDestination_ = false;
        m.crowd->resetMoveTarget(a->slot_);
    }
}

void NavWorld::OnFrame() {
    Step(Time::DeltaTime());
}

void NavWorld::Step(float dt) {
    Refresh();
    Impl& m = *impl_;
    if (!m.crowd) return;
    for (Ref<NavAgent>& r : m.agents) {
        NavAgent* a = r.Get();
        if (!a) continue;
        if (a->slot_ < 0) {
            Place(a);  // joined before the mesh had a floor under it
            if (a->slot_ < 0) continue;
        }
        // Moved by hand since the crowd last placed it: take it from there.
        if (glm::length(a->transform().Position() - a->written_) > 1e-3f) Place(a);
        if (a->slot_ < 0) continue;
        if (a->isStopped != a->stoppedApplied_) a->dirty_ = true;
        if (a->dirty_) Request(a);
        const dtCrowdAgent* ag = m.crowd->getAgent(a->slot_);
        a->nearGoal_ = false;
        // The corners date from the last crowd update. The end flag on the last one means the end
        // of the path is among them, not just the next turn; with radius 0.3 the agent counts as
        // near within 0.9 units of it.
        if (ag && a->hasDestination_ && !a->isStopped && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            const float* end = &ag->cornerVerts[(ag->ncorners - 1) * 3];
            const float dx = end[0] - ag->npos[0], dz = end[2] - ag->npos[2];
            a->nearGoal_ = std::sqrt(dx * dx + dz * dz) < a->radius * 2.0f + 0.3f;
        }
        SyncParams(a);
    }
    if (dt > 0.0f) m.crowd->update(dt, nullptr);
    for (Ref<NavAgent>& r : m.agents) {
        NavAgent* a = r.Get();
        if (!a || a->slot_ < 0) continue;
        dtCrowdAgent* ag = m.crowd->getEditableAgent(a->slot_);
        if (!ag || !ag->active) continue;
        glm::vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
        glm::vec3 vel(ag->vel[0], ag->vel[1], ag->vel[2]);
        if (a->hasDestination_ && !a->velocityMode_ && !a->isStopped &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            // The end of the walk as found: the destination, or the nearest reachable point.
            const float* end = ag->corridor.getTarget();
            const glm::vec3 goal(end[0], end[1], end[2]);
            // Only the horizontal distance counts. On arrival the agent is put on the goal itself,
            // its path is cut to the goal's polygon, and its velocities are zeroed so the next
            // update does not carry it past.
            if (glm::length(glm::vec2(goal.x - pos.x, goal.z - pos.z)) <= a->stoppingDistance) {
                ag->corridor.reset(ag->corridor.getLastPoly(), end);
                dtVcopy(ag->npos, end);
                dtVset(ag->vel, 0, 0, 0);
                dtVset(ag->nvel, 0, 0, 0);
                dtVset(ag->dvel, 0, 0, 0);
                m.crowd->resetMoveTarget(a->slot_);
                a->hasDestination_ = false;
                a->destination_ = goal;
                pos = goal;
                vel = glm::vec3(0.0f);
            }
        }
        a->velocity_ = vel;
        a->transform().SetPosition(pos);
        a->written_ = pos;
        if (a->updateRotation && vel.x * vel.x + vel.z * vel.z > 1e-6f && dt > 0.0f) {
            const float want = glm::degrees(std::atan2(vel.x, vel.z));
            const glm::vec3 e = a->transform().EulerAngles();
            // Picks the shorter way round: from yaw 170 to -170 the sum is 200, which gives a turn
            // of 20 instead of -340. Adding 540 keeps the sum from going negative while e.y is at
            // most 360.
            float diff = std::fmod(want - e.y + 540.0f, 360.0f) - 180.0f;
            const float maxTurn = a->angularSpeed * dt;
            diff = std::clamp(diff, -maxTurn, maxTurn);
            a->transform().SetEulerAngles({e.x, e.y + diff, e.z});
        }
    }
}

}  // namespace eng
