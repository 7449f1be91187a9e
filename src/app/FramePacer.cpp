#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

void FramePacer::SetRate(int fps) {
    fps_ = SnapRate(fps);
    mode_ = Mode::Probe;
    count_ = head_ = 0;
    vsyncInterval_ = 0.0;
    sleptSinceLast_ = true;
#ifdef __linux__
    // The default 50 us timer slack is a third of the precision we aim for.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

void FramePacer::Judge() {
    const int n = std::min(count_, kSamples);
    auto median = [n](std::array<double, kSamples> s) {
        std::nth_element(s.begin(), s.begin() + n / 2, s.begin() + n);
        return s[size_t(n / 2)];
    };
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += samples_[size_t(i)];
    vsyncInterval_ = sum / n;
    // A driver that ignores the swap interval lets frames run faster than
    // asked; frames that are slow on their own prove nothing either way.
    const bool honoured =
        median(samples_) >= 0.85 * TargetInterval() && median(busy_) <= 0.6 * TargetInterval();
    if (mode_ == Mode::Probe && n >= kSamples) mode_ = honoured ? Mode::Vsync : Mode::Limiter;
    if (mode_ == Mode::Vsync && !honoured) mode_ = Mode::Limiter;
}

void FramePacer::SleepUntil(Clock::time_point t) {
    auto now = Clock::now();
    if (now >= t) return;
    // Sleep to just short of the deadline, then yield the rest away.
    const auto margin = std::chrono::microseconds(long(lateUs_));
    if (t - now > margin) {
        const auto want = t - margin;
        std::this_thread::sleep_until(want);
        now = Clock::now();
        const double late = std::chrono::duration<double, std::micro>(now - want).count();
        lateUs_ = std::clamp(lateUs_ * 0.9 + std::max(late, 0.0) * 1.5 * 0.1, 60.0, 2000.0);
    }
    while (Clock::now() < t) std::this_thread::yield();
}

double FramePacer::EndFrame(bool presented, double busy) {
    const Clock::time_point now = Clock::now();
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(TargetInterval()));
    if (!started_) {
        started_ = true;
        next_ = now;
        lastEnd_ = now;
    }
    // Two presents in a row with nothing slept between them: what vsync alone gave.
    if (presented && lastPresented_ && !sleptSinceLast_ && mode_ != Mode::Limiter) {
        samples_[size_t(head_)] = std::chrono::duration<double>(now - lastEnd_).count();
        busy_[size_t(head_)] = busy;
        head_ = (head_ + 1) % kSamples;
        ++count_;
        if (count_ >= kSamples) Judge();
    }
    lastPresented_ = presented;
    lastEnd_ = now;
    next_ += interval;
    // Far behind (a stall or a slow frame): start again from now, no burst of catch-up frames.
    if (now - next_ > interval) next_ = now;
    const bool sleep = !presented || mode_ == Mode::Limiter;
    if (!sleep) {
        next_ = now;  // the swap held us; the next deadline counts from here
        sleptSinceLast_ = false;
        return 0.0;
    }
    sleptSinceLast_ = true;
    SleepUntil(next_);
    const Clock::time_point after = Clock::now();
    lastEnd_ = after;
    return std::chrono::duration<double>(after - now).count();
}
