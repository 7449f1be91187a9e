#pragma once
#include <functional>

#include "core/Singleton.h"
#include "engine/input/Button.h"

// Per scene: the back key closes what is open, top-most first, by pressing
// its BackTarget button as a tap would; with nothing open it runs `fallback`
// (the kitchen pauses, the hub asks whether to quit).
class BackKeyController : public Singleton<BackKeyController> {
  public:
    std::function<void()> fallback;

    void OnFrame() override;
    // One press of the back key (also what the frame step does on Escape).
    void Back();
    // The button a back press would tap now, or null.
    static eng::Button* Target();
    // A tap at the button's centre would reach it (nothing covers it, it takes input).
    static bool Reachable(eng::Button* b);
};
