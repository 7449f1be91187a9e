#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/time/Routine.h"
#include "hub/EatActive.h"
#include "hub/SkinBot.h"
#include "hub/StayBot.h"

// One visitor of the restaurant: walks with its navigation agent to queue
// points and a table, turns towards where it walks, and drives its animator
// through the integer parameter "Stay" (0 arrived, 1 walking to the queue or
// the exit, 2 walking to its table, 3 at the table).
class Bot : public eng::Component {
  public:
    // Set in the template.
    std::vector<SkinBot> Skins;
    std::vector<EatActive> Eats;
    eng::Ref<eng::Animator> Anim;
    // Runtime.
    eng::Ref<eng::NavAgent> Agent;
    eng::Ref<eng::GameObject> Point;
    StayBot Stay = StayBot::Idle;
    eng::Ref<eng::GameObject> FinishPos;

    static constexpr const char* kStayParam = "Stay";
    // Where the seat is while at a table (millimetres in the table point's space).
    static constexpr const char* kSeatX = "SeatX";
    static constexpr const char* kSeatY = "SeatY";
    static constexpr const char* kSeatZ = "SeatZ";
    static constexpr const char* kMealForward = "MealForward";
    static constexpr const char* kMealHeight = "MealHeight";

    StayBot GetCurretnStay() const { return Stay; }

    void MoveQuieue(eng::GameObject* _nextQueie);
    void MoveTable(eng::GameObject* _finish);

    void OnCreate() override;
    void OnSetup() override;
    void OnPhysicsStep() override;

  private:
    void MoveDestination(eng::GameObject* _pointMove, int IndexAnim);
    void MovePoint();
    eng::Routine CheckDistans();
    eng::Routine DestroyLater(double seconds);
    void ActiveEat();
    void SetStayParam(int v);
    // Point's position as the agent can reach it (the nearest mesh point).
    glm::vec3 ArrivalPoint() const;

    bool leaving_ = false;
    bool gone_ = false;  // walked out of sight through the door
};
