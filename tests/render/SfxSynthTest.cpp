#include <gtest/gtest.h>

#include <cmath>

#include "render/audio/SfxSynth.h"

namespace {

using rnd::SfxSynth;

struct Stats {
    float peak = 0.0f;
    double rms = 0.0;
    bool finite = true;
};

Stats Measure(const std::vector<float>& b) {
    Stats s;
    double sum = 0.0;
    for (float v : b) {
        if (!std::isfinite(v)) s.finite = false;
        s.peak = std::max(s.peak, std::fabs(v));
        sum += double(v) * v;
    }
    s.rms = b.empty() ? 0.0 : std::sqrt(sum / double(b.size()));
    return s;
}

TEST(SfxSynth, EveryEffectIsAudibleUnclippedAndOfItsLength) {
    for (int i = 0; i < int(eng::Sfx::Count); ++i) {
        const auto sfx = eng::Sfx(i);
        const std::vector<float> b = SfxSynth::Make(sfx);
        const Stats s = Measure(b);
        EXPECT_EQ(b.size(), size_t(SfxSynth::Duration(sfx) * SfxSynth::kRate)) << i;
        EXPECT_GT(SfxSynth::Duration(sfx), 0.03f) << i;
        EXPECT_LT(SfxSynth::Duration(sfx), 1.5f) << i;  // effects stay short
        EXPECT_TRUE(s.finite) << i;
        EXPECT_LE(s.peak, SfxSynth::kPeak + 1e-4f) << i;
        EXPECT_GT(s.peak, 0.5f) << i;
        EXPECT_GT(s.rms, 0.02) << i;
        // Fades out rather than stopping on a click.
        EXPECT_LT(std::fabs(b.back()), 0.01f) << i;
    }
}

TEST(SfxSynth, EffectsSoundDifferent) {
    const auto tap = SfxSynth::Make(eng::Sfx::Tap), win = SfxSynth::Make(eng::Sfx::Win);
    const auto coin = SfxSynth::Make(eng::Sfx::Coin), coin2 = SfxSynth::Make(eng::Sfx::Coin);
    EXPECT_NE(tap.size(), win.size());
    EXPECT_EQ(coin, coin2);  // deterministic
}

TEST(SfxSynth, MusicLoopIsQuietSeamlessAndLong) {
    const std::vector<float> m = SfxSynth::MusicLoop();
    const Stats s = Measure(m);
    EXPECT_EQ(m.size(), size_t(SfxSynth::MusicSeconds() * SfxSynth::kRate));
    EXPECT_GT(SfxSynth::MusicSeconds(), 4.0f);
    EXPECT_TRUE(s.finite);
    EXPECT_LE(s.peak, 1.0f);
    EXPECT_GT(s.rms, 0.02);
    // The wrap from the last sample to the first is no bigger than an ordinary step.
    float maxStep = 0.0f;
    for (size_t i = 1; i < m.size(); ++i) maxStep = std::max(maxStep, std::fabs(m[i] - m[i - 1]));
    EXPECT_LE(std::fabs(m.front() - m.back()), maxStep + 1e-6f);
}

}  // namespace
