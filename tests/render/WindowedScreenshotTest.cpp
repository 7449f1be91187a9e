// Runs the real game binary in a virtual display and checks its screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unordered_set>

#include "support/RunProgram.h"

namespace {

// xvfb-run -a can lose the race for a display number to another X server
// starting at the same moment; one more try tells that from a real failure.
int RunWithRetry(const std::string& cmd) {
    // The raw wait status is returned undecoded, so callers should only compare it with 0. The
    // second try runs the identical command, so its output redirection overwrites the first try's
    // log.
    const int rc = std::system(cmd.c_str());
    return rc == 0 ? 0 : std::system(cmd.c_str());
}

TEST(WindowedScreenshot, GameDrawsARealFrameUnderAVirtualDisplay) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string env = GameRunEnv();
    const std::filesystem::path tmp = FreshTempDir("pb-shot");
    ASSERT_FALSE(tmp.empty());
    const std::filesystem::path png = tmp / "shot.png";
    // GameRunEnv() returns either an empty string or an assignment ending in a space, so it can be
    // glued straight in front of the command.
    const std::string cmd = env + "xvfb-run -a -s \"-screen 0 1080x1920x24\" " + PB_BINARY +
                            " --frames 120 --screenshot " + png.string() + " --frame-report " +
                            (tmp / "frames.json").string() + " --data-dir " + (tmp / "d").string() + " >" +
                            (tmp / "out.txt").string() + " 2>&1";
    const int rc = RunWithRetry(cmd);
    // The lambda runs only when the expectation fails, and puts the game's captured output into
    // the message.
    EXPECT_EQ(rc, 0) << cmd << "\n"
                     << [&] {
                            std::ifstream in(tmp / "out.txt");
                            std::stringstream ss;
                            ss << in.rdbuf();
                            return ss.str();
                        }();
    ASSERT_TRUE(std::filesystem::exists(png)) << "no screenshot written";

    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // Converting to one 32-bit format lets the loop below read each pixel as a Uint32, whatever
    // layout the PNG was loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    // The conversion made a separate surface, so the loaded one is released before the assertion
    // can return early.
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 100);
    EXPECT_GT(s->h, s->w);  // portrait
    std::unordered_set<Uint32> colours;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the row offset is added
        // to a byte pointer before the cast.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
        // Alpha is the top byte here; forcing it to FF makes pixels that differ only in alpha
        // count once: 0x00112233 and 0x80112233 both become 0xFF112233.
        for (int x = 0; x < s->w; ++x) colours.insert(row[x] | 0xFF000000u);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    EXPECT_GT(colours.size(), 50u) << "the frame is blank or nearly one colour";

    // The loading scene holds still for a while: those frames are not drawn
    // again, and the screenshot after them still shows the picture.
    std::ifstream in(tmp / "frames.json");
    // With exceptions turned off, a missing or malformed report gives a discarded value, which the
    // next assertion catches.
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["frames"], 120);
    // Frames that were not redrawn still get a row, so there are 120 rows although fewer than 120
    // frames were drawn.
    EXPECT_EQ(report["perFrame"]["rows"].size(), 120u);
    EXPECT_GE(report["drawnFrames"].get<int>(), 1);
    EXPECT_LT(report["drawnFrames"].get<int>(), 120);
    EXPECT_EQ(report["frameRate"], 60);
    EXPECT_NE(report["pacing"], "none");
    std::error_code ec;
    // After a failed expectation the directory stays, with its log and screenshot. The error_code
    // overload keeps a cleanup problem from throwing.
    if (!HasFailure()) std::filesystem::remove_all(tmp, ec);
}

// An emoji sequence far past what any font draws must come out as the
// stand-in badge, not as a picture thousands of glyphs wide.
TEST(WindowedScreenshot, AnOverlongEmojiSequenceDrawsAStandInBadge) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string env = GameRunEnv();
    const std::filesystem::path tmp = FreshTempDir("pb-emoji");
    ASSERT_FALSE(tmp.empty());
    // The catalog is rewritten below, so the game gets its own copy of the assets and the source
    // tree stays untouched.
    std::filesystem::copy(PB_SOURCE_DIR "/assets", tmp / "assets", std::filesystem::copy_options::recursive);
    std::string catalog;
    {
        std::ifstream in(tmp / "assets" / "catalog.json");
        std::stringstream ss;
        ss << in.rdbuf();
        catalog = ss.str();
    }
    std::string seq = "1F345";
    // The first code plus 19999 joined repeats of 11 characters gives 5 + 219989 = 219994
    // characters.
    for (int i = 1; i < 20000; ++i) seq += "-200D-1F345";
    // The 7 characters replaced are the five of the code and its two quotes. The catalog must
    // contain that quoted code, since replace throws when find returns npos.
    catalog.replace(catalog.find("\"1F345\""), 7, "\"" + seq + "\"");
    { std::ofstream(tmp / "assets" / "catalog.json") << catalog; }
    const std::string cmd = env + "POCKET_BISTRO_ASSETS=" + (tmp / "assets").string() +
                            " xvfb-run -a -s \"-screen 0 540x960x24\" " + PB_BINARY +
                            " --frames 10 --data-dir " + (tmp / "d").string() + " >" +
                            (tmp / "out.txt").string() + " 2>&1";
    const int rc = RunWithRetry(cmd);
    std::ifstream in(tmp / "out.txt");
    std::stringstream out;
    out << in.rdbuf();
    EXPECT_EQ(rc, 0) << out.str().substr(0, 2000);
    // The message may come from either output stream, as both are redirected into out.txt.
    EXPECT_NE(out.str().find("stand-in badge"), std::string::npos) << out.str().substr(0, 2000);
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(tmp, ec);
}

}  // namespace

TEST(WindowedScreenshot, TheWindowComesBackAtTheSizeItWasLeftUnlessTheCommandLineSaysOtherwise) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string env = GameRunEnv();
    const std::filesystem::path tmp = FreshTempDir("pb-win");
    ASSERT_FALSE(tmp.empty());
    // Every run shares one data directory, which is how a window size can carry over from one to
    // the next.
    auto run = [&](const std::string& args, const std::filesystem::path& png) {
        const std::string cmd = env + "xvfb-run -a -s \"-screen 0 1280x1920x24\" " + PB_BINARY +
                                " --frames 3 " + args + " --screenshot " + png.string() + " --data-dir " +
                                (tmp / "d").string() + " >/dev/null 2>&1";
        return RunWithRetry(cmd);
    };
    auto widthOf = [](const std::filesystem::path& png) {
        SDL_Surface* s = IMG_Load(png.c_str());
        // An image that fails to load yields -1, which matches no expected width.
        const int w = s ? s->w : -1;
        if (s) SDL_FreeSurface(s);
        return w;
    };
    ASSERT_EQ(run("--window 400x720", tmp / "a.png"), 0);
    // This run names no size, so it must follow the 400x720 run and take its width from what that
    // one stored.
    ASSERT_EQ(run("", tmp / "b.png"), 0);
    ASSERT_EQ(run("--window 360x640", tmp / "c.png"), 0);
    EXPECT_EQ(widthOf(tmp / "a.png"), 400);
    EXPECT_EQ(widthOf(tmp / "b.png"), 400);
    EXPECT_EQ(widthOf(tmp / "c.png"), 360);
    std::filesystem::remove_all(tmp);
}
