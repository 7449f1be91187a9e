#pragma once
#include <memory>

#include "core/GameContent.h"
#include "core/GameEnv.h"
#include "engine/Engine.h"
#include "engine/input/UiEventSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Random.h"

// Everything one run of the game shares: the settings store, the random
// generator, the start-up settings, the content and the engine. While it
// lives, Settings(), Rng(), GameEnv and GameContent::Get() read its parts;
// destroying it ends the run (engine first, then the store) and leaves no
// state behind for the next one. Filled in by the app's Bootstrap().
class GameContext {
  public:
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The innermost live context, or null.
    static GameContext* Current();

    GameEnv::Values env;
    eng::SettingsStore settings;
    eng::Random rng;
    std::unique_ptr<GameContent> content;
    eng::UiEventSystem ui;
    std::unique_ptr<eng::Engine> engine;

  private:
    GameContext* previous_ = nullptr;
};
