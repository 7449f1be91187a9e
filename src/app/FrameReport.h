#pragma once
#include <string>
#include <vector>

// Per-frame times of a run, written as JSON at exit: how long each frame's
// work took, the interval between frame starts, whether it was drawn, and the
// process CPU time, with p50 / p99 / worst summaries overall, per scene
// stretch and right after each scene change.
class FrameReport {
  public:
    struct Frame {
        double start = 0.0;     // seconds since the run started
        double work = 0.0;      // seconds of input, update, render and present (no pacing sleep)
        double interval = 0.0;  // seconds since the previous frame started
        double cpu = 0.0;       // process CPU seconds (all threads) at the frame's end
        double maxRssMb = 0.0;  // the process's peak resident memory so far
        bool drawn = false;     // rendered (not skipped as unchanged)
        int scene = -1;         // build index of the active scene
    };
    struct Setup {
        int windowW = 0, windowH = 0;
        bool headless = false;
        int frameRate = 60;
        std::string pacing;  // "vsync", "limiter", "probe" or "none"
        double vsyncInterval = 0.0;
        double startup = 0.0;  // seconds from start to the first drawn frame
    };

    void Add(const Frame& f) { frames_.push_back(f); }
    size_t Size() const { return frames_.size(); }
    // JSON text of the whole report.
    std::string Json(const Setup& setup) const;
    bool Write(const std::string& path, const Setup& setup, std::string* error) const;

    // Process CPU seconds so far, every thread included.
    static double ProcessCpuSeconds();
    // The process's peak resident memory so far, in MiB.
    static double MaxRssMb();
    struct Stats {
        double p50 = 0.0, p99 = 0.0, worst = 0.0;
    };
    // Nearest-rank percentiles; zeros for no values.
    static Stats Summarise(std::vector<double> values);

  private:
    std::vector<Frame> frames_;
};
