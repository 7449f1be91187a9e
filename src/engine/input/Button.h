#pragma once
#include <functional>
#include <vector>

#include "engine/input/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace eng {

class Image;
class UiEventSystem;

// Clickable widget; the UiEventSystem routes pointer presses to it.
class Button : public Component {
  public:
    bool interactable = true;
    // Tinted for press and disabled feedback; the Image on this object when unset.
    Ref<Image> targetGraphic;
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};

    void OnCreate() override;
    void OnDisable() override;

    void AddListener(std::function<void()> fn);
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners_.size(); }
    // Invokes the listeners (routing and scripts); a listener may add or clear listeners.
    void Click();

    // A tap on this button while it is not interactable (a locked or refused
    // action): the game answers it with a sound and a motion, never silence.
    void AddRefusedListener(std::function<void()> fn);
    size_t RefusedListenerCount() const { return refused_.size(); }
    // While set, a refused tap runs this instead of the listeners: whoever
    // locked the button for the moment answers for it.
    std::function<void()> refusalOverride;
    bool Refuses() const { return !refused_.empty() || bool(refusalOverride); }
    void RefusedClick();

    // Held down now (press feedback for the renderer).
    bool Pressed() const { return pressed_; }
    // interactable, and every Panel above it interactable.
    bool IsInteractableInHierarchy() const;
    // Target graphic, falling back to the Image on this object.
    Image* Graphic() const;

  private:
    friend class UiEventSystem;
    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void()>> refused_;
    bool pressed_ = false;
};

}  // namespace eng
