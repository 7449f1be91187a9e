#pragma once
#include <deque>
#include <functional>
#include <glm/glm.hpp>

namespace eng {

enum class Key { Num1, Num2, Num3, K, M, A, Space, Tab, Escape, Enter, Count };

// One pointer fed by mouse, touch, the autoplayer or a script; positions are
// screen pixels with the origin at the bottom-left. Raw events queue up and
// at most one press or release is taken per frame, so a quick tap still
// shows its down and its up in separate frames.
class Input {
  public:
    enum class Ev { Down, Move, Up, KeyDown };
    struct Event {
        Ev type;
        glm::vec2 pos;
        Key key;
    };

    void PushPointerDown(glm::vec2 pos) { Queue({Ev::Down, pos, Key::Count}); }
    void PushPointerMove(glm::vec2 pos) { Queue({Ev::Move, pos, Key::Count}); }
    void PushPointerUp(glm::vec2 pos) { Queue({Ev::Up, pos, Key::Count}); }
    void PushKeyDown(Key k) { Queue({Ev::KeyDown, {}, k}); }
    // Sees every event as it is queued, whoever pushed it (a session recording).
    std::function<void(const Event&)> observer;

    void BeginFrame();

    bool PointerDown() const { return down_; }
    bool PointerHeld() const { return held_; }
    bool PointerUp() const { return up_; }
    glm::vec2 PointerPosition() const { return pos_; }
    bool KeyDown(Key k) const { return keys_[int(k)]; }
    bool HasPendingEvents() const { return !events_.empty(); }
    void Clear();

  private:
    void Queue(const Event& e) {
        if (observer) observer(e);
        events_.push_back(e);
    }
    std::deque<Event> events_;
    bool down_ = false, held_ = false, up_ = false;
    glm::vec2 pos_{0.0f};
    bool keys_[int(Key::Count)] = {};
};

}  // namespace eng
