#pragma once
#include <array>
#include <chrono>

// Holds a window's frames to the target rate. Vsync is trusted only once the
// achieved interval between presented frames shows the driver honours it;
// otherwise (and after every frame that was not presented) a sleep-based
// limiter waits for the frame's deadline.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Mode { Probe, Vsync, Limiter };

    // The two offered rates; a stored value snaps to the nearer one.
    static int SnapRate(int stored) { return stored <= 45 ? 30 : 60; }

    // Starts probing again: a new rate may change what vsync gives.
    void SetRate(int fps);
    int Rate() const { return fps_; }
    double TargetInterval() const { return 1.0 / fps_; }
    Mode CurrentMode() const { return mode_; }
    // Mean interval between the last presented frames that no sleep held (0 until known).
    double VsyncInterval() const { return vsyncInterval_; }

    // Call once a frame's work (and its present, if any) is done, with the
    // seconds of it spent outside the swap; sleeps when the frame came early.
    // Returns the seconds slept.
    double EndFrame(bool presented, double busy = 0.0);

  private:
    void SleepUntil(Clock::time_point t);
    void Judge();

    static constexpr int kSamples = 24;
    int fps_ = 60;
    Mode mode_ = Mode::Probe;
    bool started_ = false, lastPresented_ = false, sleptSinceLast_ = true;
    Clock::time_point next_{}, lastEnd_{};
    std::array<double, kSamples> samples_{}, busy_{};
    int count_ = 0, head_ = 0;
    double vsyncInterval_ = 0.0;
    double lateUs_ = 200.0;  // how late a sleep tends to wake, learnt as it runs
};
