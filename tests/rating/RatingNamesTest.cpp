/*
 * Renders text with real fonts and checks that the strings in StaticInfo::name have all their
 * glyphs and leave visible pixels, and that mixed scripts fall back past the first face. Both
 * tests build a chain from the same font path and stop at once unless Ok() holds. The fixture
 * keeps SDL_ttf initialised around the whole suite, so a chain lives inside one test body.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "core/StaticInfo.h"
#include "render/gles/FontChain.h"

namespace {

std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
    return buf;
}

struct Fonts : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

}  // namespace

TEST_F(Fonts, EveryRivalNameRendersWithoutAMissingGlyph) {
    rnd::FontChain chain(
        rnd::FontChain::DefaultPaths("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"));
    ASSERT_TRUE(chain.Ok());
    for (std::string_view n : StaticInfo::name) {
        const std::string name(n);
        std::string missing;
        for (char32_t c : chain.MissingGlyphs(name)) missing += Hex(c) + " ";
        EXPECT_TRUE(missing.empty()) << "'" << name << "' lacks " << missing;
        SDL_Surface* s = chain.Render(name, 40, 0, 0, 1);
        ASSERT_NE(s, nullptr) << name;
        // Something was drawn: at least one covered pixel.
        bool ink = false;
        SDL_LockSurface(s);
        // pitch counts bytes and may include row padding, so rows step by pitch / 4 pixels, not by
        // w. The top eight bits are read as coverage.
        for (int y = 0; y < s->h && !ink; ++y)
            for (int x = 0; x < s->w && !ink; ++x)
                ink = (static_cast<const Uint32*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] >>
                       24) > 0;
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        // An empty or all-space name may leave no ink.
        EXPECT_TRUE(ink || name.find_first_not_of(' ') == std::string::npos) << name;
    }
}

TEST_F(Fonts, MixedScriptsUseTheirOwnFacesAndWrap) {
    rnd::FontChain chain(
        rnd::FontChain::DefaultPaths("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"));
    ASSERT_TRUE(chain.Ok());
    EXPECT_EQ(chain.FaceFor(U'A'), 0);
    // Above 0 rules out both the first face and a negative result.
    for (char32_t c : {U'\u10E0', U'\u0E09', U'\U0001D4DC'}) EXPECT_GT(chain.FaceFor(c), 0) << Hex(c);
    SDL_Surface* one = chain.Render("ab რฉ 𝓜", 40, 0, 0, 1);
    SDL_Surface* two = chain.Render("ab რฉ 𝓜 ab რฉ 𝓜", 40, 0, 120, 0);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_GT(two->h, one->h);  // wrapped onto more lines
    SDL_FreeSurface(one);
    SDL_FreeSurface(two);
}
