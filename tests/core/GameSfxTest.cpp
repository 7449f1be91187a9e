/*
 * Registers the game's sound effects twice, synthesises each one from the shared sound bank and
 * checks its id, length and peak. A second test swaps in a sink that records ids, to follow a play
 * call through to its output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/GameSfx.h"
#include "render/audio/SfxSynth.h"

namespace {

TEST(GameSfx, EveryEffectHasItsOwnShortAudibleSound) {
    GameSfx::Register();
    GameSfx::Register();  // again at a second start-up: same ids, no duplicates
    std::set<eng::SoundId> ids;
    const auto& bank = eng::RegisteredSounds();
    for (int i = 0; i < GameSfx::Count; ++i) {
        const eng::SoundId id = GameSfx::SoundOf(GameSfx::Id(i));
        ASSERT_GE(id, 0) << i;
        ASSERT_LT(size_t(id), bank.size()) << i;
        ids.insert(id);
        const std::vector<float> b = rnd::SfxSynth::Make(bank[size_t(id)]);
        float peak = 0.0f;
        for (float v : b) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(bank[size_t(id)].seconds, 0.03f) << i;
        EXPECT_LT(bank[size_t(id)].seconds, 1.5f) << i;  // effects stay short
        EXPECT_GT(peak, 0.5f) << i;
    }
    EXPECT_EQ(ids.size(), size_t(GameSfx::Count));
    // The set proves the ids differ; this proves the second Register call added nothing to the
    // bank.
    EXPECT_EQ(bank.size(), size_t(GameSfx::Count));
}

TEST(GameSfx, PlayReachesTheSinkWithTheRegisteredId) {
    GameSfx::Register();
    std::vector<eng::SoundId> heard;
    eng::SetSoundSink([&](eng::SoundId id) { heard.push_back(id); });
    GameSfx::Play(GameSfx::Coin);
    GameSfx::Play(GameSfx::Count);  // not an effect: silence, not a crash
    // The sink holds a reference to the local heard, so it is replaced before that vector dies.
    eng::SetSoundSink({});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], GameSfx::SoundOf(GameSfx::Coin));
}

}  // namespace
