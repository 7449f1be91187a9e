/*
 * Turns the active tables and chairs of the scene into standing points for visitors. Rebuild
 * gathers the tables, tries up to three spots around each chair against the navmesh, then writes
 * the accepted ones into pooled child objects and passes them to the spawn controller. It runs at
 * setup and again when the obstacle generation differs from the one last seen. The measuring
 * helpers leave their output alone when they find nothing, so defaults set beforehand stand.
 */
#include "hub/VisitorSeats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWorld.h"
#include "hub/SpawnBotController.h"
#include "hub/TableSeat.h"

namespace {

bool IsTable(const std::string& n) {
    // The length test matters because all_of is true for an empty tail: plain "Table" is refused,
    // "Table12" passes and "TableTop" fails.
    if (n.size() < 6 || n.compare(0, 5, "Table") != 0) return false;
    return std::all_of(n.begin() + 5, n.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

void FindTables(eng::GameObject* g, std::vector<eng::GameObject*>& out) {
    if (!g->ActiveInHierarchy()) return;
    if (IsTable(g->name)) {
        out.push_back(g);
        return;
    }
    for (eng::GameObject* c : g->Children()) FindTables(c, out);
}

void FindChairs(eng::GameObject* g, std::vector<eng::GameObject*>& out) {
    for (eng::GameObject* c : g->Children()) {
        if (!c->ActiveInHierarchy()) continue;
        if (c->name.compare(0, 5, "Chair") == 0)
            out.push_back(c);
        else
            FindChairs(c, out);
    }
}

// The footprint of the piece's own obstacle (or one below it).
bool FootprintOf(eng::GameObject* piece, eng::NavFootprint* out) {
    eng::NavObstacle* o = piece->GetComponent<eng::NavObstacle>();
    if (!o || !o->IsActiveAndEnabled()) o = piece->GetComponentInChildren<eng::NavObstacle>();
    if (!o || !o->IsActiveAndEnabled()) return false;
    *out = eng::NavFootprint::Of({o->transform().WorldMatrix(), o->center, o->size});
    return true;
}

// How far the outline reaches from `from` along the unit direction u.
float Reach(const eng::NavFootprint& f, glm::vec2 from, glm::vec2 u, float fallback) {
    if (f.outline.empty()) return fallback;
    // Starting from zero keeps the result from going negative when the outline lies wholly on the
    // far side of the starting point.
    float best = 0.0f;
    for (glm::vec2 p : f.outline) best = std::max(best, glm::dot(p - from, u));
    return best;
}

// The top of the named part (a unit mesh), if the piece has one.
bool TopOf(eng::GameObject* piece, const char* name, float* y) {
    bool found = false;
    std::vector<eng::GameObject*> stack{piece};
    while (!stack.empty()) {
        eng::GameObject* g = stack.back();
        stack.pop_back();
        if (!g->ActiveInHierarchy()) continue;
        if (g->name == name && g->GetComponent<eng::MeshRenderer>()) {
            // A unit mesh reaches half its world scale above its centre: centre 0.4 with scale 0.2
            // gives a top of 0.5.
            const float top = g->transform.Position().y + g->transform.LossyScale().y * 0.5f;
            *y = found ? std::max(*y, top) : top;
            found = true;
        }
        for (eng::GameObject* c : g->Children()) stack.push_back(c);
    }
    return found;
}

}  // namespace

void VisitorSeats::OnSetup() {
    Rebuild();
}

void VisitorSeats::OnFrame() {
    if (seen_ != eng::NavObstacle::Generation()) Rebuild();
}

void VisitorSeats::Rebuild() {
    seen_ = eng::NavObstacle::Generation();
    eng::Scene* scene = gameObject()->GetScene();
    eng::NavWorld* world = eng::NavWorld::For(*scene);
    world->Refresh();
    std::vector<eng::GameObject*> tables;
    for (eng::GameObject* r : scene->Roots()) FindTables(r, tables);
    const glm::vec3 from = From ? From->transform.Position() : glm::vec3(0.0f);

    struct Found {
        glm::vec3 at;
        float yaw;
        glm::vec3 seat;
        float mealForward, mealHeight;
    };
    std::vector<Found> found;
    for (eng::GameObject* table : tables) {
        const glm::vec3 tp = table->transform.Position();
        const glm::vec2 t(tp.x, tp.z);
        eng::NavFootprint tableFoot;
        const bool hasTableFoot = FootprintOf(table, &tableFoot);
        float tableTop = TableTop;
        // A cloth's height is taken before the bare top's; with neither part, tableTop keeps the
        // default.
        if (!TopOf(table, "Cloth", &tableTop)) TopOf(table, "Top", &tableTop);
        std::vector<eng::GameObject*> chairs;
        FindChairs(table, chairs);
        for (eng::GameObject* chair : chairs) {
            const glm::vec3 cp = chair->transform.Position();
            const glm::vec2 c(cp.x, cp.z);
            glm::vec2 u = c - t;
            // A chair on the table's centre has no outward direction, and normalizing a zero
            // vector would give NaN.
            if (glm::length(u) < 1e-3f) continue;
            u = glm::normalize(u);
            eng::NavFootprint chairFoot;
            const bool hasChairFoot = FootprintOf(chair, &chairFoot);
            float seatY = SeatHeight;
            TopOf(chair, "Seat", &seatY);
            const glm::vec2 side(-u.y, u.x);
            // Behind the chair first, then at either side of it.
            for (glm::vec2 dir : {u, side, -side}) {
                const float reach = hasChairFoot ? Reach(chairFoot, c, dir, 0.36f) : 0.36f;
                // With a reach of 0.36 and the default radius 0.3 and clearance 0.08, the spot
                // lies 0.74 from the chair's centre.
                const glm::vec2 q = c + dir * (reach + AgentRadius + Clearance);
                glm::vec3 onMesh;
                if (!world->Nearest({q.x, cp.y, q.y}, &onMesh, 0.5f)) continue;
                // A navmesh point shifted more than 0.04 sideways is refused, since the seat
                // offset below is worked out from q, not from onMesh.
                if (glm::length(glm::vec2(onMesh.x, onMesh.z) - q) > 0.04f) continue;
                if (!world->Reachable(from, onMesh, 0.04f)) continue;
                const bool crowded = std::any_of(found.begin(), found.end(), [&](const Found& f) {
                    return glm::length(glm::vec2(f.at.x, f.at.z) - q) < AgentRadius * 2.0f + 0.1f;
                });
                if (crowded) continue;
                Found f;
                f.at = onMesh;
                // Seated, the visitor faces the table.
                f.yaw = glm::degrees(std::atan2(-u.x, -u.y));
                const glm::quat rot = eng::Transform::FromEuler({0.0f, f.yaw, 0.0f});
                // Undoing the yaw puts the chair in the point's own axes: for a spot 0.74 behind
                // the chair, the seat is at local z 0.74.
                const glm::vec3 local = glm::inverse(rot) * glm::vec3(c.x - q.x, 0.0f, c.y - q.y);
                f.seat = {local.x, seatY - onMesh.y, local.z};
                const float edge =
                    glm::length(c - t) - (hasTableFoot ? Reach(tableFoot, t, u, 0.85f) : 0.85f);
                // A chair 1.2 from the centre of a table reaching 0.85 has 0.35 to the edge, so
                // the dish goes 0.57 ahead; a chair pushed under the edge counts as 0.
                f.mealForward = std::max(edge, 0.0f) + 0.22f;
                f.mealHeight = tableTop - onMesh.y;
                found.push_back(f);
                break;
            }
        }
    }

    points_.clear();
    for (size_t i = 0; i < found.size(); ++i) {
        // Points are reused by index, so their references stay equal across rebuilds, which
        // HandOver's comparisons rely on; an object is made when the slot is absent or empty.
        if (i >= pool_.size() || !pool_[i]) {
            eng::GameObject* p = eng::CreateObject("TablePoint" + std::to_string(i), gameObject());
            p->AddComponent<TableSeat>();
            if (i < pool_.size())
                pool_[i] = p;
            else
                pool_.emplace_back(p);
        }
        eng::GameObject* p = pool_[i].Get();
        p->transform.SetPosition(found[i].at);
        p->transform.SetRotation(eng::Transform::FromEuler({0.0f, found[i].yaw, 0.0f}));
        if (TableSeat* s = p->GetComponent<TableSeat>()) {
            s->Seat = found[i].seat;
            s->MealForward = found[i].mealForward;
            s->MealHeight = found[i].mealHeight;
        }
        points_.push_back(p);
    }
    HandOver();
}

void VisitorSeats::HandOver() {
    SpawnBotController* c = SpawnBotController::Instance();
    if (!c || c->gameObject()->GetScene() != gameObject()->GetScene()) return;
    const std::vector<eng::Ref<eng::GameObject>> before = c->PointTable;
    c->PointTable = points_;
    // The current pass keeps what is still there and gains what is new.
    std::erase_if(c->CurrentPointsTable, [&](const eng::Ref<eng::GameObject>& p) {
        return std::find(points_.begin(), points_.end(), p) == points_.end();
    });
    // A point in the old list but gone from the current pass is not put back: with points 0 to 2
    // before and 0 to 3 now, just point 3 is appended.
    for (const auto& p : points_)
        if (std::find(before.begin(), before.end(), p) == before.end()) c->CurrentPointsTable.push_back(p);
}
