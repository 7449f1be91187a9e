#pragma once

namespace eng {

// A component that answers taps on its object's raycast image itself, with no
// Button: it says whether a tap now would count (the state dump asks).
class TapTarget {
  public:
    virtual ~TapTarget() = default;
    virtual bool TakesTaps() const = 0;
};

}  // namespace eng
