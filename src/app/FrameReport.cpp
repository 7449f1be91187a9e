/*
 * Turns the frames collected by Add into a JSON report of timing, CPU load and memory. Json first
 * goes over all frames for the totals, then cuts them into stretches of one scene each, and last
 * lists every frame as a row. Summarise supplies the percentiles at both levels. CPU time and peak
 * memory are running totals of the process, so the last frame of a run or stretch holds its final
 * value.
 */
#include "app/FrameReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/storage/FileIO.h"

namespace {

double Ms(double s) {
    // 1e5 is a thousand for milliseconds times a hundred for the decimals: 0.016667 s gives
    // 1666.7, rounds to 1667 and comes out as 16.67.
    return std::round(s * 1e5) / 100.0;  // milliseconds, two decimals
}

nlohmann::json StatsJson(const FrameReport::Stats& s) {
    return {{"p50", Ms(s.p50)}, {"p99", Ms(s.p99)}, {"worst", Ms(s.worst)}};
}

// A stretch's cost: CPU seconds per wall second (cores busy), skipping its first seconds to settle.
double Cores(const std::vector<FrameReport::Frame>& f, size_t from, size_t to, double settle) {
    if (to <= from + 1) return 0.0;
    size_t a = from;
    while (a + 1 < to && f[a].start - f[from].start < settle) ++a;
    // cpu is read at a frame's end, so wall time also runs from the end of frame a to the end of
    // the last one. 4.5 CPU seconds over 3 wall seconds give 1.5 cores. With half a second or less
    // left after settling, the result is 0.
    const double wall = f[to - 1].start + f[to - 1].work - f[a].start - f[a].work;
    return wall > 0.5 ? (f[to - 1].cpu - f[a].cpu) / wall : 0.0;
}

}  // namespace

double FrameReport::ProcessCpuSeconds() {
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0.0;
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double FrameReport::MaxRssMb() {
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0.0;
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

FrameReport::Stats FrameReport::Summarise(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    // Rank ceil(p * n), counted from 1, picks a measured value and never interpolates. With 10
    // values p50 is the 5th, and p99 is ceil(9.9), the 10th, so it equals worst.
    auto rank = [&](double p) {
        const size_t k = size_t(std::ceil(p * double(v.size())));
        return v[std::clamp<size_t>(k, 1, v.size()) - 1];
    };
    s.p50 = rank(0.50);
    s.p99 = rank(0.99);
    s.worst = v.back();
    return s;
}

std::string FrameReport::Json(const Setup& setup) const {
    using nlohmann::json;
    json j;
    const char* lp = std::getenv("LP_NUM_THREADS");
    j["machine"] = {{"cores", std::thread::hardware_concurrency()}, {"LP_NUM_THREADS", lp ? lp : "unset"}};
    j["window"] = setup.headless ? json("headless")
                                 : json(std::to_string(setup.windowW) + "x" + std::to_string(setup.windowH));
    j["frameRate"] = setup.frameRate;
    j["pacing"] = setup.pacing;
    j["vsyncIntervalMs"] = Ms(setup.vsyncInterval);
    j["startupSeconds"] = std::round(setup.startup * 1000.0) / 1000.0;

    std::vector<double> work, drawnWork, interval;
    size_t drawn = 0;
    for (size_t i = 0; i < frames_.size(); ++i) {
        work.push_back(frames_[i].work);
        if (frames_[i].drawn) {
            ++drawn;
            drawnWork.push_back(frames_[i].work);
        }
        if (i > 0) interval.push_back(frames_[i].interval);
    }
    j["frames"] = frames_.size();
    j["drawnFrames"] = drawn;
    j["workMs"] = StatsJson(Summarise(work));
    j["drawnWorkMs"] = StatsJson(Summarise(drawnWork));
    j["intervalMs"] = StatsJson(Summarise(interval));
    if (!frames_.empty()) {
        const Frame& last = frames_.back();
        const double wall = last.start + last.work;
        j["seconds"] = std::round(wall * 1000.0) / 1000.0;
        j["cpuSeconds"] = std::round(last.cpu * 1000.0) / 1000.0;
        j["maxRssMb"] = std::round(last.maxRssMb * 10.0) / 10.0;
    }

    // One stretch per scene; a change's first second shows any hitch it brings.
    json scenes = json::array();
    // Stretches are runs of neighbouring frames: scenes 1 1 2 2 1 give three entries, from frames
    // 0, 2 and 4. b passes at least frame a itself, so the loop moves on.
    for (size_t a = 0; a < frames_.size();) {
        size_t b = a;
        while (b < frames_.size() && frames_[b].scene == frames_[a].scene) ++b;
        std::vector<double> w, iv, first;
        for (size_t i = a; i < b; ++i) {
            w.push_back(frames_[i].work);
            if (i > 0) iv.push_back(frames_[i].interval);
            // The first interval of a stretch reaches back to the start of the old scene's last
            // frame, while a frame's own cost shows in its work. The larger of the two catches
            // both.
            if (i > 0 && frames_[i].start - frames_[a].start <= 1.0)
                first.push_back(std::max(frames_[i].interval, frames_[i].work));
        }
        std::vector<double> drawnOnly;
        for (size_t i = a; i < b; ++i)
            if (frames_[i].drawn) drawnOnly.push_back(frames_[i].work);
        scenes.push_back({{"scene", frames_[a].scene},
                          {"fromFrame", a},
                          {"frames", b - a},
                          {"drawnFrames", drawnOnly.size()},
                          {"workMs", StatsJson(Summarise(w))},
                          {"intervalMs", StatsJson(Summarise(iv))},
                          {"firstSecondWorstMs", Ms(Summarise(first).worst)},
                          {"coresAfterSettling", std::round(Cores(frames_, a, b, 2.0) * 1000.0) / 1000.0},
                          {"maxRssMbAtEnd", std::round(frames_[b - 1].maxRssMb * 10.0) / 10.0}});
        a = b;
    }
    j["scenes"] = scenes;

    // An explicit array keeps rows as [] when there are no frames; a default json would be null.
    json per = json::array();
    for (const Frame& f : frames_)
        per.push_back({Ms(f.start), Ms(f.work), Ms(f.interval), f.drawn ? 1 : 0, f.scene});
    j["perFrame"] = {{"columns", {"startMs", "workMs", "intervalMs", "drawn", "scene"}}, {"rows", per}};
    return j.dump(1);
}

bool FrameReport::Write(const std::string& path, const Setup& setup, std::string* error) const {
    return eng::WriteFileAtomic(path, Json(setup) + "\n", error);
}
