/*
 * Owns the tween records and moves them through their life: taken from a pool, advanced once per
 * update, marked dead and finally swept back into the pool. Update hands each top-level record to
 * Advance, which renders it at its new time and finishes it at the end. Sequences drive their own
 * children, so records with a parent are skipped by the top-level walks. User callbacks can run in
 * the middle of this, so code that continues after one checks the generation again, and slots are
 * freed only when updating_ is zero.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlots.h"

namespace eng {

using namespace tween_detail;

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

unsigned long long TweenManager::FrameNow() const {
    if (Engine* e = Engine::Current()) return e->FrameCount();
    return ownFrames_;
}

TweenManager::Record& TweenManager::NewRecord(Tween& handle, bool isSequence) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(pool_.size());
        // Each record is allocated separately, so a Record& stays valid when a callback creates
        // tweens and the pool grows.
        pool_.push_back(std::make_unique<Record>());
    }
    Record& r = *pool_[index];
    r.used = true;
    r.isSeq = isSequence;
    r.ease = isSequence ? Ease::Linear : Ease::OutQuad;
    // Update compares this with the current frame, so a tween made now, even from a callback,
    // first advances in a later frame.
    r.born = FrameNow();
    r.rng = &rng_;
    active_.push_back(index);
    handle.mgr_ = Ref<TweenManager>(this);
    handle.index_ = index;
    handle.gen_ = r.gen;
    return r;
}

// The generation must match as well as the index, since a freed slot is handed out again under a
// new generation.
TweenManager::Record* TweenManager::Resolve(std::uint32_t index, std::uint32_t gen) {
    Record* r = At(index);
    return (r && r->used && r->gen == gen) ? r : nullptr;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (std::uint32_t i : active_) {
        const Record& r = *pool_[i];
        if (r.used && !r.dead && r.parent == kNone) ++n;
    }
    return n;
}

int TweenManager::EffLoops(const Record& r) const {
    // Inside a sequence an endless tween plays one pass.
    if (r.loops < 0) return r.parent == kNone ? -1 : 1;
    return std::max(1, r.loops);
}

double TweenManager::PassLength(Record& r) {
    // A sequence that is not locked can still gain items, so its length is worked out afresh on
    // each query.
    if (r.isSeq && !r.locked) Layout(r);
    return r.isSeq ? r.seqDuration : double(std::max(0.0f, r.duration));
}

// End time on the same clock as pos, delay included: a delay of 0.5 with three passes of 2 seconds
// gives 6.5.
double TweenManager::Total(Record& r) {
    const double d = PassLength(r);
    const int loops = EffLoops(r);
    // A zero-length tween plays once, whatever its loops.
    if (d <= 0.0) return r.delay;
    if (loops < 0) return kForever;
    return r.delay + d * loops;
}

// One lost target or link anywhere inside a sequence ends the whole sequence. Children already
// dead are not asked.
bool TweenManager::Alive(Record& r) {
    if (r.hasTarget && !r.target) return false;
    if (r.hasLink && !r.link) return false;
    if (r.isSeq)
        for (auto& it : r.items)
            if (it.child != kNone) {
                Record& c = *pool_[it.child];
                if (!c.dead && !Alive(c)) return false;
            }
    return true;
}

void TweenManager::Update(float dt) {
    if (!Engine::Current()) ++ownFrames_;
    const unsigned long long now = FrameNow();
    const double step = std::max(0.0, double(dt));
    // Callbacks may append to active_, so the walk uses a copy of the indices.
    snapshot_.assign(active_.begin(), active_.end());
    // While this is above zero no sweep runs, so no slot in the snapshot can be recycled under the
    // loop. It is a counter because completing a tween from a callback nests.
    ++updating_;
    for (std::uint32_t index : snapshot_) {
        Record& r = *pool_[index];
        if (!r.used || r.dead || r.parent != kNone || r.paused || r.born >= now) continue;
        Advance(r, step);
    }
    --updating_;
    if (updating_ == 0) Sweep();
}

void TweenManager::Advance(Record& r, double dt) {
    if (!Alive(r)) {
        r.dead = true;  // the target is gone: end silently
        return;
    }
    const std::uint32_t gen = r.gen;
    // Time beyond the delay carries over: with a delay of 0.5, a first step of 0.6 starts the
    // tween 0.1 seconds in.
    double u = r.pos + dt;
    if (!r.started && u < r.delay) {
        r.pos = u;
        return;
    }
    const double total = Total(r);
    if (u > total) u = total;
    Render(r, u, true, true);
    // A callback may have killed the tween during the render; it then must not finish and run its
    // completion.
    if (!Same(r, gen)) return;
    if (u >= total) Finish(r);
}

void TweenManager::Render(Record& r, double u, bool forward, bool callbacks) {
    if (r.isSeq)
        RenderSeq(r, u, forward, callbacks);
    else
        RenderLeaf(r, u, forward, callbacks);
}

void TweenManager::RenderLeaf(Record& r, double u, bool forward, bool callbacks) {
    const std::uint32_t gen = r.gen;
    r.pos = u;
    if (u < r.delay) {
        // Moving a started tween back before its delay shows the start value. It stays started, so
        // the value is not captured again.
        if (r.started && r.apply) r.apply(r, 0.0f);
        return;
    }
    // Capture waits until the delay has passed, so the tween starts from the target's value at
    // that moment. It precedes onStart, and a kill in onStart returns before anything is applied.
    if (!r.started) {
        r.started = true;
        if (r.capture) r.capture(r);
        if (callbacks) RunSlot(r.onStart, r, gen);
        if (!Same(r, gen)) return;
    }
    const double d = std::max(0.0f, r.duration);
    float t = 1.0f;
    if (d <= 0.0) {
        // With no length there is no progress to compute: forward lands on the end value, backward
        // on the start value.
        t = forward ? 1.0f : 0.0f;
    } else {
        const double p = u - r.delay;
        const int loops = EffLoops(r);
        long long pass;
        double w;
        // The end needs its own case: after 3 passes of 1 second, p / d is 3 and the remainder 0,
        // which would show the start value. Pinning to the last pass at w = 1 shows its end.
        if (loops >= 0 && p >= d * loops) {
            pass = loops - 1;
            w = 1.0;
        } else {
            pass = (long long)std::floor(p / d);
            w = std::clamp((p - double(pass) * d) / d, 0.0, 1.0);
        }
        switch (r.loopType) {
            case LoopType::Restart:
                t = EaseValue(r.ease, float(w));
                break;
            case LoopType::Yoyo:
                // Odd passes mirror the time before easing, so the way back retraces the way out.
                // At p = 1.25 with d = 1, pass is 1 and w 0.25, so the ease is read at 0.75.
                t = EaseValue(r.ease, float((pass & 1) ? 1.0 - w : w));
                break;
            case LoopType::Incremental:
                // Each pass adds a whole unit to t, so values continue past the end value: the
                // third pass runs from 2 to 3.
                t = float(pass) + EaseValue(r.ease, float(w));
                break;
        }
    }
    if (r.apply) r.apply(r, t);
    if (callbacks) RunSlot(r.onUpdate, r, gen);
}

void TweenManager::Rewind(Record& r) {
    // Back to the start in reverse order, so the earliest item's start value wins.
    SetLocal(r, kBeforeAll, false);
}

void TweenManager::FastForward(Record& r) {
    r.local = kBeforeAll;
    for (auto& it : r.items) it.state = Record::State::Before;
    SetLocal(r, r.seqDuration, false);
}

void TweenManager::Finish(Record& r) {
    // Marked dead before the callbacks run, so inside them the handle already reads as inactive.
    r.dead = true;
    // Both run once; moved out so a callback that reuses the handle cannot re-fire them.
    std::function<void()> action = std::move(r.action), done = std::move(r.onComplete);
    r.action = nullptr;
    r.onComplete = nullptr;
    if (action) action();
    if (done) done();
}

void TweenManager::CompleteNow(Record& r) {
    if (!r.used || r.dead) return;
    const std::uint32_t gen = r.gen;
    if (!Alive(r)) {
        r.dead = true;
        return;
    }
    if (r.loops < 0) {
        // An endless tween completes at the end of the pass it is in.
        const double d = PassLength(r);
        long long pass = 0;
        if (d > 0.0 && r.pos > r.delay) pass = (long long)std::floor((r.pos - r.delay) / d);
        // At pos 2.5 with no delay and a pass of 1 second, pass is 2, so loops becomes 3 and Total
        // gives a finite end of 3.
        r.loops = int(std::min<long long>(pass + 1, std::numeric_limits<int>::max()));
    }
    const double total = Total(r);
    Render(r, std::max(r.pos, total), true, true);
    if (!Same(r, gen)) return;
    if (r.parent != kNone) {
        // A part of a sequence: end just this tween.
        r.dead = true;
        RunSlot(r.action, r, gen);
        RunSlot(r.onComplete, r, gen);
        return;
    }
    Finish(r);
}

void TweenManager::Kill(Record& r, bool complete) {
    if (!r.used || r.dead) return;
    if (!complete) {
        r.dead = true;
        return;
    }
    // Completing runs callbacks; records stay in place until the next sweep.
    ++updating_;
    CompleteNow(r);
    --updating_;
}

bool TweenManager::Matches(Record& r, const Object* obj) {
    return (r.hasTarget && r.target.Get() == obj) || (r.owner && r.owner.Get() == obj) ||
           (r.hasLink && r.link.Get() == obj);
}

void TweenManager::KillMatching(Record& r, const Object* obj, bool complete) {
    if (!r.used || r.dead) return;
    // A matching sequence is killed as a whole; its children are searched only when it does not
    // match itself.
    if (Matches(r, obj)) {
        Kill(r, complete);
        return;
    }
    if (!r.isSeq) return;
    for (size_t i = 0; i < r.items.size(); ++i) {
        const std::uint32_t child = r.items[i].child;
        if (child != kNone) KillMatching(*pool_[child], obj, complete);
        // Completing a child can run callbacks that end this sequence, so its state is checked
        // after each item.
        if (!r.used || r.dead) return;
    }
}

void TweenManager::KillTweensOf(const Object* obj, bool complete) {
    if (!obj) return;
    // Completing runs callbacks that may add tweens; walk a copy.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> list;
    list.reserve(active_.size());
    for (std::uint32_t i : active_) list.emplace_back(i, pool_[i]->gen);
    ++updating_;
    for (auto [i, gen] : list) {
        Record& r = *pool_[i];
        if (Same(r, gen) && r.parent == kNone) KillMatching(r, obj, complete);
    }
    --updating_;
}

void TweenManager::KillAll() {
    // Walks the pool rather than active_, because children of sequences are no longer kept in the
    // active list after a sweep.
    for (auto& p : pool_)
        if (p->used) p->dead = true;
    if (updating_ == 0) Sweep();
}

void TweenManager::DropDead() {
    for (std::uint32_t i : active_) {
        Record& r = *pool_[i];
        if (r.used && !r.dead && r.parent == kNone && !Alive(r)) r.dead = true;
    }
    if (updating_ == 0) Sweep();
}

// Children go first, while items still lists them. The used check keeps an index from entering the
// free list twice.
void TweenManager::Free(std::uint32_t index) {
    Record& r = *pool_[index];
    if (!r.used) return;
    for (auto& it : r.items)
        if (it.child != kNone) Free(it.child);
    const std::uint32_t gen = r.gen + 1;
    // Keep the buffers' capacity for the next tween that takes this slot.
    std::string text = std::move(r.text), startText = std::move(r.startText), scratch = std::move(r.scratch);
    auto unitsTo = std::move(r.unitsTo), unitsFrom = std::move(r.unitsFrom);
    auto path = std::move(r.path);
    auto items = std::move(r.items);
    auto order = std::move(r.order);
    r = Record{};
    // The new generation makes old handles stale. Zero is skipped on wraparound because a default
    // handle carries generation 0 and must not match.
    r.gen = gen == 0 ? 1 : gen;
    text.clear();
    startText.clear();
    scratch.clear();
    unitsTo.clear();
    unitsFrom.clear();
    path.clear();
    items.clear();
    order.clear();
    r.text = std::move(text);
    r.startText = std::move(startText);
    r.scratch = std::move(scratch);
    r.unitsTo = std::move(unitsTo);
    r.unitsFrom = std::move(unitsFrom);
    r.path = std::move(path);
    r.items = std::move(items);
    r.order = std::move(order);
    free_.push_back(index);
}

// Compacts active_ in place, keeping creation order; out never passes i, so no unread entry is
// overwritten.
void TweenManager::Sweep() {
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        Record& r = *pool_[index];
        if (!r.used || r.parent != kNone) continue;  // a sequence drives it now
        if (r.dead) {
            Free(index);
            continue;
        }
        active_[out++] = index;
    }
    active_.resize(out);
    // Orphans: parts of a sequence whose record was reused are freed with it;
    // a record killed while still inside a sequence waits for its sequence.
}

}  // namespace eng
