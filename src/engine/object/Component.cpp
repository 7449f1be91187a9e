/*
 * Reports whether a component may run, delivers enable and disable steps when its flag changes,
 * and passes its routines to the scene.
 */
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform;
}
const std::string& Component::Name() const {
    return gameObject_->name;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && !IsDestroyRequested() && !gameObject_->IsDestroyRequested() &&
           gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; GameObject delivers OnEnable once the object
    // becomes active. enableDelivered_ keeps the two steps paired.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || !created_) return;
    if (on && !enableDelivered_) {
        enableDelivered_ = true;
        OnEnable();
    } else if (!on && enableDelivered_) {
        enableDelivered_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine r) {
    // An inactive object starts nothing and the routine is dropped, which the id 0 tells the
    // caller.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) return 0;
    return gameObject_->GetScene()->AddRoutine(this, std::move(r));
}

void Component::StopRoutine(RoutineId id) {
    if (gameObject_) gameObject_->GetScene()->StopRoutine(id);
}

void Component::StopAllRoutines() {
    if (gameObject_) gameObject_->GetScene()->StopRoutines(this);
}

}  // namespace eng
