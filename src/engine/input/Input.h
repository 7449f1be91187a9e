#pragma once
#include <deque>
#include <glm/glm.hpp>

namespace eng {

enum class Key { Num1, Num2, Num3, K, M, A, Space, Tab, Escape, Enter, Count };

// One pointer fed by mouse, touch, the autoplayer or a script; positions are
// screen pixels with the origin at the bottom-left. Raw events queue up and
// at most one press or release is taken per frame, so a quick tap still
// shows its down and its up in separate frames.
class Input {
  public:
    void PushPointerDown(glm::vec2 pos) { events_.push_back({Ev::Down, pos, Key::Count}); }
    void PushPointerMove(glm::vec2 pos) { events_.push_back({Ev::Move, pos, Key::Count}); }
    void PushPointerUp(glm::vec2 pos) { events_.push_back({Ev::Up, pos, Key::Count}); }
    void PushKeyDown(Key k) { events_.push_back({Ev::KeyDown, {}, k}); }

    void BeginFrame();

    bool PointerDown() const { return down_; }
    bool PointerHeld() const { return held_; }
    bool PointerUp() const { return up_; }
    glm::vec2 PointerPosition() const { return pos_; }
    bool KeyDown(Key k) const { return keys_[int(k)]; }
    bool HasPendingEvents() const { return !events_.empty(); }
    void Clear();

  private:
    enum class Ev { Down, Move, Up, KeyDown };
    struct Event {
        Ev type;
        glm::vec2 pos;
        Key key;
    };
    std::deque<Event> events_;
    bool down_ = false, held_ = false, up_ = false;
    glm::vec2 pos_{0.0f};
    bool keys_[int(Key::Count)] = {};
};

}  // namespace eng
