// The window shows exactly the view's picture after whole and partial
// redraws, whichever row order and colour layout the view is drawn in.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace {

// Pixels that differ between two same-sized pictures (-1: unreadable or not the same size).
long long DifferingPixels(const std::filesystem::path& a, const std::filesystem::path& b,
                          std::string* where) {
    auto load = [](const std::filesystem::path& p) -> SDL_Surface* {
        SDL_Surface* raw = IMG_Load(p.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        return s;
    };
    SDL_Surface* sa = load(a);
    SDL_Surface* sb = load(b);
    long long diff = -1;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        diff = 0;
        for (int y = 0; y < sa->h; ++y) {
            const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sa->pixels) +
                                                             size_t(y) * sa->pitch);
            const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sb->pixels) +
                                                             size_t(y) * sb->pitch);
            for (int x = 0; x < sa->w; ++x)
                if ((ra[x] | 0xFF000000u) != (rb[x] | 0xFF000000u)) {
                    if (diff++ == 0 && where)
                        *where = "first at " + std::to_string(x) + "," + std::to_string(y);
                }
        }
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return diff;
}

TEST(WindowPicture, TheWindowMatchesTheViewAfterWholeAndPartialRedraws) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string env = GameRunEnv();
    const std::filesystem::path tmp = FreshTempDir("pb-window");
    ASSERT_FALSE(tmp.empty());
    // The hub settles (whole frames, then only the walkers redrawn in boxes),
    // the kitchen fades in and plays on in boxes; a letterboxed window puts
    // the view off the window's corner.
    {
        std::ofstream(tmp / "trip.txt") << "wait 2\nscreenshot " << (tmp / "hub.png").string()
                                        << "\ntap-object StartGameButton\nwait 3\nscreenshot "
                                        << (tmp / "kitchen.png").string() << "\nquit\n";
    }
    struct Case {
        const char* name;
        const char* vars;
    };
    // The usual layout, and the multisampled one that resolves from red-first rows running bottom-up.
    for (const Case& c : {Case{"default", ""}, Case{"multisampled", "PB_MSAA=4 "}}) {
        SCOPED_TRACE(c.name);
        for (const char* shot : {"hub", "kitchen"}) {
            std::error_code ec;
            std::filesystem::remove(tmp / (std::string(shot) + ".png"), ec);
            std::filesystem::remove(tmp / (std::string(shot) + "-window.png"), ec);
        }
        const std::string cmd = env + c.vars + "PB_SHOT_WINDOW=1 xvfb-run -a -s \"-screen 0 1280x1280x24\" " +
                                PB_BINARY + " --window 420x640 --script " + (tmp / "trip.txt").string() +
                                " --data-dir " + (tmp / c.name).string() + " >" + (tmp / "out.txt").string() +
                                " 2>&1";
        int rc = std::system(cmd.c_str());
        if (rc != 0) rc = std::system(cmd.c_str());  // a lost race for a display number
        ASSERT_EQ(rc, 0) << ReadWhole(tmp / "out.txt").substr(0, 2000);
        for (const char* shot : {"hub", "kitchen"}) {
            std::string where;
            EXPECT_EQ(DifferingPixels(tmp / (std::string(shot) + ".png"),
                                      tmp / (std::string(shot) + "-window.png"), &where),
                      0)
                << shot << " " << where;
        }
    }
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(tmp, ec);
}

}  // namespace
