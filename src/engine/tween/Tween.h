#pragma once
#include <cstdint>
#include <functional>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace eng {

// Handle to a running tween: a cheap value. A default handle, or one whose
// tween has ended, is inactive and every method on it does nothing.
class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Waits this long before starting (and capturing the start value).
    Tween& SetDelay(float seconds);
    // count -1 loops forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // Runs once, after the last loop; never when killed without completing.
    Tween& OnComplete(std::function<void()> fn);
    // The end value becomes an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& Pause();
    Tween& Play();

    // Stops now; with complete, first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const;
    bool IsPlaying() const;
    // One pass in seconds (no delay); with includeLoops, all passes (infinite for -1).
    float Duration(bool includeLoops = false) const;
    // Seconds played since the start (after the delay), loops included.
    float Elapsed() const;

    bool operator==(const Tween& o) const {
        return mgr_.Get() == o.mgr_.Get() && index_ == o.index_ && gen_ == o.gen_;
    }

  protected:
    friend class TweenManager;
    friend class Sequence;
    TweenManager::Record* Live() const;  // null unless active
    TweenManager* Manager() const { return mgr_.Get(); }

    Ref<TweenManager> mgr_;
    std::uint32_t index_ = 0, gen_ = 0;
};

}  // namespace eng
