#pragma once
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace eng {

// Layout box of a UI object in canvas units (reference 1080x1920, origin
// bottom-left, y up). Everything is derived on demand from the parent's rect,
// so moving or re-parenting never leaves a stale layout behind.
class RectTransform : public Component {
  public:
    struct Rect {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 Size() const { return max - min; }
        glm::vec2 Center() const { return (min + max) * 0.5f; }
        bool Contains(glm::vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
        bool operator==(const Rect&) const = default;
    };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    // Rect relative to the parent rect's min corner, unscaled by this object.
    Rect LocalRect() const;
    // Rect in canvas units, with this object's and its ancestors' scale applied
    // about their pivots (what is drawn and hit-tested).
    Rect CanvasRect() const;
    // The parent's canvas rect (the canvas root's 0,0..reference when none).
    Rect ParentCanvasRect() const;

    // The pivot point in canvas units.
    glm::vec2 CanvasPosition() const;
    // Moves the pivot to a canvas point by solving anchoredPosition.
    void SetCanvasPosition(glm::vec2 p);
    // Unscaled size in canvas units.
    glm::vec2 Size() const;
    // Product of the x/y local scales of this object and its UI ancestors.
    glm::vec2 CanvasScale() const;

    // Stretch to fill the parent with zero margins.
    void Stretch();
    // Re-parents the object keeping its pivot at the same canvas point (a plain
    // SetParent keeps the 3D pose, which UI layout does not read).
    void SetParentKeepCanvasPosition(GameObject* parent);

    // Nearest UI ancestor's RectTransform; null at a Canvas or with none.
    RectTransform* ParentRect() const;

    // Maps a point of this object's layout frame to canvas units: canvas = offset + scale * p.
    struct Frame {
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
        glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
    };

  private:
    struct Layout {
        Rect rect;           // unscaled rect in the parent's frame
        glm::vec2 pivotPos;  // pivot point in the parent's frame
        Rect parentRect;     // parent's unscaled rect in the parent's frame
        Frame parentFrame;   // parent's frame -> canvas
    };
    Layout Compute() const;
    // This object's frame (its own scale about the pivot applied).
    Frame OwnFrame(const Layout& l) const;
    static void ParentOf(const GameObject* go, RectTransform*& parentRt, glm::vec2& rootSize);
};

}  // namespace eng
