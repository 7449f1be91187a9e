#pragma once
#include "core/HubHooks.h"
#include "engine/object/GameObject.h"

// The tutorial as the kitchen, the economy and the hub see it. The tutorial's
// controllers register themselves at creation; with no tutorial in the scene
// (or none built yet) every call goes to the null form and does nothing.

// The pointing hand that walks the player through a step.
class ITutorialGuide {
  public:
    virtual ~ITutorialGuide() = default;
    // The running step; -1 when none runs.
    virtual int TutorialIndex() const { return -1; }
    // Points at `target` after `delay` seconds (null: the step is done).
    virtual void NextClick(eng::GameObject* /*target*/, float /*delay*/) {}
    // The grill step: the item went on the grill, then the last tap on it.
    virtual void TimerGrill() {}
    virtual void LastGrillClick() {}
    virtual void CloseAllTutorial() {}
    // Shows or hides the tutorial's extra hint inside the recipes panel.
    virtual void ActiveDopObject(bool /*active*/) {}
};

// Which step runs, and the buttons a step locks.
class ITutorialFlow {
  public:
    virtual ~ITutorialFlow() = default;
    virtual void ActiveTutorial(int /*index*/) {}
    virtual void ActiveTutorialInStartMenu(int /*index*/) {}
    // Gives back every button a step had locked.
    virtual void ActiveAllButton() {}
    // A running tutorial holds the scene's buttons locked.
    virtual bool Locking() const { return false; }
    // Answers an action the running tutorial holds back (the back key): a sound, and the finger nods.
    virtual void Refuse() {}
};

namespace TutorialHooks {
inline Hook<ITutorialGuide> Guide;
inline Hook<ITutorialFlow> Flow;
}  // namespace TutorialHooks
