#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// Slides the restaurant's door open while a visitor is near it, so visitors
// walk in and out through an open door, and closes it behind them.
class VisitorDoor : public eng::Component {
  public:
    // The moving parts of the door (leaf, pane, knob) and how far they slide (local x).
    std::vector<eng::Ref<eng::GameObject>> Parts;
    float Slide = 1.25f;
    // Open while a visitor is this close to the doorway (horizontally).
    float Reach = 1.6f;
    eng::Ref<eng::GameObject> Doorway;

    bool IsOpen() const { return open_; }

    void OnSetup() override;
    void OnFrame() override;

  private:
    std::vector<float> closedX_;
    bool open_ = false;
};
