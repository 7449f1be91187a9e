#pragma once
#include "core/HubHooks.h"
#include "core/TypeSell.h"
#include "engine/input/Sprite.h"
#include "engine/object/GameObject.h"

// What the kitchen's lower parts (cells, tray, customers, dispensers) ask of
// the ones that run them (the queue, the level screen) without including
// them. The live controller registers itself; a scene without it (a test
// board) gets the null form, which does nothing.

// The customer queue (LevelController).
class IKitchenQueue {
  public:
    virtual ~IKitchenQueue() = default;
    virtual int CustomerCount() const { return 0; }
    // The customer at the counter; null when nobody is left.
    virtual eng::GameObject* CurrentCustomer() const { return nullptr; }
    // Hands an item to the customer at the counter; false when there is none.
    virtual bool ServeCurrent(TypeSell /*type*/, int /*grade*/, bool /*salted*/, bool /*grilled*/) {
        return false;
    }
    // True while the customer at the counter still waits for a grilled line.
    virtual bool CurrentWantsGrilled() const { return false; }
    // The tray was served: the customer at the counter leaves.
    virtual void NextPlayer() {}
    // A customer has walked away: the queue moves up (or the level is won).
    virtual void TimerNextPlayer() {}
};

// The level screen (UiController).
class IKitchenScreen {
  public:
    virtual ~IKitchenScreen() = default;
    // Adds coins to the level's purse.
    virtual void SetMoneyFinish(int /*coins*/) {}
    virtual void OpenWinContainer() {}
    // The icon of the dispenser the next win unlocks.
    virtual void OpenDopSprite(const eng::Sprite& /*sprite*/) {}
};

namespace KitchenHooks {
inline Hook<IKitchenQueue> Queue;
inline Hook<IKitchenScreen> Screen;
}  // namespace KitchenHooks
