#include "kitchen/GrillCell.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"

void GrillCell::ActiveGrillCell(bool _active) {
    if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(_active);
}
