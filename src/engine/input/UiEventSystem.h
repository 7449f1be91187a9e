#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/object/Object.h"

namespace eng {

class Button;
class Component;
class Engine;
class GameObject;

// Routes the pointer to UI: finds the top-most raycast target each frame,
// presses the button under it and clicks on release over the same button.
// Install with engine.afterInput = [&ui](Engine& e) { ui.Process(e); }.
class UiEventSystem {
  public:
    void Process(Engine& engine);

    // A raycast target is under the pointer this frame.
    bool PointerOverUi() const { return overUi_; }
    Button* PressedButton() const { return pressed_.Get(); }
    // Top-most raycast target's object under the pointer this frame, if any.
    GameObject* HoveredObject() const { return hovered_.Get(); }

    // Every active, enabled button in hierarchy order.
    static std::vector<Button*> AllButtons(Engine& engine);
    // Top-most raycast target under a canvas point, or null.
    static Component* RaycastAt(Engine& engine, glm::vec2 canvasPoint);
    // Nearest Button at or above the target's object that can be pressed now.
    static Button* PressableButtonFor(const Component* target);
    // Nearest Button at or above the target that is switched off itself while
    // its panels take input, and has refused-tap listeners; else null.
    static Button* RefusingButtonFor(const Component* target);
    // A tap at the button's centre now would press it: nothing covers it, it
    // is visible and every panel above it takes input.
    static bool WouldTap(Engine& engine, Button* button);

    void Reset();

  private:
    Ref<Button> pressed_;
    Ref<Button> refusing_;
    Ref<GameObject> hovered_;
    bool overUi_ = false;
};

}  // namespace eng
