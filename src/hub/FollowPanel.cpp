#include "hub/FollowPanel.h"

#include "engine/object/GameObject.h"

void FollowPanel::OnFrame() {
    eng::Panel* src = Source.Get();
    eng::Panel* own = gameObject()->GetComponent<eng::Panel>();
    if (!src || !own) return;
    own->alpha = src->alpha;
    own->blocksInput = src->blocksInput;
}
