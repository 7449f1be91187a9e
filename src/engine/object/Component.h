#pragma once
#include <string>

#include "engine/object/Object.h"
#include "engine/time/Routine.h"

namespace eng {

class GameObject;
class Transform;

// A behaviour attached to a GameObject. The scene calls the steps; they run
// only while the object is active in the hierarchy and the component enabled.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    // Steps. Creation runs right after the component is added (or when its
    // object first becomes active); set-up runs once before the first frame step.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnSetup() {}
    // The empty defaults note that the component has no such step, so the
    // scene stops calling it (a scene holds thousands of components and a
    // few dozen act each frame). An override must not call them.
    virtual void OnFrame() { frameStep_ = false; }
    virtual void OnPhysicsStep() { physicsStep_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    // Runs the routine to its first suspension now; it stops with this object.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    bool Created() const { return created_; }
    bool SetupDone() const { return setupDone_; }

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableDelivered_ = false;  // OnEnable has run without a matching OnDisable
    bool setupDone_ = false;
    bool destroyDelivered_ = false;
    bool frameStep_ = true, physicsStep_ = true;  // cleared by the empty defaults
    unsigned long long spawnIndex_ = 0;
};

}  // namespace eng
