#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/HubContent.h"
#include "core/StoredKeys.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWorld.h"
#include "hub/Bot.h"
#include "hub/SpawnBotController.h"
#include "hub/TableSeat.h"
#include "hub/VisitorDoor.h"
#include "support/TestGame.h"

namespace {

// Runs a callback at every physics step of the hub.
struct StepProbe : eng::Component {
    std::function<void()> onStep;
    void OnPhysicsStep() override {
        if (onStep) onStep();
    }
};

struct VisitorGame : TestGame {
    VisitorGame() { LoadScene(GameScenes::kHub); }
    SpawnBotController* C() { return SpawnBotController::Instance(); }
    std::vector<Bot*> Visitors() {
        std::vector<Bot*> out;
        for (eng::GameObject* g : C()->gameObject()->Children())
            if (!g->IsDestroyRequested())
                if (Bot* b = g->GetComponent<Bot>()) out.push_back(b);
        return out;
    }
    Bot* Head() { return C()->CurrentBotInQueue.empty() ? nullptr : C()->CurrentBotInQueue.front().Get(); }
    // Steps frame by frame until pred holds (or the time runs out).
    bool RunUntil(double seconds, const std::function<bool()>& pred) {
        for (double t = 0; t < seconds; t += kStep) {
            Frames(1);
            if (pred()) return true;
        }
        return false;
    }
    StepProbe* Probe(std::function<void()> fn) {
        auto* p = eng::CreateObject("Probe")->AddComponent<StepProbe>();
        p->onStep = std::move(fn);
        return p;
    }
};

float Dist(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

int Stay(const Bot* b) {
    return b->Anim->GetInteger(Bot::kStayParam);
}

}  // namespace

// Four at their points at set-up, then one more every second, at the door, until the queue is full.
TEST(Visitors, FourAtSetupThenOneASecondFromTheDoor) {
    VisitorGame g;
    SpawnBotController* c = g.C();
    ASSERT_NE(c, nullptr);
    ASSERT_GE(c->PointQueue.size(), 6u);
    ASSERT_EQ(g.Visitors().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Bot* b = c->CurrentBotInQueue[i].Get();
        EXPECT_LT(Dist(b->transform().Position(), c->PointQueue[i]->transform.Position()), 0.05f) << i;
        EXPECT_EQ(b->GetCurretnStay(), StayBot::Idle);
        EXPECT_TRUE(b->Agent->IsActiveAndEnabled());
    }
    // Every spawn lands on a whole second after set-up.
    const double t0 = g.E().TimeNow();
    std::vector<double> spawnedAt;
    size_t seen = 4;
    g.RunUntil(2.5, [&] {
        if (g.Visitors().size() > seen) {
            seen = g.Visitors().size();
            spawnedAt.push_back(g.E().TimeNow() - t0);
            Bot* fresh = c->CurrentBotInQueue.back().Get();
            EXPECT_LT(Dist(fresh->transform().Position(), c->Finish->transform.Position()), 0.6f);
            EXPECT_EQ(fresh->Point.Get(), c->PointQueue[seen - 1].Get()) << "walks to the next free point";
            EXPECT_EQ(Stay(fresh), 1);
            EXPECT_EQ(fresh->GetCurretnStay(), StayBot::Move);
        }
        return false;
    });
    ASSERT_EQ(spawnedAt.size(), 2u) << "six queue points: full after two";
    EXPECT_NEAR(spawnedAt[0], 1.0, 1.5 * TestGame::kStep);
    EXPECT_NEAR(spawnedAt[1], 2.0, 1.5 * TestGame::kStep);
    // Full: nobody more until the queue moves; then the gap fills on a whole second (the
    // queue timer runs on whole seconds too, so a gap may fill in the very frame it opens).
    std::vector<double> refills;
    std::set<Bot*> known;
    for (auto& b : c->CurrentBotInQueue) known.insert(b.Get());
    g.RunUntil(40.0, [&] {
        EXPECT_LE(c->CurrentBotInQueue.size(), c->PointQueue.size());
        for (auto& b : c->CurrentBotInQueue)
            if (known.insert(b.Get()).second) refills.push_back(g.E().TimeNow() - t0);
        return refills.size() >= 3;
    });
    ASSERT_GE(refills.size(), 3u);
    for (double t : refills) EXPECT_NEAR(t - std::round(t), 0.0, 1.5 * TestGame::kStep) << t;
}

// An advance sends the head to a table and starts a walk to its new point for everyone else.
TEST(Visitors, AdvanceMovesEveryoneUpOnePoint) {
    VisitorGame g;
    SpawnBotController* c = g.C();
    std::vector<Bot*> before;
    std::vector<bool> resting;
    ASSERT_TRUE(g.RunUntil(12.0, [&] {
        if (!before.empty() && g.Head() != before[0]) return true;
        before.clear();
        resting.clear();
        for (auto& b : c->CurrentBotInQueue) {
            before.push_back(b.Get());
            resting.push_back(b->GetCurretnStay() == StayBot::Idle);
        }
        return false;
    }));
    Bot* head = before[0];
    EXPECT_EQ(head->GetCurretnStay(), StayBot::Move);
    EXPECT_EQ(head->FinishPos.Get(), c->Finish.Get());
    EXPECT_EQ(Stay(head), 2);
    EXPECT_NE(head->Point->GetComponent<TableSeat>(), nullptr) << "a table point";
    int walks = 0;
    for (size_t i = 1; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c->CurrentBotInQueue[i - 1].Get(), before[i]);
        EXPECT_EQ(before[i]->Point.Get(), c->PointQueue[i - 1].Get());
        EXPECT_EQ(Stay(before[i]), 1);
        EXPECT_FALSE(before[i]->FinishPos);
        // One still arriving at its old point finishes that arrival first, as it may.
        if (resting[i]) {
            EXPECT_EQ(before[i]->GetCurretnStay(), StayBot::Move);
            ++walks;
        }
    }
    EXPECT_GE(walks, 3);
    // Each reaches its new point; those that set off from rest turn to it and rest again.
    g.Run(3.0);
    for (size_t i = 1; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Dist(before[i]->transform().Position(), c->PointQueue[i - 1]->transform.Position()), 0.05f);
        if (!resting[i]) continue;
        EXPECT_EQ(before[i]->GetCurretnStay(), StayBot::Idle);
        EXPECT_EQ(Stay(before[i]), 0);
        const glm::quat want = c->PointQueue[i - 1]->transform.Rotation();
        EXPECT_GT(std::fabs(glm::dot(before[i]->transform().Rotation(), want)), 0.999f);
    }
}

// A head still on its way is not sent on: the queue waits for a timer that finds it at rest.
TEST(Visitors, HeadStillWalkingBlocksTheAdvance) {
    VisitorGame g;
    SpawnBotController* c = g.C();
    Bot* head = g.Head();
    // Sent off and held on the way.
    head->MoveQuieue(c->PointQueue[0].Get());
    head->Agent->Warp(c->PointQueue[1]->transform.Position() + glm::vec3(0.0f, 0.0f, -0.6f));
    head->Agent->isStopped = true;
    g.Run(20.0);
    EXPECT_EQ(g.Head(), head);
    EXPECT_EQ(head->GetCurretnStay(), StayBot::Move);
    for (Bot* b : g.Visitors()) EXPECT_FALSE(b->FinishPos) << "nobody went to a table";
    head->Agent->isStopped = false;
    EXPECT_TRUE(g.RunUntil(12.0, [&] { return g.Head() != head; }));
    EXPECT_EQ(head->FinishPos.Get(), c->Finish.Get());
}

// Table points go out once per pass: one point for everyone, or three different ones for the first three.
TEST(Visitors, TablePointsWithoutRepetitionPerPass) {
    struct Case {
        const char* name;
        std::vector<std::string> hide;  // room pieces taken away, as an upgrade could
        size_t points;
    };
    const std::vector<Case> cases = {
        {"one point",
         {"Restaurant/Table0/Look0/ChairR", "Restaurant/Table1", "Restaurant/Table2", "Restaurant/Table3"},
         1},
        {"three points", {"Restaurant/Table1/Look0/ChairR", "Restaurant/Table2", "Restaurant/Table3"}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        VisitorGame g;
        SpawnBotController* c = g.C();
        const size_t all = c->PointTable.size();
        EXPECT_GE(all, 6u) << "two seats at most tables";
        for (const std::string& path : k.hide) {
            eng::GameObject* piece = g.E().FindByPath(path);
            ASSERT_NE(piece, nullptr) << path;
            piece->SetActive(false);
        }
        g.Frames(2);
        ASSERT_EQ(c->PointTable.size(), k.points);
        std::vector<eng::GameObject*> handed;
        std::set<Bot*> counted;
        g.RunUntil(60.0, [&] {
            for (Bot* b : g.Visitors())
                if (b->FinishPos && counted.insert(b).second) handed.push_back(b->Point.Get());
            return handed.size() >= k.points + 1;
        });
        ASSERT_GE(handed.size(), k.points + 1);
        const std::set<eng::GameObject*> distinct(handed.begin(), handed.begin() + long(k.points));
        EXPECT_EQ(distinct.size(), k.points) << "no repeat within a pass";
        for (eng::GameObject* p : handed)
            EXPECT_NE(std::find(c->PointTable.begin(), c->PointTable.end(), p), c->PointTable.end());
    }
}

// The whole round, sampled at every physics step: nobody ever stands inside a solid piece;
// visitors sit and eat at a table, then leave through the door and are removed.
TEST(Visitors, RoundTripNeverCrossesFurniture) {
    VisitorGame g;
    SpawnBotController* c = g.C();
    eng::NavWorld* world = eng::NavWorld::For(*g.E().ActiveScene());
    ASSERT_FALSE(world->Mesh().Empty());
    std::vector<eng::NavFootprint> solids;
    for (eng::NavObstacle* o : eng::NavObstacle::Live())
        if (o->gameObject()->GetScene() == g.E().ActiveScene())
            solids.push_back(eng::NavFootprint::Of({o->transform().WorldMatrix(), o->center, o->size}));
    ASSERT_GE(solids.size(), 12u) << "counter, tables, chairs, plants, walls";
    int inside = 0, samples = 0, doorOpen = 0, doorShut = 0;
    std::set<Bot*> sat, ate, left;
    const VisitorDoor* door = eng::FindObjectOfType<VisitorDoor>();
    ASSERT_NE(door, nullptr);
    g.Probe([&] {
        ++(door->IsOpen() ? doorOpen : doorShut);
        for (Bot* b : g.Visitors()) {
            ++samples;
            const glm::vec3 p = b->transform().Position();
            for (const eng::NavFootprint& f : solids)
                if (f.Contains({p.x, p.z})) ++inside;
            if (Stay(b) == 3) {
                sat.insert(b);
                if (eng::GameObject* meal = b->gameObject()->Find("Meal"); meal && meal->ActiveInHierarchy())
                    ate.insert(b);
            }
            if (sat.count(b) && Stay(b) == 1) left.insert(b);
        }
    });
    std::set<Bot*> everyone;
    size_t removed = 0;
    g.RunUntil(70.0, [&] {
        std::set<Bot*> now;
        for (Bot* b : g.Visitors()) now.insert(b);
        for (Bot* b : everyone)
            if (!now.count(b)) ++removed;
        for (Bot* b : now) everyone.insert(b);
        std::erase_if(everyone, [&](Bot* b) { return !now.count(b); });
        return removed >= 2;
    });
    EXPECT_GT(samples, 10000);
    EXPECT_EQ(inside, 0);
    EXPECT_GE(sat.size(), 3u);
    EXPECT_GE(ate.size(), 3u) << "a dish shows while seated";
    EXPECT_GE(left.size(), 2u);
    EXPECT_GE(removed, 2u) << "removed 15 s after setting off";
    EXPECT_GT(doorOpen, 0) << "the door opens for visitors";
    EXPECT_GT(doorShut, 0) << "and closes behind them";
    EXPECT_LE(c->CurrentBotInQueue.size(), c->PointQueue.size());
}

// Tab spawns one at once, but never past the last queue point.
TEST(Visitors, TabSpawnsOneButNeverOverfillsTheQueue) {
    VisitorGame g;
    GameEnv::SetDevKeys(true);
    SpawnBotController* c = g.C();
    g.E().GetInput().PushKeyDown(eng::Key::Tab);
    g.Frames(1);
    EXPECT_EQ(c->CurrentBotInQueue.size(), 5u);
    EXPECT_EQ(c->CurrentBotInQueue.back()->Point.Get(), c->PointQueue[4].Get());
    g.RunUntil(1.5, [&] { return c->CurrentBotInQueue.size() == c->PointQueue.size(); });
    ASSERT_EQ(c->CurrentBotInQueue.size(), c->PointQueue.size());
    const size_t visitors = g.Visitors().size();
    for (int i = 0; i < 3; ++i) {
        g.E().GetInput().PushKeyDown(eng::Key::Tab);
        g.Frames(1);
    }
    EXPECT_EQ(c->CurrentBotInQueue.size(), c->PointQueue.size());
    EXPECT_EQ(g.Visitors().size(), visitors);
    GameEnv::SetDevKeys(false);
}

// In the first room and in a room with every piece bought, a new visitor comes in from behind
// the back wall, through the doorway, never out of thin air inside the room.
TEST(Visitors, NewcomersWalkInThroughTheDoor) {
    for (int level : {0, 3}) {
        TestGame g;
        for (const UpgradePieceInfo& p : HubContent::Get().Pieces) Keys::Upgrade(p.SaveName).Set(level);
        g.LoadScene(GameScenes::kHub);
        SpawnBotController* c = SpawnBotController::Instance();
        ASSERT_NE(c, nullptr);
        const glm::vec3 door = c->Finish->transform.Position();
        EXPECT_GT(door.z, 8.75f) << "level " << level << ": the way in lies outside the back wall";
        const size_t before = c->CurrentBotInQueue.size();
        g.Run(1.2);
        ASSERT_GT(c->CurrentBotInQueue.size(), before) << level;
        Bot* fresh = c->CurrentBotInQueue.back().Get();
        // A second later the newcomer is in the room, past the doorway.
        g.Run(1.0);
        EXPECT_LT(fresh->transform().Position().z, 8.3f) << level;
    }
}
