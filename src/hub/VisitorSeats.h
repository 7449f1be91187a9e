#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// The visitors' table points, found in the room: beside every chair of every
// table ("Table<n>" with "Chair..." pieces), on the walkable floor and
// reachable from the queue, facing the table, each with its TableSeat. Found
// again whenever a solid piece of the room changes (an upgrade), and handed
// to the SpawnBotController.
class VisitorSeats : public eng::Component {
  public:
    float AgentRadius = 0.3f;
    float Clearance = 0.08f;
    float SeatHeight = 0.68f;  // where a chair has no "Seat" part
    float TableTop = 1.1f;     // where a table has no "Top" part
    // The seats must be reachable from here (the queue's head).
    eng::Ref<eng::GameObject> From;

    const std::vector<eng::Ref<eng::GameObject>>& Points() const { return points_; }
    // Looks at the room now.
    void Rebuild();

    void OnSetup() override;
    void OnFrame() override;

  private:
    void HandOver();

    std::vector<eng::Ref<eng::GameObject>> points_;
    std::vector<eng::Ref<eng::GameObject>> pool_;
    unsigned long long seen_ = ~0ull;
};
