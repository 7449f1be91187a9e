#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// How the synthesiser builds one effect. The shapes are generic sound
// designs; the game picks one per effect and fills in its numbers.
struct SoundRecipe {
    enum class Shape {
        Blip,     // tone at hz with `mix` of noise, attack/decay envelope
        Rise,     // tone gliding linearly from hz to hzTo, octave overtone at `mix`
        Drop,     // tone falling from hz + hzTo towards hzTo at `rate` per second
        Plucks,   // bell-ish plucked notes, each rings to the end of the buffer
        Chime,    // hz until `step` seconds, then hzTo decaying; third harmonic at `mix`
        Crackle,  // soft hiss and crackles over a hum at hz
        Buzz,     // soft-clipped square at hz in bursts of `step` seconds every `rate` seconds
        Whoosh,   // noise through a filter that opens and closes over the effect
    };
    struct Note {
        float start = 0.0f;  // seconds
        int midi = 69;
        float amp = 1.0f;
        float decay = 0.1f;
    };
    Shape shape = Shape::Blip;
    float seconds = 0.1f;
    float hz = 440.0f, hzTo = 440.0f;
    float attack = 0.005f, decay = 0.1f;
    float mix = 0.0f, step = 0.0f, rate = 0.0f;
    std::vector<Note> notes;
};

// Equal-tempered pitch of a MIDI note (69 is A4, 440 Hz).
inline float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Index into the sound bank; -1 plays nothing.
using SoundId = int;

// The game registers its effects by name (again with the same name returns
// the same id); the sound backend builds them all when it opens.
SoundId RegisterSound(const std::string& name, SoundRecipe recipe);
const std::vector<SoundRecipe>& RegisteredSounds();

// Game code asks for sounds; the sound backend the app installs plays them.
void PlaySound(SoundId id);
void SetSoundSink(std::function<void(SoundId)> sink);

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
