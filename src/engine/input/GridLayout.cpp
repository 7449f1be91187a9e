/*
 * Lays children out in a grid by overwriting their anchors, size and position on enabling and on
 * every frame, so values set on them by hand do not last. The column count comes first, then each
 * placed child takes the next cell.
 */
#include "engine/input/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/input/RectTransform.h"
#include "engine/object/GameObject.h"

namespace eng {

void GridLayout::OnEnable() {
    Arrange();
}
void GridLayout::OnFrame() {
    Arrange();
}

int GridLayout::ColumnCount() const {
    if (constraint == FixedColumnCount) return std::max(1, constraintCount);
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return 1;
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // n cells fit when padding + n*cell + (n-1)*spacing <= width.
    const float avail = rt->Size().x - padding.x + spacing.x;
    // The small term keeps an exact fit from rounding down: width 320, padding 10, cell 100 and
    // spacing 5 give 315 / 105 = 3 columns.
    return std::max(1, int(std::floor(avail / step + 1e-4f)));
}

void GridLayout::Arrange() {
    const int cols = ColumnCount();
    int i = 0;
    for (GameObject* child : gameObject()->Children()) {
        // Skipped children do not advance i, so they leave no gap.
        if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const int col = i % cols, row = i / cols;
        ++i;
        // Cells hang from the parent's top-left corner.
        const glm::vec2 topLeft(padding.x + col * (cellSize.x + spacing.x),
                                -(padding.y + row * (cellSize.y + spacing.y)));
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
        rt->sizeDelta = cellSize;
        // The pivot, not the corner, is positioned: with pivot 0.5 and cell 100 the first one
        // lands at (50, -50), before padding.
        rt->anchoredPosition =
            glm::vec2(topLeft.x + rt->pivot.x * cellSize.x, topLeft.y - (1.0f - rt->pivot.y) * cellSize.y);
    }
}

}  // namespace eng
