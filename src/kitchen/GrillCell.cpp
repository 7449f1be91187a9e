/*
 * Switches the grill between free and occupied, finds an item on it that cannot be taken yet, and
 * passes a pause on to what lies there.
 */
#include "kitchen/GrillCell.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "kitchen/CellScript.h"

// True means free: drops can hit the grill and the smoke stops.
void GrillCell::ActiveGrillCell(bool _active) {
    if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(_active);
    // Smoke rises while something lies on the grill.
    if (auto* smoke = gameObject()->GetComponentInChildren<eng::ParticleEffect>()) {
        if (_active)
            smoke->Stop();
        else
            smoke->Play();
    }
}

CellScript* GrillCell::BusyItemHit(const eng::Ray& ray) const {
    for (eng::GameObject* ch : gameObject()->Children()) {
        if (ch->IsDestroyRequested() || !ch->ActiveSelf()) continue;
        auto* cell = ch->GetComponent<CellScript>();
        // A done item is skipped, since its own collider already takes the press.
        if (!cell || cell->GetGrillCellActive()) continue;
        auto* col = ch->GetComponent<eng::Collider>();
        if (col && col->Intersect(ray)) return cell;
    }
    return nullptr;
}

void GrillCell::Hold(bool hold) {
    // Remembered so that an item laid down during the pause is held too, through
    // CellScript::HoldIfPaused.
    holding_ = hold;
    for (eng::GameObject* ch : gameObject()->Children())
        if (auto* cell = ch->GetComponent<CellScript>()) cell->HoldGrill(hold);
}
