/*
 * Moves the content by the pointer's vertical travel while a drag lasts. Drags are refused while
 * the panel takes no input or the player's row is climbing, since the climb animates the same
 * scroll value.
 */
#include "rating/RatingScroll.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "rating/RatingController.h"

void RatingScroll::OnFrame() {
    eng::RectTransform* content = Content.Get();
    auto* view = gameObject()->GetComponent<eng::RectTransform>();
    if (!content || !view) return;
    eng::Input& in = eng::CurrentEngine().GetInput();
    const glm::vec2 p = eng::Canvas::ScreenToCanvas(in.PointerPosition());
    const RatingController* rc = RatingController::Instance();
    const bool usable = eng::Panel::BlocksInputInHierarchy(gameObject()) && !(rc && rc->Climbing());
    if (in.PointerDown()) {
        dragging_ = usable && view->CanvasRect().Contains(p);
        lastY_ = p.y;
    }
    if (!in.PointerHeld() || !usable) dragging_ = false;
    if (!dragging_) return;
    // Content 2000 high in a window of 900 scrolls from 0 to 1100; content shorter than the window
    // stays at 0.
    const float maxScroll = std::max(0.0f, content->Size().y - view->Size().y);
    content->anchoredPosition.y = std::clamp(content->anchoredPosition.y + (p.y - lastY_), 0.0f, maxScroll);
    lastY_ = p.y;
}
