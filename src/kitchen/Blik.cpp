/*
 * Loops a shine over the object: each pass runs at constant speed across its placed position,
 * pauses, then jumps back, until OnDisable kills the loop.
 */
#include "kitchen/Blik.h"

#include "engine/input/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tw.h"

void Blik::OnSetup() {
    eng::Tween sweep;
    // On a UI image the layout reads the anchored position, not the 3D pose.
    if (auto* rt = gameObject()->GetComponent<eng::RectTransform>()) {
        rt->anchoredPosition.x -= kShift;
        // The target is read after the shift: placed at x 0, it starts at -500 and ends at 500.
        sweep = eng::tw::AnchorPosX(rt, rt->anchoredPosition.x + 2 * kShift, kSweep);
    } else {
        transform().localPosition.x -= kShift;
        sweep = eng::tw::LocalMoveX(gameObject(), transform().localPosition.x + 2 * kShift, kSweep);
    }
    sweep.SetEase(eng::Ease::Linear);
    AnimSequense = eng::tw::Seq(gameObject());
    AnimSequense.Append(sweep).AppendInterval(kPause).SetLoops(-1, eng::LoopType::Restart);
}

void Blik::OnDisable() {
    AnimSequense.Kill();
}
