#pragma once
#include "engine/input/Image.h"
#include "engine/object/Component.h"

// Colours a board row that shows the player: the row takes the player's
// sprite when it becomes the player's, and this makes it stand out.
class RatingRowLook : public eng::Component {
  public:
    eng::Ref<eng::Image> Badge;

    void OnFrame() override;

  private:
    bool player_ = false;
};
