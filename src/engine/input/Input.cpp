/*
 * Turns queued raw events into per-frame pointer and key state. BeginFrame must run once per frame
 * before the state is read, as it clears the previous frame's edges.
 */
#include "engine/input/Input.h"

namespace eng {

void Input::BeginFrame() {
    down_ = up_ = false;
    for (bool& k : keys_) k = false;
    while (!events_.empty()) {
        const Event e = events_.front();
        // Stops before popping, so this event and everything behind it keep their order for the
        // next frame.
        if ((e.type == Ev::Down || e.type == Ev::Up) && (down_ || up_)) break;  // next frame
        events_.pop_front();
        switch (e.type) {
            case Ev::Down:
                pos_ = e.pos;
                if (!held_) {
                    down_ = true;
                    held_ = true;
                }
                break;
            case Ev::Move:
                pos_ = e.pos;
                break;
            case Ev::Up:
                pos_ = e.pos;
                // A release without a press only moves the pointer.
                if (held_) {
                    up_ = true;
                    held_ = false;
                }
                break;
            case Ev::KeyDown:
                keys_[int(e.key)] = true;
                break;
        }
    }
}

void Input::Clear() {
    events_.clear();
    down_ = held_ = up_ = false;
    for (bool& k : keys_) k = false;
}

}  // namespace eng
