#pragma once
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Text.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

// A menu button's caption tag recedes with its button while a tutorial's finger holds the menu, so only
// the button the finger points at stands out; a locked button's caption too, though its own
// look is already muted.
class CaptionDim : public eng::Component {
  public:
    eng::Ref<eng::Button> Source;
    eng::Ref<eng::Image> Tag;
    eng::Ref<eng::Text> Label;

    bool Dimmed() const { return dimmed_; }
    void OnFrame() override;
    void OnDisable() override;

  private:
    void Apply(bool dim);
    bool dimmed_ = false;
    eng::Color tag_{1.0f}, label_{1.0f};
};
