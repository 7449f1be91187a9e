/*
 * Turns pointer state into button presses, clicks and refused taps. While a press is in play,
 * Process casts the pointer onto the scene graph: RaycastAt picks the image or text drawn last at
 * that point, and the two climbs from it find the button that can be pressed or the one that
 * refuses. That choice is kept in weak handles from pointer-down to release, so a button freed in
 * between reads as absent. The static queries share the same walk and climbs but keep no state.
 */
#include "engine/input/UiEventSystem.h"

#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Text.h"

namespace eng {

namespace {

// Depth-first walk in draw order: parents before children, earlier siblings
// first. Inactive subtrees are skipped; so are subtrees under a panel that
// lets input through, when `routing` is set.
template <class Fn>
void Walk(GameObject* go, int sortOrder, bool underCanvas, bool routing, Fn&& fn) {
    // ActiveSelf is enough here, because an inactive ancestor has already ended the descent.
    if (!go->ActiveSelf() || go->IsDestroyRequested()) return;
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->Enabled()) {
        // A nested canvas replaces the inherited order instead of adding to it: inside a canvas of
        // order 10, one of order 2 puts its subtree at 2.
        sortOrder = c->sortOrder;
        underCanvas = true;
    }
    // Returns before fn runs, so the panel's own object is passed through together with its
    // children.
    if (routing)
        for (auto& c : go->Components())
            if (auto* p = dynamic_cast<const Panel*>(c.get());
                p && p->Enabled() && !p->IsDestroyRequested() && !p->blocksInput)
                return;
    fn(go, sortOrder, underCanvas);
    for (GameObject* ch : go->Children()) Walk(ch, sortOrder, underCanvas, routing, fn);
}

// The persistent scene goes first, so at equal sort order a target in the active scene comes later
// and wins in RaycastAt.
template <class Fn>
void WalkAll(Engine& e, bool routing, Fn&& fn) {
    for (GameObject* r : e.PersistentScene().Roots()) Walk(r, 0, false, routing, fn);
    if (Scene* s = e.ActiveScene())
        for (GameObject* r : s->Roots()) Walk(r, 0, false, routing, fn);
}

bool IsRaycastTarget(const Component* c) {
    if (!c->IsActiveAndEnabled()) return false;
    if (auto* i = dynamic_cast<const Image*>(c)) return i->raycastTarget;
    if (auto* t = dynamic_cast<const Text*>(c)) return t->raycastTarget;
    return false;
}

}  // namespace

Component* UiEventSystem::RaycastAt(Engine& engine, glm::vec2 p) {
    Component* best = nullptr;
    // Means nothing until best is set. With best at order 5, a later target at 3 is skipped, while
    // one at 5 or 7 replaces it.
    int bestOrder = 0;
    WalkAll(engine, true, [&](GameObject* go, int order, bool underCanvas) {
        if (!underCanvas) return;
        // Later in the walk draws on top, so ties go to the later target.
        if (best && order < bestOrder) return;
        const RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) return;
        Component* target = nullptr;
        for (auto& c : go->Components())
            if (!c->IsDestroyRequested() && IsRaycastTarget(c.get())) {
                target = c.get();
                break;
            }
        if (!target || !rt->CanvasRect().Contains(p)) return;
        best = target;
        bestOrder = order;
    });
    return best;
}

// The first enabled button on the way up decides. If it is not interactable the result is null, so
// a tap on a locked button does not fall through to a button around it; disabled Button components
// are passed over.
Button* UiEventSystem::PressableButtonFor(const Component* target) {
    if (!target) return nullptr;
    for (const GameObject* g = target->gameObject(); g; g = g->Parent())
        for (Button* b : g->GetComponents<Button>())
            if (b->Enabled()) return b->IsInteractableInHierarchy() ? b : nullptr;
    return nullptr;
}

// Climbs like PressableButtonFor and also stops at the first enabled button, so one target cannot
// give a pressable button from one level and a refusing one from another.
Button* UiEventSystem::RefusingButtonFor(const Component* target) {
    if (!target) return nullptr;
    for (const GameObject* g = target->gameObject(); g; g = g->Parent())
        for (Button* b : g->GetComponents<Button>())
            if (b->Enabled()) {
                const bool refusing =
                    !b->interactable && b->Refuses() && Panel::InteractableInHierarchy(b->gameObject());
                return refusing ? b : nullptr;
            }
    return nullptr;
}

// Runs the real raycast at the centre instead of testing for covers separately. A label or icon on
// the button may be what is hit, since the climb from it still ends at b. An effective alpha of
// exactly 0.5 still counts as visible.
bool UiEventSystem::WouldTap(Engine& engine, Button* b) {
    if (!b || !b->IsInteractableInHierarchy()) return false;
    if (!Panel::BlocksInputInHierarchy(b->gameObject())) return false;
    if (Panel::EffectiveAlpha(b->gameObject()) < 0.5f) return false;
    auto* rt = b->gameObject()->GetComponent<RectTransform>();
    if (!rt) return false;
    return PressableButtonFor(RaycastAt(engine, rt->CanvasRect().Center())) == b;
}

// Walks without routing, so buttons under panels that let input through are listed too, as are
// those outside a canvas.
std::vector<Button*> UiEventSystem::AllButtons(Engine& engine) {
    std::vector<Button*> out;
    WalkAll(engine, false, [&](GameObject* go, int, bool) {
        for (Button* b : go->GetComponents<Button>())
            if (b->Enabled()) out.push_back(b);
    });
    return out;
}

void UiEventSystem::Process(Engine& engine) {
    Input& in = engine.GetInput();
    // Nothing to route while the pointer is neither pressed nor released.
    if (!in.PointerDown() && !in.PointerHeld() && !in.PointerUp() && !pressed_) {
        // Hover is therefore not tracked for a pointer that merely moves; the last result is
        // dropped as soon as the press is over.
        overUi_ = false;
        hovered_.Reset();
        return;
    }
    const glm::vec2 p = Canvas::ScreenToCanvas(in.PointerPosition(), engine.ScreenSize());
    Component* target = RaycastAt(engine, p);
    overUi_ = target != nullptr;
    hovered_ = target ? target->gameObject() : nullptr;
    Button* under = PressableButtonFor(target);
    Button* refusingUnder = under ? nullptr : RefusingButtonFor(target);

    if (in.PointerDown()) {
        // A new press may arrive while an older one is still remembered; its button must not stay
        // drawn as pressed.
        if (Button* old = pressed_.Get()) old->pressed_ = false;
        pressed_ = under;
        refusing_ = refusingUnder;
    }
    Button* held = pressed_.Get();
    // Sliding off the button releases its pressed look but keeps it remembered, so sliding back on
    // presses it again.
    if (held) held->pressed_ = in.PointerHeld() && under == held;

    // A pointer that is no longer held but reports no release ends the press as well, without a
    // click.
    if (in.PointerUp() || !in.PointerHeld()) {
        // The click needs the release over the same button, still usable now.
        const bool click = in.PointerUp() && held && under == held;
        if (held) held->pressed_ = false;
        pressed_.Reset();
        // The handles are cleared before the click calls below, so code run by them already sees
        // PressedButton() as null.
        Button* refused = refusing_.Get();
        refusing_.Reset();
        if (click) held->Click();
        // A button unlocked while the finger was on it (by that very touch) takes
        // the release as its click: the tap is neither refused nor lost.
        else if (in.PointerUp() && refused && refused == under)
            refused->Click();
        // Does not follow a click from above: both click branches need `under`, and refusingUnder
        // is null whenever that is set.
        if (in.PointerUp() && refused && refused == refusingUnder) refused->RefusedClick();
    }
}

// Drops a press without clicking. The button's own flag is cleared first, as it could no longer be
// reached once the handle is empty.
void UiEventSystem::Reset() {
    if (Button* b = pressed_.Get()) b->pressed_ = false;
    pressed_.Reset();
    refusing_.Reset();
    hovered_.Reset();
    overUi_ = false;
}

}  // namespace eng
