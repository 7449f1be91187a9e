#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = unsigned long long;

// A stepwise routine: a coroutine owned by a component and resumed by the
// scene's routine phase once its wait is over.
class Routine {
  public:
    enum class WaitKind { None, Frame, Seconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        unsigned long long resumeFrame = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        bool done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return bool(h_); }

    // co_await on another routine runs it to completion first.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = h_;
        h_.promise().parent = parent;
        h_ = {};  // ownership passes to the runner through the parent
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// Routine clock, set by the scene before it resumes routines.
struct RoutineClock {
    static double now;
    static unsigned long long frame;
};

struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = kind;
        p.resumeFrame = RoutineClock::frame + 1;
        p.resumeAt = RoutineClock::now + seconds;
        p.until = std::move(pred);
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of scene time; 0 resumes on the next frame.
inline WaitAwaiter Wait(double seconds) {
    return {Routine::WaitKind::Seconds, seconds, {}};
}
inline WaitAwaiter NextFrame() {
    return {Routine::WaitKind::Frame, 0.0, {}};
}
// Resumes on the first routine phase in which pred holds (checked from the next frame on).
inline WaitAwaiter Until(std::function<bool()> pred) {
    return {Routine::WaitKind::Until, 0.0, std::move(pred)};
}

}  // namespace eng
