/*
 * Opens the sound device on a background thread, then mixes effects and a looping tune in SDL's
 * audio callback. The thread fills sfx_ and music_ before the device starts, and Play does nothing
 * until Ready has joined it. After that Play and the callback share voices_, which Play changes
 * only while it holds the device lock.
 */
#include "render/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "render/audio/SfxSynth.h"

namespace rnd {

namespace {
constexpr float kMusicGain = 0.22f;  // the tune sits well under the effects
constexpr float kSfxGain = 0.7f;
}  // namespace

// The opening thread uses this object, so it is joined first. Closing the device then ends the
// callback before the buffers it reads are destroyed.
AudioMixer::~AudioMixer() {
    if (opener_.joinable()) opener_.join();
    if (device_) SDL_CloseAudioDevice(device_);
}

void AudioMixer::OpenAsync() {
    opener_ = std::thread([this] {
        std::string err;
        if (!Open(&err)) openError_ = err.empty() ? "no audio" : err;
        // Set last, on failure too, so whoever sees it finds device_ and openError_ already
        // settled.
        opened_ = true;
    });
}

// Also true after a failed open, which is why Play tests device_ as well. Joining only once
// opened_ is set keeps the caller from waiting for the synthesis.
bool AudioMixer::Ready() {
    if (joined_) return true;
    if (!opened_) return false;
    opener_.join();
    joined_ = true;
    return true;
}

namespace {
// A machine with no sound card and no sound server: asking SDL anyway makes
// the sound library print a screenful of errors before it gives up.
bool NoSoundAnywhere() {
    if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER") || SDL_getenv("AUDIODEV")) return false;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return false;
    if (const char* run = SDL_getenv("XDG_RUNTIME_DIR"); run && *run) {
        const std::filesystem::path r(run);
        if (std::filesystem::exists(r / "pulse" / "native", ec) ||
            std::filesystem::exists(r / "pipewire-0", ec))
            return false;
    }
    return true;
}
}  // namespace

bool AudioMixer::Open(std::string* error) {
    if (NoSoundAnywhere()) {
        if (error) *error = "no sound card or sound server";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = SfxSynth::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    // Play uses the SoundId as an index, so the registration order must be kept. Voices point into
    // sfx_, so it must not grow once sounds play.
    for (const eng::SoundRecipe& r : eng::RegisteredSounds()) sfx_.push_back(SfxSynth::Make(r));
    music_ = SfxSynth::MusicLoop();
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    // Only the channel count may differ from the request; SDL converts the rest. It has to be
    // stored before the device is unpaused, because the callback divides by it.
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::Play(eng::SoundId id) {
    if (!Ready() || !device_ || id < 0 || size_t(id) >= sfx_.size() || sfx_[size_t(id)].empty()) return;
    SDL_LockAudioDevice(device_);
    // A free voice, else the one closest to its end.
    Voice* pick = nullptr;
    for (Voice& v : voices_)
        if (!v.buf) {
            pick = &v;
            break;
        }
    if (!pick) {
        pick = &voices_[0];
        // Every voice is busy here, so each buf can be read without a null test.
        for (Voice& v : voices_)
            if (v.buf->size() - v.pos < pick->buf->size() - pick->pos) pick = &v;
    }
    pick->buf = &sfx_[size_t(id)];
    pick->pos = 0;
    pick->gain = kSfxGain;
    SDL_UnlockAudioDevice(device_);
}

void AudioMixer::SetLevels(float sound, float music) {
    soundVolume_ = std::clamp(sound, 0.0f, 1.0f);
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
}

void AudioMixer::Callback(void* self, Uint8* stream, int len) {
    auto* m = static_cast<AudioMixer*>(self);
    // len is in bytes: 8192 bytes of stereo floats are 1024 frames.
    const int frames = len / int(sizeof(float)) / m->channels_;
    m->Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioMixer::Mix(float* out, int frames) {
    const float soundTarget = soundVolume_.load();
    const float musicTarget = musicVolume_.load();
    const bool music = !music_.empty();
    for (int f = 0; f < frames; ++f) {
        // Ramp the volumes so switches and volume steps never click.
        appliedSound_ += (soundTarget - appliedSound_) * 0.002f;
        // Each frame closes 0.002 of the gap, so about 500 frames cover 63 percent of a step.
        appliedMusic_ += (musicTarget - appliedMusic_) * 0.002f;
        float s = 0.0f;
        if (music) {
            // The tune keeps its place while silenced, so it resumes mid-bar.
            s += music_[musicPos_] * kMusicGain * appliedMusic_;
            if (++musicPos_ >= music_.size()) musicPos_ = 0;
        }
        float fx = 0.0f;
        for (Voice& v : voices_) {
            if (!v.buf) continue;
            fx += (*v.buf)[v.pos] * v.gain;
            // Clearing buf at the end of the sound frees the voice for Play.
            if (++v.pos >= v.buf->size()) v.buf = nullptr;
        }
        s += fx * appliedSound_;
        s = std::tanh(s);  // gentle limiter when several effects stack
        for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = s;
    }
}

}  // namespace rnd
