#pragma once
#include <SDL.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"

namespace rnd {

// Plays the synthesised effects and the background loop through one SDL
// audio device. The sound buffers are built once; the device callback only
// mixes, so nothing allocates on the audio thread.
class AudioMixer {
  public:
    ~AudioMixer();
    // False (and silence from then on) when there is no audio device.
    bool Open(std::string* error);
    // Same, off the main thread: the sounds are synthesised and the device
    // opened in the background so start-up does not wait for them. Ready()
    // turns true once done; Play before that is dropped.
    void OpenAsync();
    bool Ready();
    // The outcome of OpenAsync once Ready (empty error when it worked).
    const std::string& OpenError() const { return openError_; }
    bool IsOpen() const { return device_ != 0; }
    void Play(eng::SoundId id);
    // Effect and music volumes 0..1 (0 silences the channel), applied smoothly by the callback.
    void SetLevels(float sound, float music);

  private:
    static void Callback(void* self, Uint8* stream, int len);
    void Mix(float* out, int frames);

    struct Voice {
        const std::vector<float>* buf = nullptr;
        size_t pos = 0;
        float gain = 1.0f;
    };
    std::thread opener_;
    std::atomic<bool> opened_{false};
    bool joined_ = false;
    std::string openError_;
    SDL_AudioDeviceID device_ = 0;
    int channels_ = 2;
    std::vector<std::vector<float>> sfx_;  // by sound id, built when the device opens
    std::vector<float> music_;
    size_t musicPos_ = 0;
    std::array<Voice, 16> voices_;
    std::atomic<float> soundVolume_{0.8f};
    std::atomic<float> musicVolume_{0.8f};
    float appliedSound_ = 0.0f;
    float appliedMusic_ = 0.0f;
};

}  // namespace rnd
