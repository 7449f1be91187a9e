/*
 * Resolves anchored rectangles into canvas units. Compute finds the parent rect recursively up to
 * the canvas and places this rect in its parent's unscaled space; frames carry the accumulated
 * scale and offset that map it to the canvas. Nothing is cached, so each query walks the chain
 * again and sees current field values.
 */
#include "engine/input/RectTransform.h"

#include "engine/input/Canvas.h"
#include "engine/object/GameObject.h"

namespace eng {

namespace {
// A negative scale swaps the corners, so min and max are sorted again.
RectTransform::Rect MapRect(const RectTransform::Frame& f, const RectTransform::Rect& r) {
    const glm::vec2 a = f.Apply(r.min), b = f.Apply(r.max);
    return {glm::min(a, b), glm::max(a, b)};
}
}  // namespace

void RectTransform::ParentOf(const GameObject* go, RectTransform*& parentRt, glm::vec2& rootSize) {
    parentRt = nullptr;
    rootSize = Canvas::kReference;
    if (auto* c = go->GetComponent<Canvas>()) {  // the canvas object itself is the root rect
        rootSize = c->referenceSize;
        return;
    }
    // The nearest ancestor with a Canvas or RectTransform wins. Objects with neither are passed
    // over, so their scale has no effect on the layout.
    for (const GameObject* g = go->Parent(); g; g = g->Parent()) {
        if (auto* c = g->GetComponent<Canvas>()) {
            rootSize = c->referenceSize;
            return;
        }
        if (auto* rt = g->GetComponent<RectTransform>()) {
            parentRt = rt;
            return;
        }
    }
}

RectTransform* RectTransform::ParentRect() const {
    RectTransform* p;
    glm::vec2 root;
    ParentOf(gameObject(), p, root);
    return p;
}

RectTransform::Layout RectTransform::Compute() const {
    Layout l;
    RectTransform* p;
    glm::vec2 root;
    ParentOf(gameObject(), p, root);
    if (p) {
        const Layout pl = p->Compute();
        l.parentRect = pl.rect;
        l.parentFrame = p->OwnFrame(pl);
    } else {
        l.parentRect = {glm::vec2(0.0f), root};
        l.parentFrame = {};
    }
    if (gameObject()->GetComponent<Canvas>()) {  // a canvas fills its reference rect regardless of fields
        l.rect = l.parentRect;
        l.pivotPos = l.parentRect.min + l.parentRect.Size() * pivot;
        return l;
    }
    const glm::vec2 psize = l.parentRect.Size();
    const glm::vec2 aMin = l.parentRect.min + psize * anchorMin;
    const glm::vec2 aMax = l.parentRect.min + psize * anchorMax;
    // sizeDelta is added to the anchor span: in a parent 1000 wide, anchors 0 and 1 with sizeDelta
    // -40 give 960, and a centred pivot puts the rect at 20..980.
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    l.pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    l.rect.min = l.pivotPos - size * pivot;
    l.rect.max = l.rect.min + size;
    return l;
}

RectTransform::Frame RectTransform::OwnFrame(const Layout& l) const {
    // Own scale about the pivot, then the parent's frame: parent(pivot + s * (x - pivot)).
    const glm::vec2 s(transform().localScale.x, transform().localScale.y);
    Frame f;
    f.scale = l.parentFrame.scale * s;
    // Keeps the pivot fixed under scaling: pivot 100, s = 0.5 and a parent of scale 2, offset 10
    // give scale 1, offset 110, and the pivot maps to 210 either way.
    f.offset = l.parentFrame.Apply(l.pivotPos * (glm::vec2(1.0f) - s));
    return f;
}

RectTransform::Rect RectTransform::LocalRect() const {
    const Layout l = Compute();
    return {l.rect.min - l.parentRect.min, l.rect.max - l.parentRect.min};
}

RectTransform::Rect RectTransform::CanvasRect() const {
    const Layout l = Compute();
    return MapRect(OwnFrame(l), l.rect);
}

RectTransform::Rect RectTransform::ParentCanvasRect() const {
    const Layout l = Compute();
    return MapRect(l.parentFrame, l.parentRect);
}

glm::vec2 RectTransform::CanvasPosition() const {
    const Layout l = Compute();
    return l.parentFrame.Apply(l.pivotPos);
}

void RectTransform::SetCanvasPosition(glm::vec2 p) {
    const Layout l = Compute();
    const glm::vec2 cur = l.parentFrame.Apply(l.pivotPos);
    // The canvas distance is divided by the parent's scale because anchoredPosition is in parent
    // units. An axis scaled to 0 is left alone, as no value could move it.
    for (int i = 0; i < 2; ++i)
        if (l.parentFrame.scale[i] != 0.0f) anchoredPosition[i] += (p[i] - cur[i]) / l.parentFrame.scale[i];
}

glm::vec2 RectTransform::Size() const {
    return Compute().rect.Size();
}

glm::vec2 RectTransform::CanvasScale() const {
    const Layout l = Compute();
    return OwnFrame(l).scale;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

void RectTransform::SetParentKeepCanvasPosition(GameObject* parent) {
    // Must be read before reparenting, since the same anchors then resolve against another rect.
    // Only the pivot's position is kept; size and scale may change.
    const glm::vec2 at = CanvasPosition();
    gameObject()->SetParent(parent, true);
    SetCanvasPosition(at);
}

}  // namespace eng
