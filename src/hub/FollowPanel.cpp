#include "hub/FollowPanel.h"

#include "engine/object/GameObject.h"

void FollowPanel::OnFrame() {
    eng::Panel* src = Source.Get();
    eng::Panel* own = gameObject()->GetComponent<eng::Panel>();
    if (!src || !own) return;
    // The start menu slides away rather than fading, so "not taking input" is what says it has gone.
    own->alpha = src->blocksInput ? src->alpha : 0.0f;
    own->blocksInput = src->blocksInput;
}
