#pragma once
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// Slides the restaurant door's leaves (the shown look's parts named "Leaf...")
// open while a visitor is near the doorway, and closes them behind it. A left
// leaf ("LeafL...") slides left, any other right, by its own width.
class VisitorDoor : public eng::Component {
  public:
    eng::Ref<eng::GameObject> Door;     // the door piece
    eng::Ref<eng::GameObject> Doorway;  // where visitors come and go
    // Open while a visitor is this close to the doorway (horizontally).
    float Reach = 1.6f;

    bool IsOpen() const { return open_; }

    void OnFrame() override;

  private:
    struct Leaf {
        eng::Ref<eng::GameObject> part;
        float closedX = 0.0f, openX = 0.0f;
    };
    void Collect();

    std::vector<Leaf> leaves_;
    bool open_ = false;
};
