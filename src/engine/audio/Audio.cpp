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

}  // namespace eng
