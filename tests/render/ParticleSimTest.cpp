/*
 * Evaluates particle effects at chosen moments and compares the resulting lists. Fx fills in the
 * parameters and Eval returns the particles for them, so a test describes motion by asking for two
 * moments instead of stepping a simulation. The tests cover repeatability, the end of one-shot
 * effects, the movement of single styles and the choice of sprite.
 */
#include <gtest/gtest.h>

#include "render/ParticleSim.h"

namespace {

using rnd::ParticleSim;

// With a duration of 1, elapsed also reads as the fraction of a one-shot effect that has passed.
ParticleSim::Params Fx(eng::ParticleStyle style, float elapsed, unsigned seed = 3, bool loop = false) {
    ParticleSim::Params p;
    p.style = style;
    p.elapsed = elapsed;
    p.seed = seed;
    p.loop = loop;
    p.duration = 1.0f;
    p.size = 2.0f;
    p.count = 12;
    return p;
}

std::vector<ParticleSim::Particle> Eval(const ParticleSim::Params& p) {
    std::vector<ParticleSim::Particle> out;
    ParticleSim::Evaluate(p, out);
    return out;
}

TEST(ParticleSim, SameMomentSameSpritesAndSeedsDiffer) {
    for (auto style : {eng::ParticleStyle::Burst, eng::ParticleStyle::Smoke, eng::ParticleStyle::Sparkle,
                       eng::ParticleStyle::Coins, eng::ParticleStyle::Confetti}) {
        const auto a = Eval(Fx(style, 0.4f)), b = Eval(Fx(style, 0.4f)), c = Eval(Fx(style, 0.4f, 99));
        ASSERT_FALSE(a.empty()) << int(style);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].offset, b[i].offset) << int(style);
        // A different count already settles it, and then the loop does not run, so c is not
        // indexed past its end.
        bool differs = a.size() != c.size();
        for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].offset != c[i].offset;
        EXPECT_TRUE(differs) << int(style);
    }
}

TEST(ParticleSim, OneShotEndsAndLoopsKeepGoing) {
    for (auto style : {eng::ParticleStyle::Burst, eng::ParticleStyle::Smoke, eng::ParticleStyle::Confetti}) {
        // The end is exclusive: at elapsed 1.0 of a 1.0 duration nothing is left, while a loop
        // still has particles after seven full rounds.
        EXPECT_TRUE(Eval(Fx(style, 1.0f)).empty()) << int(style);
        EXPECT_FALSE(Eval(Fx(style, 7.3f, 3, true)).empty()) << int(style);
    }
}

TEST(ParticleSim, StylesMoveTheirOwnWay) {
    auto meanY = [](const std::vector<ParticleSim::Particle>& ps) {
        float y = 0.0f;
        for (const auto& p : ps) y += p.offset.y;
        return ps.empty() ? 0.0f : y / float(ps.size());
    };
    // Smoke rises.
    EXPECT_GT(meanY(Eval(Fx(eng::ParticleStyle::Smoke, 0.8f))),
              meanY(Eval(Fx(eng::ParticleStyle::Smoke, 0.3f))));
    // A burst spreads outwards.
    auto spread = [](const std::vector<ParticleSim::Particle>& ps) {
        float d = 0.0f;
        for (const auto& p : ps) d += glm::length(glm::vec2(p.offset));
        // An empty list would give 0/0, which is NaN, and the comparison would fail.
        return d / float(ps.size());
    };
    EXPECT_GT(spread(Eval(Fx(eng::ParticleStyle::Burst, 0.6f))),
              spread(Eval(Fx(eng::ParticleStyle::Burst, 0.15f))));
    // Coins fly as coins; rays turn about their base.
    for (const auto& p : Eval(Fx(eng::ParticleStyle::Coins, 0.3f))) EXPECT_EQ(p.sprite, "emoji:1FA99");
    const auto rays0 = Eval(Fx(eng::ParticleStyle::SunRays, 0.5f, 3, true));
    // Exactly one duration after rays0, so a rotation that restarted with each loop would come out
    // equal and fail below.
    const auto rays1 = Eval(Fx(eng::ParticleStyle::SunRays, 1.5f, 3, true));
    ASSERT_EQ(rays0.size(), 12u);
    EXPECT_TRUE(rays0[0].pivotAtBase);
    EXPECT_NE(rays0[0].rotation, rays1[0].rotation);
}

TEST(ParticleSim, TheEffectsOwnSpriteWins) {
    auto p = Fx(eng::ParticleStyle::Burst, 0.2f);
    p.sprite = "ui:heart";
    for (const auto& q : Eval(p)) EXPECT_EQ(q.sprite, "ui:heart");
}

}  // namespace
