/*
 * Two endless routines and a developer key work on one list, CurrentBotInQueue, whose front
 * belongs at PointQueue[0]. SpawnBotTimer adds at the back through SpawnBotStart, and TimerQueue
 * takes from the front through NextQueue. Destroyed visitors are pruned before the list is
 * measured or advanced, so sizes and indexes count live ones. Table points form a separate pool
 * that GetPointRandom draws from and refills.
 */
#include "hub/SpawnBotController.h"

#include "core/GameEnv.h"
#include "engine/Engine.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {

constexpr int kVisitorsAtSetup = 4;

}  // namespace

void SpawnBotController::OnSetup() {
    UpdatePoint();
    SpawnBot();
    StartRoutine(TimerQueue());
    StartRoutine(SpawnBotTimer());
}

void SpawnBotController::OnFrame() {
    if (GameEnv::DevKeys() && eng::CurrentEngine().GetInput().KeyDown(eng::Key::Tab)) {
        Prune();
        // A full queue has no point left for one more.
        if (CurrentBotInQueue.size() < PointQueue.size())
            SpawnBotStart();
        else
            eng::Log::Debug("visitors: the queue is full");
    }
}

void SpawnBotController::UpdatePoint() {
    CurrentPointsTable.clear();
    for (const auto& p : PointTable)
        if (p) CurrentPointsTable.push_back(p);
}

// Draws without putting back: with three live points, three calls give each of them once, and the
// fourth call refills the pool. Null means that no table point is left even after a refill.
eng::GameObject* SpawnBotController::GetPointRandom() {
    std::erase_if(CurrentPointsTable, [](const eng::Ref<eng::GameObject>& p) { return !p; });
    if (CurrentPointsTable.empty()) UpdatePoint();
    if (CurrentPointsTable.empty()) return nullptr;
    // The upper bound is exclusive, so the index is in range as long as the pool is not empty,
    // which the checks above ensure.
    const int i = eng::Rng().Range(0, int(CurrentPointsTable.size()));
    eng::GameObject* p = CurrentPointsTable[size_t(i)].Get();
    CurrentPointsTable.erase(CurrentPointsTable.begin() + i);
    return p;
}

Bot* SpawnBotController::SpawnOne() {
    if (Bots.empty()) return nullptr;
    const eng::Template& t = Bots[size_t(eng::Rng().Range(0, int(Bots.size())))];
    eng::GameObject* go = t.Spawn(gameObject());
    return go ? go->GetComponent<Bot>() : nullptr;
}

void SpawnBotController::SpawnBot() {
    // Also bounded by the queue's length: with two points, at most two visitors are placed.
    for (int i = 0; i < kVisitorsAtSetup && size_t(i) < PointQueue.size(); ++i) {
        eng::GameObject* point = PointQueue[size_t(i)].Get();
        Bot* bot = SpawnOne();
        if (!bot || !point) continue;
        bot->transform().SetPosition(point->transform.Position());
        bot->transform().SetRotation(point->transform.Rotation());
        // Enabled after the move, so the visitor already stands on its point when the agent is
        // switched on.
        if (eng::NavAgent* agent = bot->Agent.Get()) agent->SetEnabled(true);
        CurrentBotInQueue.emplace_back(bot);
    }
}

void SpawnBotController::SpawnBotStart() {
    Bot* bot = SpawnOne();
    if (!bot) return;
    if (Finish) bot->transform().SetPosition(Finish->transform.Position());
    // Steps in through the door: the figure grows from nothing.
    if (eng::Animator* a = bot->Anim.Get()) {
        eng::GameObject* figure = a->gameObject();
        // Read before shrinking, since the tween needs the original scale as its target: a figure
        // at scale 1 starts at 0.01 and reaches 1 again in 0.3 s.
        const glm::vec3 full = figure->transform.localScale;
        figure->transform.localScale = full * 0.01f;
        eng::tw::Scale(figure, full, 0.3f);
    }
    if (eng::NavAgent* agent = bot->Agent.Get()) agent->SetEnabled(true);
    CurrentBotInQueue.emplace_back(bot);
    // Counted after the append, so the newcomer is included: the third visitor gives 3 and heads
    // for PointQueue[2].
    const size_t count = CurrentBotInQueue.size();
    // The queue never grows past its last point.
    const size_t at = std::min(count, PointQueue.size()) - 1;
    // With no queue points the subtraction above wraps round; this check keeps that index from
    // being used.
    if (!PointQueue.empty()) bot->MoveQuieue(PointQueue[at].Get());
}

void SpawnBotController::Prune() {
    std::erase_if(CurrentBotInQueue, [](const eng::Ref<Bot>& b) { return !b; });
}

void SpawnBotController::NextQueue() {
    // Must come first: the head is used below without a null check.
    Prune();
    if (CurrentBotInQueue.empty()) return;
    Bot* head = CurrentBotInQueue.front().Get();
    // A head still on its way blocks the whole step; TimerQueue tries again after its next wait.
    if (head->GetCurretnStay() != StayBot::Idle) return;
    head->MoveTable(Finish.Get());
    // Removed before the loop so that list positions match point numbers: from A, B, C, once A
    // leaves, B goes to point 0 and C to point 1.
    CurrentBotInQueue.erase(CurrentBotInQueue.begin());
    for (size_t i = 0; i < CurrentBotInQueue.size() && i < PointQueue.size(); ++i)
        CurrentBotInQueue[i]->MoveQuieue(PointQueue[i].Get());
}

eng::Routine SpawnBotController::TimerQueue() {
    for (;;) {
        co_await eng::Wait(double(eng::Rng().Range(3, 10)));
        NextQueue();
    }
}

eng::Routine SpawnBotController::SpawnBotTimer() {
    for (;;) {
        // A whole number of seconds from 1 to 2 exclusive: always 1.
        co_await eng::Wait(double(eng::Rng().Range(1, 2)));
        Prune();
        if (CurrentBotInQueue.size() < PointQueue.size()) SpawnBotStart();
    }
}
