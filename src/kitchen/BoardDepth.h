#pragma once
#include <optional>

#include "engine/object/GameObject.h"

// The depth of a board that slides in and out below the counter. While it
// slides it passes behind the grid, so neither the slide nor the fade ever
// shows over the top row of cells; in place it comes back to its own depth.
class BoardDepth {
  public:
    // World z behind the grid; unset keeps the board at its own depth throughout.
    std::optional<float> slideZ;

    // Moves the board to the slide depth, remembering the depth it is shown at.
    void Slide(eng::GameObject* board);
    // Brings the board back to the depth it is shown at.
    void Settle(eng::GameObject* board);

  private:
    std::optional<float> shownZ_;
};
