#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"

// On a table point: where the chair's seat is, seen from the point (the
// visitor stands on the point and sits down onto the seat), and where its
// dish goes on the table.
class TableSeat : public eng::Component {
  public:
    glm::vec3 Seat{0.0f};      // the seat's top, in the point's local space
    float MealForward = 0.6f;  // from the seat towards the table (the point's +z)
    float MealHeight = 1.1f;   // the table top
};
