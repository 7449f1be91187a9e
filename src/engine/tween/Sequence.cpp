/*
 * Fills a sequence's item list. The public methods choose an op and a value and pass them to Add,
 * which appends one item to the live record. A refused item is dropped silently and the chain goes
 * on, since *this is returned either way.
 */
#include "engine/tween/Sequence.h"

namespace eng {

using Op = TweenManager::Record::Op;

Sequence& Sequence::Add(Op op, float value, const Tween* t, std::function<void()> fn) {
    auto* r = Live();
    if (!r || r->locked) return *this;
    TweenManager::Record::Item item;
    item.op = op;
    item.value = value;
    // Adopt comes last and before push_back, so a refused tween leaves no item behind.
    if (t) {
        // Only a live tween of the same engine that is not in a sequence yet.
        if (t->Manager() != Manager() || !t->Live() || !Manager()->Adopt(index_, t->index_)) return *this;
        item.child = t->index_;
    }
    item.call = std::move(fn);
    r->items.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::Append(const Tween& t) {
    return Add(Op::Append, 0.0f, &t, nullptr);
}
Sequence& Sequence::Join(const Tween& t) {
    return Add(Op::Join, 0.0f, &t, nullptr);
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    return Add(Op::Insert, at, &t, nullptr);
}
Sequence& Sequence::AppendInterval(float seconds) {
    return Add(Op::Interval, seconds, nullptr, nullptr);
}
Sequence& Sequence::PrependInterval(float seconds) {
    return Add(Op::Prepend, seconds, nullptr, nullptr);
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // An empty function is turned away here, so no callback item is left with nothing to call.
    if (!fn) return *this;
    return Add(Op::CallAppend, 0.0f, nullptr, std::move(fn));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!fn) return *this;
    return Add(Op::CallInsert, at, nullptr, std::move(fn));
}

}  // namespace eng
