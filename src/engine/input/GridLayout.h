#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace eng {

// Arranges active children in cells left-to-right, top-to-bottom from the
// top-left corner, every frame while enabled.
class GridLayout : public Component {
  public:
    enum Constraint { Flexible, FixedColumnCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    glm::vec2 padding{0.0f, 0.0f};  // left, top
    Constraint constraint = Flexible;
    int constraintCount = 1;

    void OnEnable() override;
    void OnFrame() override;
    void Arrange();
    // Columns used: the fixed count, or as many as fit the width (at least 1).
    int ColumnCount() const;
};

}  // namespace eng
