/*
 * Checks the frame statistics and the rate setting by direct calls, then runs the game binary
 * headless and reads the JSON report it writes. The in-process tests go through tables of inputs
 * and exact results; the last test covers the path from the command line to the file on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/FramePacer.h"
#include "app/FrameReport.h"

TEST(FrameReport, PercentilesByNearestRank) {
    struct Case {
        std::vector<double> values;
        double p50, p99, worst;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    // With 200 values the nearest rank for p99 is 0.99 * 200 = 198, which still holds a 1, so the
    // single spike shows up in worst alone.
    std::vector<double> spike(199, 1.0);
    spike.push_back(50.0);
    // No values give zeros. {3, 1, 2} is unsorted on purpose: rank ceil(1.5) = 2 of the sorted
    // values is 2, and rank ceil(2.97) = 3 is 3. Results are samples, not interpolations, so they
    // compare exactly.
    for (const Case& c : {Case{{}, 0, 0, 0}, Case{{4}, 4, 4, 4}, Case{{3, 1, 2}, 2, 3, 3},
                          Case{hundred, 50, 99, 100}, Case{spike, 1, 1, 50}}) {
        const FrameReport::Stats s = FrameReport::Summarise(c.values);
        EXPECT_EQ(s.p50, c.p50) << c.values.size();
        EXPECT_EQ(s.p99, c.p99) << c.values.size();
        EXPECT_EQ(s.worst, c.worst) << c.values.size();
    }
}

TEST(FramePacer, StoredRatesSnapToTheOfferedOnes) {
    // 45 lies midway between the two rates and goes down to 30; 46 is the first to go up.
    for (auto [stored, rate] : {std::pair{30, 30}, {44, 30}, {45, 30}, {46, 60}, {60, 60}}) {
        EXPECT_EQ(FramePacer::SnapRate(stored), rate) << stored;
        FramePacer p;
        p.SetRate(stored);
        EXPECT_EQ(p.Rate(), rate);
        EXPECT_EQ(p.CurrentMode(), FramePacer::Mode::Probe);
    }
}

TEST(Program, HeadlessFrameReportCountsEveryFrameByScene) {
    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("pb-frames-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "frames.json";
    const std::string cmd = std::string(PB_BINARY) + " --headless --frames 150 --data-dir " +
                            (dir / "d").string() + " --frame-report " + file.string() + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    // std::system returns a wait status, so the exit code has to be taken out of it; an abnormal
    // end counts as -1.
    ASSERT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 0);
    std::ifstream in(file);
    // With exceptions off, a missing or broken report becomes a discarded value that the next
    // assertion reports.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["frames"], 150);
    EXPECT_EQ(j["pacing"], "none");
    EXPECT_EQ(j["window"], "headless");
    ASSERT_EQ(j["perFrame"]["rows"].size(), 150u);
    // The loading scene hands over to the hub inside these frames.
    ASSERT_EQ(j["scenes"].size(), 2u);
    EXPECT_EQ(j["scenes"][0]["scene"], 0);
    EXPECT_EQ(j["scenes"][1]["scene"], 1);
    // The sum shows that no frame is lost or counted twice at the handover.
    EXPECT_EQ(j["scenes"][0]["frames"].get<int>() + j["scenes"][1]["frames"].get<int>(), 150);
    for (const auto& key : {"workMs", "intervalMs"})
        EXPECT_LE(j[key]["p50"].get<double>(), j[key]["worst"].get<double>()) << key;
    // Peak memory only grows: the first stretch's figure is at most the run's.
    EXPECT_GT(j["scenes"][0]["maxRssMbAtEnd"].get<double>(), 1.0);
    EXPECT_LE(j["scenes"][0]["maxRssMbAtEnd"].get<double>(), j["maxRssMb"].get<double>());
    std::filesystem::remove_all(dir);
}
