/*
 * Holds a button's two listener lists, one for accepted clicks and one for refused taps, and works
 * out whether it can be used. Both lists are copied before they run, so changes made by a listener
 * take effect from the next click.
 */
#include "engine/input/Button.h"

#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"

namespace eng {

void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Image>();
}

void Button::OnDisable() {
    // Otherwise a button disabled in mid-press would still look held when enabled again.
    pressed_ = false;
}

void Button::AddListener(std::function<void()> fn) {
    if (fn) listeners_.push_back(std::move(fn));
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Click() {
    // A copy, so a listener may add or clear listeners while the click runs.
    const auto fns = listeners_;
    for (const auto& fn : fns) fn();
}

void Button::AddRefusedListener(std::function<void()> fn) {
    if (fn) refused_.push_back(std::move(fn));
}

void Button::RefusedClick() {
    if (refusalOverride) {
        // Runs a copy, because the handler may clear or replace refusalOverride while it is
        // executing.
        const auto fn = refusalOverride;
        fn();
        return;
    }
    const auto fns = refused_;
    for (const auto& fn : fns) fn();
}

bool Button::IsInteractableInHierarchy() const {
    return interactable && IsActiveAndEnabled() && Panel::InteractableInHierarchy(gameObject());
}

Image* Button::Graphic() const {
    if (Image* i = targetGraphic.Get()) return i;
    return gameObject()->GetComponent<Image>();
}

}  // namespace eng
