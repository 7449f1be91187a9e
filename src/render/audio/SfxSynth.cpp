#include "render/audio/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rnd {

namespace {

constexpr float kTwoPi = 6.28318530718f;

struct Noise {
    std::uint32_t s = 0x1234567u;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float((s >> 8) & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }
};

float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Attack then exponential decay; t in seconds.
float Env(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Short fade at the end so no buffer stops on a click.
void FadeTail(std::vector<float>& b, float seconds) {
    const size_t n = std::min(b.size(), size_t(seconds * SfxSynth::kRate));
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
}

// A bell-ish pluck: sine with a soft octave partial.
void AddPluck(std::vector<float>& b, float start, float hz, float len, float amp, float decay,
              bool wrap = false) {
    const int r = SfxSynth::kRate;
    const size_t s0 = size_t(start * r), n = size_t(len * r);
    for (size_t i = 0; i < n; ++i) {
        size_t at = s0 + i;
        if (at >= b.size()) {
            if (!wrap) break;
            at %= b.size();
        }
        const float t = float(i) / r;
        const float e = Env(t, 0.004f, decay);
        b[at] += amp * e *
                 (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * hz * 2.0f * t) * std::exp(-t * 8.0f));
    }
}

}  // namespace

float SfxSynth::Duration(eng::Sfx s) {
    switch (s) {
        case eng::Sfx::Tap:
            return 0.06f;
        case eng::Sfx::Merge:
            return 0.22f;
        case eng::Sfx::Serve:
            return 0.45f;
        case eng::Sfx::Coin:
            return 0.40f;
        case eng::Sfx::Burn:
            return 0.60f;
        case eng::Sfx::Error:
            return 0.32f;
        case eng::Sfx::Win:
            return 1.20f;
        case eng::Sfx::Whoosh:
            return 0.35f;
        case eng::Sfx::Pop:
            return 0.10f;
        case eng::Sfx::Count:
            break;
    }
    return 0.0f;
}

void SfxSynth::Normalize(std::vector<float>& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0.0f) return;
    const float k = peak / m;
    for (float& v : b) v *= k;
}

std::vector<float> SfxSynth::Make(eng::Sfx sfx) {
    const float dur = Duration(sfx);
    std::vector<float> b(size_t(dur * kRate), 0.0f);
    Noise noise;
    const float r = float(kRate);
    switch (sfx) {
        case eng::Sfx::Tap:
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                b[i] = Env(t, 0.002f, 0.015f) * (std::sin(kTwoPi * 1200.0f * t) + 0.2f * noise.Next());
            }
            break;
        case eng::Sfx::Merge: {
            float ph = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                const float hz = 380.0f + 900.0f * (t / dur);  // rising bubble
                ph += kTwoPi * hz / r;
                b[i] = Env(t, 0.005f, 0.07f) * (std::sin(ph) + 0.35f * std::sin(ph * 2.0f));
            }
            break;
        }
        case eng::Sfx::Serve:
            AddPluck(b, 0.00f, NoteHz(76), dur, 0.6f, 0.12f);
            AddPluck(b, 0.09f, NoteHz(83), dur, 0.6f, 0.16f);
            break;
        case eng::Sfx::Coin:
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                const float hz = t < 0.07f ? NoteHz(83) : NoteHz(88);
                const float e = t < 0.07f ? 1.0f : Env(t - 0.07f, 0.001f, 0.12f);
                const float sq = std::sin(kTwoPi * hz * t) + 0.33f * std::sin(3.0f * kTwoPi * hz * t);
                b[i] = e * sq;
            }
            break;
        case eng::Sfx::Burn: {
            float lp = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                lp += 0.35f * (noise.Next() - lp);  // softened hiss
                const float crackle = (noise.Next() > 0.97f) ? noise.Next() : 0.0f;
                b[i] = Env(t, 0.02f, 0.25f) *
                       (0.7f * lp + 0.6f * crackle + 0.25f * std::sin(kTwoPi * 110.0f * t));
            }
            break;
        }
        case eng::Sfx::Error:
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                const float gate = (t < 0.13f || (t > 0.17f && t < 0.30f)) ? 1.0f : 0.0f;
                const float hz = 150.0f;
                float v = std::sin(kTwoPi * hz * t);
                v = std::clamp(v * 3.0f, -1.0f, 1.0f);  // buzzy, soft-clipped square
                b[i] = gate * v * Env(std::fmod(t, 0.17f), 0.005f, 0.2f);
            }
            break;
        case eng::Sfx::Win: {
            const int notes[] = {72, 76, 79, 84};
            for (int k = 0; k < 4; ++k) {
                const float start = 0.11f * k;
                const float len = dur - start;
                AddPluck(b, start, NoteHz(notes[k]), len, 0.5f, k == 3 ? 0.45f : 0.18f);
                AddPluck(b, start, NoteHz(notes[k] - 12), len, 0.2f, k == 3 ? 0.45f : 0.18f);
            }
            break;
        }
        case eng::Sfx::Whoosh: {
            float lp = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r, u = t / dur;
                const float cut = 0.02f + 0.3f * std::sin(u * 3.14159f);
                lp += cut * (noise.Next() - lp);
                b[i] = std::sin(u * 3.14159f) * lp;
            }
            break;
        }
        case eng::Sfx::Pop: {
            float ph = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                const float hz = 900.0f * std::exp(-t * 18.0f) + 250.0f;
                ph += kTwoPi * hz / r;
                b[i] = Env(t, 0.002f, 0.03f) * std::sin(ph);
            }
            break;
        }
        case eng::Sfx::Count:
            break;
    }
    FadeTail(b, 0.005f);
    Normalize(b, kPeak);
    return b;
}

float SfxSynth::MusicSeconds() {
    return 4 * 4 * 60.0f / 104.0f;
}  // four bars at 104 bpm

std::vector<float> SfxSynth::MusicLoop() {
    const float beat = 60.0f / 104.0f;
    std::vector<float> b(size_t(MusicSeconds() * kRate), 0.0f);
    // Major pentatonic melody in eighths (-1 rests) over I-vi-IV-V.
    const int melody[32] = {76, -1, 79, 81, 79, -1, 76, 74, 72, -1, 74, 76, 74, 72, -1, -1,
                            69, -1, 72, 74, 76, -1, 74, 72, 74, -1, 76, 79, 76, -1, 74, -1};
    for (int i = 0; i < 32; ++i)
        if (melody[i] > 0) AddPluck(b, i * beat * 0.5f, NoteHz(melody[i]), beat * 1.5f, 0.35f, 0.22f, true);
    const int bass[4] = {48, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar)
        for (int q = 0; q < 4; ++q) {
            const int n = bass[bar] + ((q % 2) ? 7 : 0);
            AddPluck(b, (bar * 4 + q) * beat, NoteHz(n), beat * 1.2f, 0.3f, 0.25f, true);
        }
    // Soft off-beat shaker keeps it moving.
    Noise noise;
    for (int e = 0; e < 32; ++e) {
        const size_t s0 = size_t((e * 0.5f + 0.25f) * beat * kRate);
        for (size_t i = 0; i < size_t(0.03f * kRate) && s0 + i < b.size(); ++i)
            b[s0 + i] += 0.05f * noise.Next() * Env(float(i) / kRate, 0.002f, 0.01f);
    }
    Normalize(b, 0.6f);
    return b;
}

}  // namespace rnd
