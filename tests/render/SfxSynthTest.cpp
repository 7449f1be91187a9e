/*
 * Synthesises sound effects and the music loop as sample buffers and judges them by measurement,
 * not by ear. OneOfEachShape supplies the recipes, SfxSynth turns each into samples, and Measure
 * reduces those to peak, loudness and finiteness. Effects must also match their stated length, end
 * near silence and come out identical when made twice; the music must join its own start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/audio/SfxSynth.h"

namespace {

using rnd::SfxSynth;
using Shape = eng::SoundRecipe::Shape;

struct Stats {
    float peak = 0.0f;
    double rms = 0.0;
    bool finite = true;
};

Stats Measure(const std::vector<float>& b) {
    Stats s;
    double sum = 0.0;
    for (float v : b) {
        // Needs its own flag because std::max keeps the old peak when compared with NaN, so a
        // broken sample would not show there.
        if (!std::isfinite(v)) s.finite = false;
        s.peak = std::max(s.peak, std::fabs(v));
        sum += double(v) * v;
    }
    s.rms = b.empty() ? 0.0 : std::sqrt(sum / double(b.size()));
    return s;
}

// One recipe per shape, numbers as an effect would use them.
std::vector<eng::SoundRecipe> OneOfEachShape() {
    std::vector<eng::SoundRecipe> out;
    // The returned reference points into out and may dangle once the next add grows the vector, so
    // each recipe is finished before another is added.
    auto add = [&](Shape sh, float seconds) -> eng::SoundRecipe& {
        eng::SoundRecipe r;
        r.shape = sh;
        r.seconds = seconds;
        out.push_back(r);
        return out.back();
    };
    add(Shape::Blip, 0.06f).mix = 0.2f;
    add(Shape::Rise, 0.22f).hzTo = 1200.0f;
    auto& drop = add(Shape::Drop, 0.1f);
    drop.rate = 18.0f;
    drop.hzTo = 250.0f;
    add(Shape::Plucks, 0.5f).notes = {{0.0f, 72, 0.5f, 0.1f}, {0.1f, 76, 0.5f, 0.2f}};
    auto& chime = add(Shape::Chime, 0.4f);
    chime.step = 0.07f;
    chime.hzTo = 880.0f;
    add(Shape::Crackle, 0.6f).decay = 0.25f;
    auto& buzz = add(Shape::Buzz, 0.32f);
    buzz.step = 0.13f;
    buzz.rate = 0.17f;
    add(Shape::Whoosh, 0.35f);
    return out;
}

TEST(SfxSynth, EveryShapeIsAudibleUnclippedAndOfItsLength) {
    for (const eng::SoundRecipe& r : OneOfEachShape()) {
        const std::vector<float> b = SfxSynth::Make(r);
        const Stats s = Measure(b);
        const int shape = int(r.shape);
        // The product is cut to whole samples, so a fraction of a sample at the end is dropped.
        EXPECT_EQ(b.size(), size_t(r.seconds * SfxSynth::kRate)) << shape;
        EXPECT_TRUE(s.finite) << shape;
        EXPECT_LE(s.peak, SfxSynth::kPeak + 1e-4f) << shape;
        EXPECT_GT(s.peak, 0.5f) << shape;
        EXPECT_GT(s.rms, 0.02) << shape;
        // Fades out rather than stopping on a click.
        EXPECT_LT(std::fabs(b.back()), 0.01f) << shape;
        EXPECT_EQ(b, SfxSynth::Make(r)) << shape;  // deterministic
    }
}

TEST(SfxSynth, ABuzzWithoutABurstLengthStaysFinite) {
    eng::SoundRecipe r;
    r.shape = Shape::Buzz;
    r.seconds = 0.2f;
    // Should the synth divide by the zero rate, the infinity or NaN would show up in finite.
    r.step = 0.05f;  // rate left at 0
    EXPECT_TRUE(Measure(SfxSynth::Make(r)).finite);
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
    // Covers neighbours inside the buffer only; the wrap is left out so that it cannot raise its
    // own limit.
    for (size_t i = 1; i < m.size(); ++i) maxStep = std::max(maxStep, std::fabs(m[i] - m[i - 1]));
    EXPECT_LE(std::fabs(m.front() - m.back()), maxStep + 1e-6f);
}

}  // namespace
