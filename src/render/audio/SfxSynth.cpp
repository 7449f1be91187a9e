/*
 * Builds mono sample buffers in memory by adding up sines, noise and envelopes. Make fills a
 * buffer according to the recipe's shape, fades its last few milliseconds and scales it to a
 * common peak. MusicLoop layers melody, bass and shaker into one buffer, letting plucks that run
 * past the end carry on at the start so the loop joins up. Nothing is kept between calls.
 */
#include "render/audio/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rnd {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A linear congruential generator with a fixed seed, so a recipe gives the same buffer each time.
// Next takes the upper 24 bits, as the low bits of such a generator repeat quickly, and maps them
// to about -1..1.
struct Noise {
    std::uint32_t s = 0x1234567u;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float((s >> 8) & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }
};

// Attack then exponential decay; t in seconds.
float Env(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    // An attack of 0 never reaches this division, because t is already known to be at least 0.
    // With attack 0.01 and decay 0.1, t = 0.005 gives 0.5 and t = 0.11 gives exp(-1), about 0.37.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Short fade at the end so no buffer stops on a click.
void FadeTail(std::vector<float>& b, float seconds) {
    const size_t n = std::min(b.size(), size_t(seconds * SfxSynth::kRate));
    // Runs backwards from the last sample, which becomes exactly 0; an empty buffer gives n = 0
    // and is left alone.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
}

// A bell-ish pluck: sine with a soft octave partial.
void AddPluck(std::vector<float>& b, float start, float hz, float len, float amp, float decay,
              bool wrap = false) {
    const int r = SfxSynth::kRate;
    const size_t s0 = size_t(start * r), n = size_t(len * r);
    for (size_t i = 0; i < n; ++i) {
        size_t at = s0 + i;
        // Without wrap the tail is cut at the buffer's end; with it the tail is added onto the
        // beginning.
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

void SfxSynth::Normalize(std::vector<float>& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (m <= 0.0f) return;
    const float k = peak / m;
    for (float& v : b) v *= k;
}

std::vector<float> SfxSynth::Make(const eng::SoundRecipe& rc) {
    using Shape = eng::SoundRecipe::Shape;
    const float dur = rc.seconds;
    std::vector<float> b(size_t(std::max(dur, 0.0f) * kRate), 0.0f);
    Noise noise;
    const float r = float(kRate);
    switch (rc.shape) {
        case Shape::Blip:
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                b[i] = Env(t, rc.attack, rc.decay) * (std::sin(kTwoPi * rc.hz * t) + rc.mix * noise.Next());
            }
            break;
        case Shape::Rise: {
            float ph = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                const float hz = rc.hz + (rc.hzTo - rc.hz) * (t / dur);
                // The phase is summed sample by sample because the pitch moves. From 400 to 800 Hz
                // the pitch is 600 halfway through, and the wave stays continuous.
                ph += kTwoPi * hz / r;
                b[i] = Env(t, rc.attack, rc.decay) * (std::sin(ph) + rc.mix * std::sin(ph * 2.0f));
            }
            break;
        }
        case Shape::Drop: {
            float ph = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                // The sweep starts at hz + hzTo and sinks towards hzTo: 200 and 50 with rate 10
                // give 250 at first and about 124 after 0.1 s.
                const float hz = rc.hz * std::exp(-t * rc.rate) + rc.hzTo;
                ph += kTwoPi * hz / r;
                b[i] = Env(t, rc.attack, rc.decay) * std::sin(ph);
            }
            break;
        }
        case Shape::Plucks:
            for (const eng::SoundRecipe::Note& n : rc.notes)
                AddPluck(b, n.start, eng::NoteHz(n.midi), dur - n.start, n.amp, n.decay);
            break;
        case Shape::Chime:
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                const float hz = t < rc.step ? rc.hz : rc.hzTo;
                // The envelope's clock starts at rc.step, so the second tone gets its own attack
                // and decay.
                const float e = t < rc.step ? 1.0f : Env(t - rc.step, rc.attack, rc.decay);
                const float sq = std::sin(kTwoPi * hz * t) + rc.mix * std::sin(3.0f * kTwoPi * hz * t);
                b[i] = e * sq;
            }
            break;
        case Shape::Crackle: {
            float lp = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                lp += 0.35f * (noise.Next() - lp);  // softened hiss
                // About 1.5% of the samples pass the threshold, and only those draw a further
                // number for their height.
                const float crackle = (noise.Next() > 0.97f) ? noise.Next() : 0.0f;
                b[i] = Env(t, rc.attack, rc.decay) *
                       (0.7f * lp + 0.6f * crackle + 0.25f * std::sin(kTwoPi * rc.hz * t));
            }
            break;
        }
        case Shape::Buzz: {
            const float every = rc.rate > 0.0f ? rc.rate : dur;  // two bursts
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r;
                const float inBurst = std::fmod(t, every);
                // With rate 0.12 and step 0.08 the sound is on during 0..0.08 and 0.12..0.20, then
                // silent.
                const float gate = (inBurst < rc.step && t < every * 2.0f) ? 1.0f : 0.0f;
                float v = std::sin(kTwoPi * rc.hz * t);
                v = std::clamp(v * 3.0f, -1.0f, 1.0f);  // buzzy, soft-clipped square
                b[i] = gate * v * Env(inBurst, rc.attack, rc.decay);
            }
            break;
        }
        case Shape::Whoosh: {
            float lp = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = i / r, u = t / dur;
                const float cut = 0.02f + 0.3f * std::sin(u * 3.14159f);
                lp += cut * (noise.Next() - lp);
                b[i] = std::sin(u * 3.14159f) * lp;
            }
            break;
        }
    }
    FadeTail(b, 0.005f);
    // Scaling comes after the fade, so the peak is measured on the samples that are really played.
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
    // Notes start half a beat apart but last 1.5 beats, so they overlap. The one at i = 30 starts
    // on beat 15 and its last half beat wraps to the start.
    for (int i = 0; i < 32; ++i)
        if (melody[i] > 0)
            AddPluck(b, i * beat * 0.5f, eng::NoteHz(melody[i]), beat * 1.5f, 0.35f, 0.22f, true);
    const int bass[4] = {48, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar)
        for (int q = 0; q < 4; ++q) {
            // Odd beats play a fifth above the root: 48, 55, 48, 55 in the first bar.
            const int n = bass[bar] + ((q % 2) ? 7 : 0);
            AddPluck(b, (bar * 4 + q) * beat, eng::NoteHz(n), beat * 1.2f, 0.3f, 0.25f, true);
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
