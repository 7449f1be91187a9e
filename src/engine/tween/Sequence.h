#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

// A timeline of tweens and calls, itself a tween. Its time is not eased unless
// SetEase is called; the tweens inside keep their own easing. A tween added to
// a sequence is driven by the sequence only. Items are laid out when the
// sequence starts, so loops and delays set on a tween after adding it count;
// a started sequence takes no more items.
class Sequence : public Tween {
  public:
    Sequence() = default;

    Sequence& Append(const Tween& t);
    // Starts together with the tween appended, joined or inserted before it.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(count, type));
    }
    Sequence& OnStart(std::function<void()> fn) { return Self(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
    Sequence& Pause() { return Self(Tween::Pause()); }
    Sequence& Play() { return Self(Tween::Play()); }

  private:
    Sequence& Self(Tween&) { return *this; }
    Sequence& Add(TweenManager::Record::Op op, float value, const Tween* t, std::function<void()> fn);
};

}  // namespace eng
