#include "hub/FollowPanel.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"

void FollowPanel::OnFrame() {
    eng::Panel* src = Source.Get();
    eng::Panel* own = gameObject()->GetComponent<eng::Panel>();
    if (!src || !own) return;
    // The start menu slides away rather than fading, so "not taking input" is what says it has gone.
    const float target = src->blocksInput ? src->alpha : 0.0f;
    // A quick fade rather than a blink.
    const float step = eng::Time::DeltaTime() / kFadeSeconds;
    own->alpha =
        own->alpha < target ? std::min(target, own->alpha + step) : std::max(target, own->alpha - step);
    own->blocksInput = src->blocksInput;
}
