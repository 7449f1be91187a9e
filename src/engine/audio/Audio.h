#pragma once
#include <functional>

namespace eng {

enum class Sfx { Tap, Merge, Serve, Coin, Burn, Error, Win, Whoosh, Pop, Count };

// Game code asks for sounds; the sound backend the app installs plays them.
void PlaySfx(Sfx s);
void SetSfxSink(std::function<void(Sfx)> sink);

// What the player chose for effects and music; an off switch silences its
// channel whatever the volume.
struct AudioLevels {
    bool sound = true;
    bool music = true;
    float soundVolume = 0.8f;
    float musicVolume = 0.8f;
    bool operator==(const AudioLevels&) const = default;
};
void SetAudioLevels(const AudioLevels& levels);
const AudioLevels& GetAudioLevels();
// The backend that plays sound; it gets the current levels at once and every change after.
void SetAudioLevelsSink(std::function<void(const AudioLevels&)> sink);

}  // namespace eng
