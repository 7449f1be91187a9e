#include "engine/audio/Audio.h"

namespace eng {

namespace {
std::function<void(Sfx)>& Sink() {
    static std::function<void(Sfx)> s;
    return s;
}
}  // namespace

void PlaySfx(Sfx s) {
    if (Sink()) Sink()(s);
}
void SetSfxSink(std::function<void(Sfx)> sink) {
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
