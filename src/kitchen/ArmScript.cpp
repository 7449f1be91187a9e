#include "kitchen/ArmScript.h"

#include "engine/anim/Animator.h"
#include "engine/tween/Tw.h"
#include "kitchen/Level.h"
#include "kitchen/Table.h"

void ArmScript::OnSetup() {
    // The leaving clips raise their events on the model this script sits on.
    if (auto* anim = gameObject()->GetComponent<eng::Animator>()) {
        eng::Ref<ArmScript> self(this);
        anim->AddEventListener([self](const std::string& name) {
            if (!self) return;
            if (name == kGrabEvent)
                self->GrabObject();
            else if (name == kFinishEvent)
                self->MoveFinish();
        });
    }
}

void ArmScript::GrabObject() {
    Table* table = Table::Instance();
    if (!table) return;
    if (eng::GameObject* tray = table->GetCurrentObject(); tray && Arm) {
        tray->SetParent(Arm.Get(), true);
        // Ease it from the table into the hold: level, in front of the body and
        // under the face, rather than hanging where the table was.
        eng::tw::LocalMove(tray, glm::vec3(0.0f), kSettleSeconds);
        eng::tw::LocalRotateQuat(tray, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kSettleSeconds);
        eng::tw::Scale(tray, glm::vec3(1.0f), kSettleSeconds);
    }
    table->Cleaner();
}

void ArmScript::MoveFinish() {
    if (auto* level = gameObject()->GetComponentInParent<Level>()) level->MoveFinishAnim();
}
