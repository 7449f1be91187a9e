// A window at rest draws only frames that change: in the hub, where only the
// visitors walk, their small motion is drawn every other frame at 60 fps (the
// frame between neither drawn nor worked out), and every frame at full rate
// or at 30 fps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "support/RunProgram.h"

namespace {

TEST(RestingFrames, OnlyWhatChangesIsDrawnAndSmallMotionAtHalfRate) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string env = GameRunEnv();
    const std::filesystem::path tmp = FreshTempDir("pb-resting");
    ASSERT_FALSE(tmp.empty());
    std::ofstream(tmp / "rest.txt") << "wait 5\nquit\n";
    struct Case {
        const char* name;
        const char* vars;
        int frameRate;
        double least, most;  // share of the hub's settled frames drawn
    };
    int run = 0;
    for (const Case& c :
         {Case{"60 fps", "", 60, 0.3, 0.65}, Case{"full rate", "PB_FULL_RATE=1 ", 60, 0.9, 1.0},
          Case{"30 fps: every frame", "", 30, 0.9, 1.0}}) {
        SCOPED_TRACE(c.name);
        // A returning player: no tutorial finger moving in the hub.
        const std::filesystem::path data = tmp / ("run" + std::to_string(++run));
        std::filesystem::create_directories(data);
        {
            eng::SettingsStore store;
            std::string err;
            ASSERT_TRUE(store.Open(data / "settings.db", &err)) << err;
            store.SetInt("TutorialGameIndex", 8);
            store.SetInt("TutorialStartMenuIndex", 3);
            store.SetInt("FrameRate", c.frameRate);
            ASSERT_TRUE(store.Flush(2000));
        }
        const std::filesystem::path report = data / "frames.json";
        const std::string cmd = env + c.vars + "xvfb-run -a -s \"-screen 0 1280x1280x24\" " + PB_BINARY +
                                " --window 420x640 --script " + (tmp / "rest.txt").string() + " --data-dir " +
                                data.string() + " --frame-report " + report.string() + " >" +
                                (tmp / "out.txt").string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        if (rc != 0) rc = std::system(cmd.c_str());  // a lost race for a display number
        ASSERT_EQ(rc, 0) << ReadWhole(tmp / "out.txt").substr(0, 2000);
        std::ifstream in(report);
        const auto j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        // The hub's frames once it has settled (two seconds in): columns start, work, interval, drawn, scene.
        int frames = 0, drawn = 0;
        double hubStart = -1.0;
        for (const auto& row : j["perFrame"]["rows"]) {
            if (row[4].get<int>() != 1) continue;
            if (hubStart < 0) hubStart = row[0].get<double>();
            if (row[0].get<double>() - hubStart < 2000.0) continue;
            ++frames;
            drawn += row[3].get<int>();
        }
        ASSERT_GT(frames, 20);
        const double share = double(drawn) / frames;
        EXPECT_GE(share, c.least) << drawn << " of " << frames;
        EXPECT_LE(share, c.most) << drawn << " of " << frames;
    }
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(tmp, ec);
}

}  // namespace
