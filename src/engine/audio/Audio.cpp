/*
 * Sits between game code and the sound backend: a bank of named recipes, one sink for play
 * requests and one for volume levels. Ids are positions in the bank, so entries are replaced or
 * appended but not removed.
 */
#include "engine/audio/Audio.h"

#include <utility>

namespace eng {

namespace {
// A function-local static is built on first use, so other files' static initialisers can already
// call in here.
std::function<void(SoundId)>& Sink() {
    static std::function<void(SoundId)> s;
    return s;
}
struct Bank {
    std::vector<std::string> names;
    std::vector<SoundRecipe> recipes;
};
Bank& TheBank() {
    static Bank b;
    return b;
}
}  // namespace

SoundId RegisterSound(const std::string& name, SoundRecipe recipe) {
    Bank& b = TheBank();
    for (size_t i = 0; i < b.names.size(); ++i)
        if (b.names[i] == name) {
            // Overwrites in place, so ids handed out earlier now mean the new recipe.
            b.recipes[i] = std::move(recipe);
            return SoundId(i);
        }
    b.names.push_back(name);
    b.recipes.push_back(std::move(recipe));
    return SoundId(b.recipes.size() - 1);
}

const std::vector<SoundRecipe>& RegisteredSounds() {
    return TheBank().recipes;
}

void PlaySound(SoundId id) {
    // Without a sink the request is dropped, not queued.
    if (id >= 0 && Sink()) Sink()(id);
}
void SetSoundSink(std::function<void(SoundId)> sink) {
    Sink() = std::move(sink);
}

namespace {
AudioLevels& Levels() {
    static AudioLevels l;
    return l;
}
std::function<void(const AudioLevels&)>& LevelsSink() {
    static std::function<void(const AudioLevels&)> s;
    return s;
}
}  // namespace

void SetAudioLevels(const AudioLevels& levels) {
    Levels() = levels;
    if (LevelsSink()) LevelsSink()(levels);
}
const AudioLevels& GetAudioLevels() {
    return Levels();
}
void SetAudioLevelsSink(std::function<void(const AudioLevels&)> sink) {
    LevelsSink() = std::move(sink);
    if (LevelsSink()) LevelsSink()(Levels());
}

}  // namespace eng
