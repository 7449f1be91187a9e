#pragma once
#include "engine/audio/Audio.h"

// The game's sound effects. Register() gives each its recipe in the engine's
// sound bank; it runs at start-up, before the sound backend opens.
namespace GameSfx {

enum Id { Tap, Merge, Serve, Coin, Burn, Error, Win, Whoosh, Pop, Count };

void Register();
eng::SoundId SoundOf(Id id);
void Play(Id id);

}  // namespace GameSfx
