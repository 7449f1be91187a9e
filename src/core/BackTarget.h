#pragma once
#include <functional>

#include "engine/object/Component.h"

// Marks the button the back key (Escape, a phone's back) presses while it can
// be tapped: the close button of a panel, "Resume" of the pause panel. Of the
// reachable ones the highest `priority` wins.
class BackTarget : public eng::Component {
  public:
    int priority = 0;
    // Extra condition, e.g. a close button that would throw something away.
    std::function<bool()> allowed;
};
