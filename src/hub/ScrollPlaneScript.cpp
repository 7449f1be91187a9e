/*
 * Keeps the current item of one shop category and pages its rows by swipe. Selection moves the
 * highlight from the old button to the new one, and the buttons themselves pass the choice on to
 * the shop. OnFrame follows a press from start to release, and Place turns the resulting offset
 * into the content's position and each page's fade.
 */
#include "hub/ScrollPlaneScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/tween/Tw.h"
#include "hub/ShopButton.h"

void ScrollPlaneScript::AddButton(ShopButton* button) {
    if (!button) return;
    AllButtonInScroll.emplace_back(button);
    button->SetScrollParent(this);
}

// An index outside the list leaves no current button.
void ScrollPlaneScript::OpenCurrentButton(int _index, ShopButton*) {
    CurrentIndexOpen = _index;
    if (ShopButton* old = CurrentButtonActive.Get()) {
        // Order matters: ActiveBackGround also runs the button's selection step, which shows the
        // outline of an owned item and stores its index. The outline is therefore closed after it,
        // and the new button is activated last so that its index wins if it is owned.
        old->ActiveBackGround(false);
        old->CloseOutline();
    }
    if (_index < 0 || size_t(_index) >= AllButtonInScroll.size()) {
        CurrentButtonActive.Reset();
        return;
    }
    CurrentButtonActive = AllButtonInScroll[size_t(_index)];
    if (ShopButton* b = CurrentButtonActive.Get()) b->ActiveBackGround(true);
}

void ScrollPlaneScript::CheckOpen() {
    if (CurrentIndexOpen < 0 || size_t(CurrentIndexOpen) >= AllButtonInScroll.size()) CurrentIndexOpen = 0;
    if (AllButtonInScroll.empty()) return;
    ShopButton* b = AllButtonInScroll[size_t(CurrentIndexOpen)].Get();
    // A stored selection that matched no row left no current button: the first row becomes it.
    if (!CurrentButtonActive) CurrentButtonActive = b;
    if (b) b->ActiveBackGround(true);
}

int ScrollPlaneScript::PageCount() const {
    int n = 0;
    for (const auto& p : Pages)
        if (p && p->ChildCount() > 0) ++n;
    return n < 1 ? 1 : n;
}

void ScrollPlaneScript::Place(float offset) {
    if (eng::GameObject* c = Content.Get())
        if (auto* rt = c->GetComponent<eng::RectTransform>()) rt->anchoredPosition.x = offset;
    // No clipping in the UI: a page fades as it slides out of the view.
    for (size_t i = 0; i < Pages.size(); ++i)
        if (eng::GameObject* p = Pages[i].Get())
            if (auto* panel = p->GetComponent<eng::Panel>()) {
                // Distance from the view in page widths. Halfway through a swipe, at offset -480
                // with width 960, pages 0 and 1 are both 0.5 away: each has alpha 0.2 and neither
                // takes input.
                const float away = std::fabs(offset + float(i) * PageWidth) / PageWidth;
                panel->alpha = std::clamp(1.0f - away * 1.6f, 0.0f, 1.0f);
                panel->blocksInput = away < 0.5f;
            }
}

void ScrollPlaneScript::OnFrame() {
    eng::Engine& e = eng::CurrentEngine();
    const eng::Input& in = e.GetInput();
    const glm::vec2 p = eng::Canvas::ScreenToCanvas(in.PointerPosition(), e.ScreenSize());
    auto* panel = gameObject()->GetComponent<eng::Panel>();
    const bool live = panel && eng::Panel::BlocksInputInHierarchy(gameObject());
    auto* rt = gameObject()->GetComponent<eng::RectTransform>();
    if (in.PointerDown()) {
        // The flag is cleared on the next press and not on release, so a button handling the
        // release can still ask Swiped.
        swiped_ = false;
        tracking_ = live && rt && rt->CanvasRect().Contains(p);
        start_ = p;
    }
    if (!tracking_) return;
    const float dx = p.x - start_.x;
    if (std::fabs(dx) > kSwipeThreshold) swiped_ = true;
    const int pages = PageCount();
    if (in.PointerHeld() && swiped_ && pages > 1) Place(-float(page_) * PageWidth + dx);
    if (in.PointerUp() || !in.PointerHeld()) {
        tracking_ = false;
        if (swiped_ && pages > 1) {
            // Turning takes a fifth of the width, 192 units at 960. A drag of 100 counts as a
            // swipe but slides back to the same page.
            if (dx < -PageWidth * 0.2f && page_ + 1 < pages) ++page_;
            if (dx > PageWidth * 0.2f && page_ > 0) --page_;
        }
        Place(-float(page_) * PageWidth);
    }
}
