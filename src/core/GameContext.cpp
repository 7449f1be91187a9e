/*
 * Keeps live contexts as a chain: a new one becomes current and installs its settings and
 * generator, and its destructor puts the previous ones back. Contexts must therefore be destroyed
 * in reverse order of creation.
 */
#include "core/GameContext.h"

#include "engine/audio/Audio.h"

namespace {
GameContext* g_current = nullptr;
}

GameContext::GameContext() : previous_(g_current) {
    g_current = this;
    eng::InstallSettings(&settings);
    eng::InstallRng(&rng);
}

GameContext::~GameContext() {
    // Scenes may still save or play sounds while they go down.
    engine.reset();
    eng::SetSoundSink({});
    eng::SetAudioLevelsSink({});
    eng::SetAudioLevels(eng::AudioLevels{});
    settings.Close();
    g_current = previous_;
    eng::InstallSettings(previous_ ? &previous_->settings : nullptr);
    eng::InstallRng(previous_ ? &previous_->rng : nullptr);
}

GameContext* GameContext::Current() {
    return g_current;
}
