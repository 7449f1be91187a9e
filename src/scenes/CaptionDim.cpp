#include "scenes/CaptionDim.h"

#include "core/TutorialHooks.h"
#include "tutorial/TutorialGenerator.h"

void CaptionDim::OnFrame() {
    const eng::Button* b = Source.Get();
    // Only while the finger shows: that is when the tutorial dims the buttons it holds.
    const TutorialGenerator* t = TutorialHooks::Guide.IsSet() ? TutorialGenerator::Instance() : nullptr;
    Apply(b && t && t->FingerShown() && !b->IsInteractableInHierarchy());
}

void CaptionDim::OnDisable() {
    Apply(false);
}

void CaptionDim::Apply(bool dim) {
    if (dim == dimmed_) return;
    dimmed_ = dim;
    eng::Image* tag = Tag.Get();
    eng::Text* label = Label.Get();
    // The colours are taken when dimming starts: the lock text may have changed them since set-up.
    if (dim) {
        if (tag) tag_ = tag->color;
        if (label) label_ = label->color;
    }
    const eng::Color k = Source ? Source->disabledTint : eng::Color(1.0f);
    if (tag) tag->color = dim ? tag_ * k : tag_;
    if (label) label->color = dim ? label_ * k : label_;
}
