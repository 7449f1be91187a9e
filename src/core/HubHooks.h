#pragma once
#include "engine/object/Component.h"
#include "engine/object/Object.h"

// Cross-notifications between the hub's subsystems. Each controller that
// answers one registers itself at creation; a caller always gets an object:
// the live controller, or a null form that does nothing when the scene has
// none (the kitchen, a test scene, a subsystem not built into this scene).
template <class I>
class Hook {
  public:
    I& Get() const {
        if (eng::Component* c = ref_.Get())
            if (I* i = dynamic_cast<I*>(c)) return *i;
        return null_;
    }
    bool IsSet() const { return ref_.Get() != nullptr; }
    void Set(eng::Component* c) { ref_ = c; }
    // Clears only when `c` is the one registered (a removed duplicate leaves the live one).
    void Clear(eng::Component* c) {
        if (ref_.Get() == c) ref_.Reset();
    }

  private:
    eng::Ref<eng::Component> ref_;
    static inline I null_;
};

// The restaurant's upgrades and stars.
class IRestaurant {
  public:
    virtual ~IRestaurant() = default;
    // Recomputes the progress, the star bar, the rating board and every bubble's price look.
    virtual void CheckStars() {}
    // Refreshes every upgrade bubble's price look against the balance.
    virtual void CheckMoneyAllButton() {}
};

// The rating board's star count from the restaurant progress.
class IRating {
  public:
    virtual ~IRating() = default;
    virtual int CheckStars() { return 0; }
};

// The lab: re-reads its stored state and the mastery levels.
class ILab {
  public:
    virtual ~ILab() = default;
    virtual void RefreshLab() {}
};

namespace HubHooks {
inline Hook<IRestaurant> Restaurant;
inline Hook<IRating> Rating;
inline Hook<ILab> Lab;
}  // namespace HubHooks
