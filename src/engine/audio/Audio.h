#pragma once
#include <functional>

namespace eng {

enum class Sfx { Tap, Merge, Serve, Coin, Burn, Error, Win, Whoosh, Pop, Count };

// Game code asks for sounds; the sound backend the app installs plays them.
void PlaySfx(Sfx s);
void SetSfxSink(std::function<void(Sfx)> sink);

}  // namespace eng
