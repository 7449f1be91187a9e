// A session recorded headless and replayed in a window under a virtual
// display ends in the same state: the window's own size and events change nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/RunProgram.h"

TEST(WindowedReplay, HeadlessRecordingReplaysInAWindowToTheSameState) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path dir = FreshDir("windowed-replay");
    const std::filesystem::path rec = dir / "s.rec";
    const ProgramResult r = RunProgram(dir, "--headless --bot --levels 1 --frames 400 --seed 4 --data-dir " +
                                                (dir / "a").string() + " --record " + rec.string() +
                                                " --dump-state " + (dir / "a.json").string());
    ASSERT_EQ(r.status, 0) << r.err.substr(0, 2000);

    // xvfb-run -a can lose the race for a display number; a second try, in a fresh directory, tells that
    // apart.
    ProgramResult p;
    std::filesystem::path dump;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::filesystem::path data = dir / ("b" + std::to_string(attempt));
        dump = dir / ("b" + std::to_string(attempt) + ".json");
        p = RunProgram(dir,
                       "--window 720x1280 --replay " + rec.string() + " --data-dir " + data.string() +
                           " --dump-state " + dump.string(),
                       GameRunEnv() + "xvfb-run -a -s \"-screen 0 1280x2000x24\" ");
        if (p.status == 0) break;
    }
    ASSERT_EQ(p.status, 0) << p.err.substr(0, 2000);
    EXPECT_EQ(ReadWhole(dump), ReadWhole(dir / "a.json"));
}
