// How a sequence lays out its items and plays them at a local time.
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlots.h"

namespace eng {

using namespace tween_detail;

// Walks the items in the order they were added and gives each an absolute start. `end` is where
// the next Append goes and `lastStart` is what a Join lines up with. Append 2 s, Join 3 s, Append
// 1 s gives starts 0, 0 and 3 and a length of 4.
void TweenManager::Layout(Record& r) {
    double end = 0.0, lastStart = 0.0;
    for (size_t i = 0; i < r.items.size(); ++i) {
        auto& it = r.items[i];
        it.len = 0.0;
        if (it.child != kNone) {
            Record& c = *pool_[it.child];
            const double d = PassLength(c);
            // The child's own delay counts once, its passes by loop count: delay 0.5, pass 2 and 3
            // loops take 6.5 s. A child with no length takes only its delay.
            it.len = c.delay + (d > 0.0 ? d * EffLoops(c) : 0.0);
        }
        using Op = Record::Op;
        switch (it.op) {
            case Op::Append:
                it.at = end;
                lastStart = it.at;
                end = it.at + it.len;
                break;
            case Op::Join:
                // `lastStart` stays put, so several joins in a row share one start. Intervals and
                // calls leave it alone too, so a Join after an interval still starts with the
                // tween before that interval.
                it.at = lastStart;
                end = std::max(end, it.at + it.len);
                break;
            case Op::Insert:
                it.at = std::max(0.0f, it.value);
                lastStart = it.at;
                end = std::max(end, it.at + it.len);
                break;
            case Op::Interval:
                it.at = end;
                end += std::max(0.0f, it.value);
                break;
            case Op::Prepend: {
                const double d = std::max(0.0f, it.value);
                // Shifts only the items laid out so far; an Insert added later counts from the new
                // beginning. Append 2 s then Prepend 1 s puts the tween at 1 and the end at 3.
                for (size_t j = 0; j < i; ++j) r.items[j].at += d;
                it.at = 0.0;
                end += d;
                lastStart += d;
                break;
            }
            case Op::CallAppend:
                it.at = end;
                break;
            case Op::CallInsert:
                it.at = std::max(0.0f, it.value);
                // A call placed past the end stretches the sequence, so the timeline still reaches
                // it.
                end = std::max(end, it.at);
                break;
        }
    }
    r.seqDuration = end;
    r.order.resize(r.items.size());
    for (size_t i = 0; i < r.order.size(); ++i) r.order[i] = std::uint32_t(i);
    // A stable insertion sort: a sequence waiting out its delay is laid out every frame, and
    // std::stable_sort would take a heap buffer each time.
    for (size_t i = 1; i < r.order.size(); ++i) {
        const std::uint32_t v = r.order[i];
        size_t j = i;
        // The strict comparison keeps items with equal times in the order they were added.
        for (; j > 0 && r.items[v].at < r.items[r.order[j - 1]].at; --j) r.order[j] = r.order[j - 1];
        r.order[j] = v;
    }
}

// `u` is time played with the delay included. Callbacks may kill this record or free its slot for
// reuse, so `gen` is kept and checked with Same after each step that can run one.
void TweenManager::RenderSeq(Record& r, double u, bool forward, bool callbacks) {
    const std::uint32_t gen = r.gen;
    if (!r.started) {
        if (u < r.delay) {
            r.pos = u;
            return;
        }
        r.started = true;
        Layout(r);
        r.locked = true;
        r.pass = 0;
        // Lying before time 0, this makes the first SetLocal a forward move even to 0, so items at
        // 0 still start and fire.
        r.local = kBeforeAll;
        for (auto& it : r.items) it.state = Record::State::Before;
        if (callbacks) RunSlot(r.onStart, r, gen);
        if (!Same(r, gen)) return;
    }
    r.pos = u;
    if (u < r.delay) {
        Rewind(r);
        r.pass = 0;
        return;
    }
    const double d = r.seqDuration;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    // Odd yoyo passes run backwards: with d = 4, w = 1 maps to 3. Under an ease the fraction is
    // flipped before the curve, so the way back retraces the way out.
    auto localOf = [&](long long pass, double w) {
        // Unless eased, a sequence's clock is exact so items land on their times.
        if (r.ease == Ease::Linear) return (yoyo && (pass & 1)) ? d - w : w;
        const double f = w / d;
        return d * double(EaseValue(r.ease, float((yoyo && (pass & 1)) ? 1.0 - f : f)));
    };
    auto endOf = [&](long long pass) { return (yoyo && (pass & 1)) ? 0.0 : d; };
    auto startOf = [&](long long pass) { return (yoyo && (pass & 1)) ? d : 0.0; };

    if (d <= 0.0) {
        SetLocal(r, forward ? 0.0 : kBeforeAll, callbacks);
    } else {
        const double p = u - r.delay;
        const int loops = EffLoops(r);
        long long pass;
        double w;
        // Holds the last pass at its end. With d = 2, 3 loops and p = 6, the floor below would
        // give the start of a fourth pass instead of the end of the third.
        if (loops >= 0 && p >= d * loops) {
            pass = loops - 1;
            w = d;
        } else {
            pass = (long long)std::floor(p / d);
            w = std::clamp(p - double(pass) * d, 0.0, d);
        }
        const double target = localOf(pass, w);
        if (pass == r.pass) {
            SetLocal(r, target, callbacks);
        } else if (pass > r.pass) {
            // The pass being left is played to its end first, so its remaining items and calls are
            // not skipped.
            SetLocal(r, endOf(r.pass), callbacks);
            if (!Same(r, gen)) return;
            long long k = r.pass + 1;
            // Skips ahead by an even number of passes, so yoyo directions still alternate. Going
            // from pass 0 to 10, k moves from 1 to 7 and passes 7 to 10 are played.
            if (pass - k >= kMaxPassesPerStep)
                k = pass - (kMaxPassesPerStep - 1) - ((pass - (kMaxPassesPerStep - 1) - k) & 1);
            for (; k <= pass; ++k) {
                // A yoyo pass begins where the one before ended, so only restarting passes are
                // rewound.
                if (!yoyo) Rewind(r);
                r.pass = k;
                SetLocal(r, k == pass ? target : endOf(k), callbacks);
                if (!Same(r, gen)) return;
            }
        } else {
            // Mirror of the forward case: the current pass is undone to its start, then each
            // earlier one is entered from its end.
            SetLocal(r, startOf(r.pass), callbacks);
            if (!Same(r, gen)) return;
            for (long long k = r.pass - 1; k >= pass; --k) {
                if (!yoyo) FastForward(r);
                r.pass = k;
                SetLocal(r, k == pass ? target : startOf(k), callbacks);
                if (!Same(r, gen)) return;
            }
        }
        r.pass = pass;
    }
    if (callbacks && Same(r, gen)) RunSlot(r.onUpdate, r, gen);
}

// Moves the timeline from `r.local` to `t`, visiting items by start time, or in reverse when going
// back, so where items overlap on one value the earliest has the last word.
void TweenManager::SetLocal(Record& r, double t, bool callbacks) {
    if (t == r.local) return;
    const std::uint32_t gen = r.gen;
    const bool forward = t > r.local;
    r.local = t;
    const size_t n = r.order.size();
    for (size_t k = 0; k < n; ++k) {
        auto& it = r.items[r.order[forward ? k : n - 1 - k]];
        if (it.op == Record::Op::Interval || it.op == Record::Op::Prepend) continue;
        const double u = t - it.at;
        using S = Record::State;
        // An item at 2 lasting 3 is Before at 1, Mid at 4 and After at 5. A call has no length, so
        // it goes straight from Before to After.
        const S ns = (t == kBeforeAll || u < 0.0) ? S::Before : (u >= it.len ? S::After : S::Mid);
        if (ns == it.state && (ns != S::Mid || u == it.lastU)) continue;
        const S old = it.state;
        it.state = ns;
        it.lastU = u;
        if (it.child == kNone) {
            // A call fires when the timeline passes it going forward.
            if (ns == S::After && forward && callbacks && it.call) {
                // Moved out so the function outlives anything the callback does to the record. The
                // item is touched again only once the record proves to be the same one.
                std::function<void()> fn = std::move(it.call);
                it.call = nullptr;
                fn();
                if (r.used && r.gen == gen) it.call = std::move(fn);
                if (!Same(r, gen)) return;
            }
            continue;
        }
        Record& c = *pool_[it.child];
        if (c.dead) continue;
        const std::uint32_t cgen = c.gen;
        if (ns == S::Before) {
            // A child that never started has no captured start value to put back, so it is left
            // alone.
            if (c.started) {
                if (c.isSeq) {
                    Rewind(c);
                    c.pass = 0;
                } else if (c.apply) {
                    c.apply(c, 0.0f);
                }
                c.pos = 0.0;
            }
            continue;
        }
        // A finished child is rendered at exactly its length, however far the step overshot.
        Render(c, ns == S::After ? it.len : u, forward, callbacks);
        if (!Same(r, gen)) return;
        // Completion fires only on entering After while moving forward. The child and the sequence
        // are checked separately, since either callback may end just one of them.
        if (ns == S::After && old != S::After && forward && callbacks && Same(c, cgen)) {
            RunSlot(c.action, c, cgen);
            if (!Same(r, gen)) return;
            if (Same(c, cgen)) RunSlot(c.onComplete, c, cgen);
            if (!Same(r, gen)) return;
        }
    }
}

bool TweenManager::Adopt(std::uint32_t seqIndex, std::uint32_t childIndex) {
    Record* seq = At(seqIndex);
    Record* c = At(childIndex);
    if (!seq || !c || !seq->used || seq->dead || !seq->isSeq || seq->locked) return false;
    if (!c->used || c->dead || c->parent != kNone || c == seq) return false;
    // No cycles: the child must not hold the sequence somewhere below it.
    for (Record* a = seq; a;) {
        // Climbs from the sequence through its parents; if A is already inside B, adopting B into
        // A meets B here and is refused.
        if (a == c) return false;
        a = a->parent == kNone ? nullptr : At(a->parent);
    }
    c->parent = seqIndex;
    // Whatever it played on its own so far is replayed by the sequence.
    c->started = false;
    c->pos = 0.0;
    c->paused = false;
    return true;
}

}  // namespace eng
