/*
 * Counts how many frames in a row each mesh has kept exactly the same pose; BeginFrame must come
 * before the frame's Settled calls and EndFrame after them, as both compare with frame_.
 */
#include "render/StillnessTracker.h"

#include <iterator>

namespace rnd {

bool StillnessTracker::Pose::operator==(const Pose& o) const {
    return mesh == o.mesh && lod == o.lod && variant == o.variant && cull == o.cull && rim == o.rim &&
           color == o.color && uv == o.uv && model == o.model;
}

bool StillnessTracker::Settled(const void* id, const Pose& pose) {
    auto [it, fresh] = tracks_.try_emplace(id);
    Track& t = it->second;
    // A gap of a frame (hidden, culled) starts the count again.
    if (fresh || t.seen + 1 != frame_) {
        t.pose = pose;
        t.still = 0;
        t.moved = false;
    } else if (!(t.pose == pose)) {
        t.pose = pose;
        t.still = 0;
        t.moved = true;
    } else if (t.still < kSettleFrames) {
        ++t.still;
    }
    t.seen = frame_;
    // A new mesh settles on its third frame, since the first leaves still at 0; a moved one needs
    // eight unchanged frames after its last change.
    return t.still >= (t.moved ? kSettleFrames : kFreshFrames);
}

void StillnessTracker::EndFrame() {
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = it->second.seen == frame_ ? std::next(it) : tracks_.erase(it);
}

}  // namespace rnd
