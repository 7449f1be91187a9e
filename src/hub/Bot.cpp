/*
 * Runs a visitor's walk to a place and, for a table, its meal and exit. MoveQuieue and MoveTable
 * set a Point and start CheckDistans, which polls until the visitor has arrived. A set FinishPos
 * makes that routine go on to sit, wait and walk out; otherwise it ends idle. Meanwhile
 * OnPhysicsStep turns the figure along its velocity and, once leaving_ is set, shrinks it near
 * FinishPos.
 */
#include "hub/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/tween/Tw.h"
#include "engine/util/Random.h"
#include "hub/SpawnBotController.h"
#include "hub/TableSeat.h"

namespace {

// Time of one physics step: the turning factor is per step.
constexpr float kPhysicsStep = float(eng::Engine::kPhysicsStep);
constexpr double kArrivalCheck = 0.4;
constexpr float kArrivalDistance = 0.05f;
constexpr float kTurnToPoint = 0.3f;
constexpr double kPauseAfterArrival = 0.2;
constexpr double kRemoveAfterLeaving = 15.0;
// A leaving visitor this close to the door has gone out: it shrinks away and
// stops taking room in the crowd.
constexpr float kGoneDistance = 0.45f;

// The rotation whose +z looks along dir, with y up.
glm::quat LookRotation(glm::vec3 dir) {
    // dir must not be zero, as normalizing it would give NaN; OnPhysicsStep checks the speed
    // first.
    const glm::vec3 z = glm::normalize(dir);
    glm::vec3 x = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), z);
    // Looking straight up or down makes the cross product vanish, so a fixed side axis stands in.
    if (glm::dot(x, x) < 1e-12f) x = glm::vec3(1.0f, 0.0f, 0.0f);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// Normalized linear interpolation the short way round.
glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                    a.z + (b.z - a.z) * t));
}

// The animator values are set as integers, so lengths go in as rounded thousandths: 0.45 becomes
// 450.
int Millimetres(float v) {
    return int(std::lround(v * 1000.0f));
}

}  // namespace

void Bot::OnCreate() {
    Agent = gameObject()->GetComponent<eng::NavAgent>();
    Stay = StayBot::Idle;
}

void Bot::OnSetup() {
    eng::Random& rng = eng::Rng();
    // Each slot takes its part from an independently drawn variant.
    if (!Skins.empty()) {
        // This draw only decides how many slots are gone through. A slot that the second draw's
        // variant lacks gets no part switched on.
        const int a = rng.Range(0, int(Skins.size()));
        for (size_t i = 0; i < Skins[size_t(a)].Skin.size(); ++i) {
            const int r = rng.Range(0, int(Skins.size()));
            if (i < Skins[size_t(r)].Skin.size())
                if (eng::GameObject* part = Skins[size_t(r)].Skin[i].Get()) part->SetActive(true);
        }
    }
    // OnPhysicsStep does the turning instead.
    if (eng::NavAgent* agent = Agent.Get()) agent->updateRotation = false;
    ActiveEat();
}

void Bot::ActiveEat() {
    if (Eats.empty()) return;
    const EatActive& e = Eats[size_t(eng::Rng().Range(0, int(Eats.size())))];
    // At most the first two parts of the chosen set are shown.
    for (size_t i = 0; i < e.Eats.size() && i < 2; ++i)
        if (eng::GameObject* part = e.Eats[i].Get()) part->SetActive(true);
}

void Bot::SetStayParam(int v) {
    if (eng::Animator* a = Anim.Get()) a->SetInteger(kStayParam, v);
}

void Bot::MoveQuieue(eng::GameObject* _nextQueie) {
    if (eng::NavAgent* agent = Agent.Get()) agent->SetEnabled(true);
    Point = _nextQueie;
    if (eng::NavAgent* agent = Agent.Get(); agent && _nextQueie)
        agent->SetDestination(_nextQueie->transform.Position());
    SetStayParam(1);
    // Must be set before the routine starts, because CheckDistans ends at once in any other state.
    Stay = StayBot::Move;
    StartRoutine(CheckDistans());
}

void Bot::MoveTable(eng::GameObject* _finish) {
    // Also the sign for CheckDistans that this walk ends in a meal and not in a queue.
    FinishPos = _finish;
    MovePoint();
    Stay = StayBot::Move;
    StartRoutine(CheckDistans());
}

void Bot::MoveDestination(eng::GameObject* _pointMove, int IndexAnim) {
    if (eng::NavAgent* agent = Agent.Get(); agent && _pointMove)
        agent->SetDestination(_pointMove->transform.Position());
    SetStayParam(IndexAnim);
}

void Bot::MovePoint() {
    SpawnBotController* c = SpawnBotController::Instance();
    Point = c ? c->GetPointRandom() : nullptr;
    // Without a table to go to the visitor stays where it is (its own place is its point).
    if (!Point) Point = gameObject();
    MoveDestination(Point.Get(), 2);
}

// Distance is measured to where the agent can actually get, since a point it cannot reach might
// never come within kArrivalDistance. Point must be set.
glm::vec3 Bot::ArrivalPoint() const {
    const glm::vec3 p = Point->transform.Position();
    if (const eng::NavAgent* agent = Agent.Get()) return agent->ReachablePoint(p);
    return p;
}

eng::Routine Bot::CheckDistans() {
    for (;;) {
        if (Stay != StayBot::Move) co_return;
        co_await eng::Wait(kArrivalCheck);
        // Point may have gone away during the wait, so it is tested again before ArrivalPoint uses
        // it.
        if (!Point) co_return;
        if (glm::distance(transform().Position(), ArrivalPoint()) < kArrivalDistance) break;
    }
    // Arrival.
    SetStayParam(0);
    if (eng::NavAgent* agent = Agent.Get()) agent->SetEnabled(false);
    eng::tw::RotateQuat(gameObject(), Point->transform.Rotation(), kTurnToPoint);
    co_await eng::Wait(kPauseAfterArrival);
    if (eng::NavAgent* agent = Agent.Get()) agent->SetEnabled(true);
    Stay = StayBot::Idle;
    if (!FinishPos) co_return;

    // At the table: the figure sits down on the seat beside its point.
    if (eng::Animator* a = Anim.Get()) {
        const TableSeat* seat = Point ? Point->GetComponent<TableSeat>() : nullptr;
        // A point without a TableSeat uses that type's default values.
        const TableSeat fallback;
        const TableSeat& s = seat ? *seat : fallback;
        a->SetInteger(kSeatX, Millimetres(s.Seat.x));
        a->SetInteger(kSeatY, Millimetres(s.Seat.y));
        a->SetInteger(kSeatZ, Millimetres(s.Seat.z));
        a->SetInteger(kMealForward, Millimetres(s.MealForward));
        a->SetInteger(kMealHeight, Millimetres(s.MealHeight));
    }
    SetStayParam(3);
    if (eng::NavAgent* agent = Agent.Get()) agent->SetEnabled(false);
    // The upper bound is exclusive for integers, so the meal lasts 5 to 9 whole seconds.
    co_await eng::Wait(double(eng::Rng().Range(5, 10)));

    // Leave.
    if (eng::NavAgent* agent = Agent.Get()) agent->SetEnabled(true);
    MoveDestination(FinishPos.Get(), 1);
    SetStayParam(1);
    leaving_ = true;
    // Removal runs on its own timer, so the visitor goes after 15 seconds even if it never gets to
    // the door.
    StartRoutine(DestroyLater(kRemoveAfterLeaving));
}

eng::Routine Bot::DestroyLater(double seconds) {
    co_await eng::Wait(seconds);
    eng::Destroy(gameObject());
}

void Bot::OnPhysicsStep() {
    eng::NavAgent* agent = Agent.Get();
    if (!agent) return;
    const glm::vec3 v = agent->Velocity();
    // A standing visitor keeps its rotation, and LookRotation never gets a zero vector.
    if (glm::dot(v, v) > std::numeric_limits<float>::denorm_min()) {
        // The share of the remaining turn made in one step; a step of 0.02 s would give a tenth.
        const float t = std::clamp(kPhysicsStep * 5.0f, 0.0f, 1.0f);
        transform().SetRotation(Nlerp(transform().Rotation(), LookRotation(v), t));
    }
    if (leaving_ && !gone_ && FinishPos) {
        const glm::vec3 door = agent->ReachablePoint(FinishPos->transform.Position());
        // Only x and z are compared, so a height difference at the door does not matter.
        if (glm::length(glm::vec2(door.x, door.z) -
                        glm::vec2(transform().Position().x, transform().Position().z)) < kGoneDistance) {
            // Set once, so the shrinking is not started again on each step. The object itself
            // stays until DestroyLater removes it.
            gone_ = true;
            agent->radius = 0.01f;
            if (eng::Animator* a = Anim.Get()) eng::tw::Scale(a->gameObject(), 0.0f, 0.3f);
        }
    }
}
