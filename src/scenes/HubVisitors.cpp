#include "scenes/HubVisitors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "hub/SpawnBotController.h"
#include "hub/VisitorDoor.h"
#include "hub/VisitorSeats.h"
#include "hub/VisitorTuning.h"
#include "scenes/VisitorFigures.h"

namespace {

bool Starts(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Bounds of the piece's meshes in its own space, leaving out the subtrees `skip` names.
bool LocalBounds(eng::GameObject* piece, glm::vec3* lo, glm::vec3* hi, const char* skip = nullptr) {
    const glm::mat4 toLocal = piece->transform.WorldToLocal();
    bool any = false;
    std::vector<eng::GameObject*> stack{piece};
    while (!stack.empty()) {
        eng::GameObject* g = stack.back();
        stack.pop_back();
        if (!g->ActiveSelf()) continue;
        if (g != piece && skip && Starts(g->name, skip)) continue;
        if (g->GetComponent<eng::MeshRenderer>()) {
            const glm::mat4 m = toLocal * g->transform.WorldMatrix();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 c(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
                const glm::vec3 p(m * glm::vec4(c, 1.0f));
                *lo = any ? glm::min(*lo, p) : p;
                *hi = any ? glm::max(*hi, p) : p;
                any = true;
            }
        }
        for (eng::GameObject* c : g->Children()) stack.push_back(c);
    }
    return any;
}

void Solid(eng::GameObject* piece, const char* skip = nullptr) {
    if (piece->GetComponentInChildren<eng::NavObstacle>(true)) return;
    glm::vec3 lo, hi;
    if (!LocalBounds(piece, &lo, &hi, skip)) return;
    piece->AddComponentWith<eng::NavObstacle>([&](eng::NavObstacle& o) {
        o.center = (lo + hi) * 0.5f;
        o.size = hi - lo;
    });
}

// A wall in one unit box, with the doorway (world x range) left open.
void WallWithDoor(eng::GameObject* wall, float gapLo, float gapHi) {
    if (wall->GetComponent<eng::NavObstacle>()) return;
    const glm::vec3 pos = wall->transform.Position();
    const float w = wall->transform.LossyScale().x;
    if (w <= 0.0f) return;
    const float lo = pos.x - w * 0.5f, hi = pos.x + w * 0.5f;
    auto piece = [&](float a, float b) {
        if (b - a < 0.01f) return;
        wall->AddComponentWith<eng::NavObstacle>([&](eng::NavObstacle& o) {
            o.center = {((a + b) * 0.5f - pos.x) / w, 0.0f, 0.0f};
            o.size = {(b - a) / w, 1.0f, 1.0f};
        });
    };
    piece(lo, std::clamp(gapLo, lo, hi));
    piece(std::clamp(gapHi, lo, hi), hi);
}

// Every look of the walls keeps the doorway open in its back wall's solid box, so
// visitors walk in through the door rather than appear inside it.
void CutDoorway(eng::GameObject* walls, float gapLo, float gapHi) {
    for (eng::NavObstacle* o : walls->GetComponentsInChildren<eng::NavObstacle>(true)) {
        eng::GameObject* go = o->gameObject();
        const float sx = go->transform.LossyScale().x;
        if (sx <= 0.0f || std::abs(go->transform.Rotation().y) > 1e-4f) continue;
        const float cx = go->transform.TransformPoint(o->center).x;
        const float lo = cx - o->size.x * sx * 0.5f, hi = cx + o->size.x * sx * 0.5f;
        // Only a box running along x across the whole doorway: the back wall's.
        if (o->size.x < o->size.z * 4.0f || lo > gapLo || hi < gapHi) continue;
        const glm::vec3 size = o->size, center = o->center;
        auto part = [&](eng::NavObstacle& p, float a, float b) {
            p.size = {(b - a) / sx, size.y, size.z};
            p.center = {center.x + ((a + b) * 0.5f - cx) / sx, center.y, center.z};
        };
        part(*o, lo, gapLo);
        o->MarkChanged();
        go->AddComponentWith<eng::NavObstacle>([&](eng::NavObstacle& p) { part(p, gapHi, hi); });
    }
}

// Today's room pieces that stand on the floor, made solid where they are not yet.
void SolidRoomPieces(eng::GameObject* room, const VisitorTuning& t) {
    for (eng::GameObject* piece : room->Children()) {
        const std::string& n = piece->name;
        if (n == "Counter" || Starts(n, "Plant")) {
            Solid(piece);
        } else if (Starts(n, "Table")) {
            Solid(piece, "Chair");
            for (eng::GameObject* c : piece->Children())
                if (Starts(c->name, "Chair")) Solid(c);
        } else if (n == "LeftWall" || n == "RightWall") {
            if (!piece->GetComponent<eng::NavObstacle>())
                piece->AddComponent<eng::NavObstacle>();  // the unit box of its mesh
        } else if (n == "Walls") {
            CutDoorway(piece, t.DoorwayCenter.x - t.DoorwaySize.x * 0.5f,
                       t.DoorwayCenter.x + t.DoorwaySize.x * 0.5f);
        } else if (n == "BackWall") {
            WallWithDoor(piece, t.DoorwayCenter.x - t.DoorwaySize.x * 0.5f,
                         t.DoorwayCenter.x + t.DoorwaySize.x * 0.5f);
        }
    }
}

eng::GameObject* Spot(eng::GameObject* parent, const std::string& name, const VisitorTuning::Spot& s) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = {s.x, 0.0f, s.z};
    go->transform.SetLocalEulerAngles({0.0f, s.yaw, 0.0f});
    return go;
}

// The dishes a visitor may eat: the two finest of every ingredient.
std::vector<eng::Sprite> Dishes() {
    std::vector<eng::Sprite> out;
    if (!GameContent::IsLoaded()) return out;
    for (const Info& row : GameContent::Get().GetCatalog().GetAllInfo()) {
        if (!IsIngredient(row.GetTypeCell())) continue;
        const auto& icons = row.GetIcons();
        for (size_t g = icons.size() >= 2 ? icons.size() - 2 : 0; g < icons.size(); ++g)
            out.push_back(icons[g]);
    }
    return out;
}

}  // namespace

void BuildHubVisitors(eng::Scene& scene) {
    const VisitorTuning& t = VisitorTuning::Get();

    eng::GameObject* nav = scene.CreateObject("Navigation");
    nav->AddComponentWith<eng::NavWorld>([&](eng::NavWorld& w) {
        w.settings.cellSize = t.CellSize;
        w.settings.cellHeight = t.CellHeight;
        w.settings.agentRadius = t.Radius;
        w.settings.agentHeight = t.Height;
        w.settings.agentClimb = t.Climb;
        w.settings.tileCells = t.TileCells;
    });
    // The floor the room stands on (every look of it), and the way out through the door.
    eng::GameObject* room = scene.FindByPath("Restaurant");
    if (room) {
        std::vector<eng::GameObject*> stack{room};
        while (!stack.empty()) {
            eng::GameObject* g = stack.back();
            stack.pop_back();
            if (g->name == "Floor" && g->GetComponent<eng::MeshRenderer>() &&
                !g->GetComponent<eng::NavSurface>())
                g->AddComponent<eng::NavSurface>();  // the top of its unit box
            for (eng::GameObject* c : g->Children()) stack.push_back(c);
        }
        SolidRoomPieces(room, t);
    }
    eng::GameObject* points = scene.CreateObject("VisitorPoints");
    eng::GameObject* doorway = eng::CreateObject("Doorway", points);
    doorway->transform.localPosition = {t.DoorwayCenter.x, 0.0f, t.DoorwayCenter.y};
    doorway->AddComponentWith<eng::NavSurface>([&](eng::NavSurface& s) {
        s.center = {0.0f, -0.1f, 0.0f};
        s.size = {t.DoorwaySize.x, 0.2f, t.DoorwaySize.y};
    });
    eng::GameObject* door = Spot(points, "Door", t.Door);
    std::vector<eng::Ref<eng::GameObject>> queue;
    for (size_t i = 0; i < t.Queue.size(); ++i)
        queue.emplace_back(Spot(points, "Queue" + std::to_string(i), t.Queue[i]));

    // A wall that closes the doorway leaves the way out unreachable: then visitors
    // come and go at the door, on the room's side of it.
    eng::NavWorld* world = eng::NavWorld::For(scene);
    if (!world->Reachable(queue.front()->transform.Position(), door->transform.Position(), 0.05f)) {
        doorway->SetActive(false);
        // The nearest floor in front of the door that the queue can reach (not
        // a strip of floor cut off behind the wall).
        const glm::vec3 from = door->transform.Position();
        const glm::vec3 inward(0.0f, 0.0f, -1.0f);  // the door opens into the room along -z
        for (float step = 0.0f; step < 4.0f; step += 0.1f) {
            glm::vec3 inside;
            if (world->Nearest(from + inward * step, &inside, 1.0f) &&
                world->Reachable(queue.front()->transform.Position(), inside, 0.05f)) {
                door->transform.SetPosition(inside);
                break;
            }
        }
    }

    eng::GameObject* seatsObj = eng::CreateObject("TablePoints", points);
    auto* seats = seatsObj->AddComponentWith<VisitorSeats>([&](VisitorSeats& s) {
        s.AgentRadius = t.Radius;
        s.Clearance = t.SeatClearance;
        s.SeatHeight = t.SeatHeight;
        s.TableTop = t.TableTop;
        s.From = queue.front();
    });
    seats->Rebuild();

    // The room's door slides open for whoever comes or goes.
    if (eng::GameObject* roomDoor = scene.FindByPath("Restaurant/Door"))
        roomDoor->AddComponentWith<VisitorDoor>([&](VisitorDoor& d) {
            d.Door = roomDoor;
            d.Doorway = door;
        });

    scene.CreateObject("Visitors")->AddComponentWith<SpawnBotController>([&](SpawnBotController& c) {
        c.Bots = VisitorFigures::MakeTemplates(t, Dishes());
        c.PointTable = seats->Points();
        c.PointQueue = queue;
        c.Finish = door;
    });
}
