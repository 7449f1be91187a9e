#pragma once
#include <vector>

#include "core/DispenserInfo.h"

// Kitchen tuning from assets/kitchen.json.
class KitchenTuning {
  public:
    // What the kitchen scene can lay out; the content check rejects more.
    static constexpr int kMaxGridColumns = 7;
    static constexpr int kMaxGridRows = 6;
    static constexpr int kMaxSlots = 40;
    static constexpr int kMaxQueuePoints = 6;
    static constexpr int kMaxBubbles = 3;

    int GridColumns = 5;
    int GridRows = 4;
    // Dispensers in unlock order; element 0 is open from the start.
    std::vector<DispenserInfo> Dispensers;
    // Bar gain per won level: element k is added while dispenser k + 1 is next.
    std::vector<float> ProssentProgress;
    int QueuePoints = 6;
    int BubblesPerCustomer = 3;
    int TrayPlaces = 4;

    int SlotCount() const { return GridColumns * GridRows; }
};
