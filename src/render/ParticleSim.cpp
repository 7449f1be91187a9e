/*
 * Computes the sprites of a particle effect straight from its elapsed time and seed, with nothing
 * kept between calls. From gathers the effect's settings into Params, and Evaluate turns those
 * into sprites by style. Each random trait comes from Hash with the sprite's index and a trait
 * number, so a sprite keeps its path, size and spin from frame to frame. Evaluate appends to its
 * output, so a caller wanting only this effect clears the vector first.
 */
#include "render/ParticleSim.h"

#include <algorithm>
#include <cmath>

namespace rnd {

namespace {
constexpr float kPi = 3.14159265f;

float Smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

const eng::Color kConfetti[] = {{1.0f, 0.42f, 0.45f, 1.0f},
                                {1.0f, 0.78f, 0.25f, 1.0f},
                                {0.36f, 0.8f, 0.55f, 1.0f},
                                {0.35f, 0.68f, 1.0f, 1.0f},
                                {0.8f, 0.5f, 1.0f, 1.0f}};
}  // namespace

// Mixes the three inputs and keeps 24 bits, which a float holds exactly, so the result is at least
// 0 and stays below 1. A new trait needs its own k, or it moves in step with the one sharing it.
float ParticleSim::Hash(unsigned seed, int i, int k) {
    unsigned h = seed * 0x9E3779B1u ^ unsigned(i) * 0x85EBCA77u ^ unsigned(k) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

ParticleSim::Params ParticleSim::From(const eng::ParticleEffect& fx) {
    Params p;
    p.style = fx.style;
    p.color = fx.color;
    p.sprite = fx.sprite.id;
    p.duration = std::max(fx.duration, 0.05f);
    p.loop = fx.loop;
    p.size = fx.size;
    p.count = fx.count;
    p.elapsed = fx.Elapsed();
    p.seed = fx.Seed();
    return p;
}

void ParticleSim::Evaluate(const Params& p, std::vector<Particle>& out) {
    const int n = std::clamp(p.count, 0, 256);
    const float dur = std::max(p.duration, 0.05f);
    if (!p.loop && p.elapsed >= dur) return;
    auto R = [&](int i, int k) { return Hash(p.seed, i, k); };
    // Local time of particle i: a looping effect staggers its sprites over the cycle.
    auto localT = [&](int i, float spread) {
        // A one-shot sprite starts late instead: with dur 2, spread 0.1 and a hash of 0.5 it waits
        // 0.1 seconds, and a negative result means it is not out yet. When looping, a hash of 0.25
        // at 1.8 seconds gives 2.3 mod 2 = 0.3.
        float t = p.elapsed - (p.loop ? 0.0f : R(i, 9) * spread * dur);
        if (p.loop) t = std::fmod(p.elapsed + R(i, 9) * dur, dur);
        return t;
    };
    const float s = p.size;

    if (p.style == eng::ParticleStyle::SunRays) {
        // At least six rays appear even for a count of zero. They use the duration only for the
        // end check above, and turn 20 degrees a second.
        const int rays = std::clamp(n, 6, 24);
        const float spin = p.elapsed * 20.0f;
        const float fadeIn = Smooth01(p.elapsed / 0.3f);
        for (int i = 0; i < rays; ++i) {
            Particle q;
            q.rotation = spin + 360.0f * i / rays;
            q.size = s;
            q.color = p.color;
            q.color.a *= fadeIn * (i % 2 ? 0.55f : 0.85f);
            q.sprite = "ui:ray";
            q.pivotAtBase = true;
            out.push_back(q);
        }
        return;
    }

    for (int i = 0; i < n; ++i) {
        Particle q;
        switch (p.style) {
            case eng::ParticleStyle::Burst: {
                const float t = localT(i, 0.1f);
                if (t < 0.0f) continue;
                const float u = t / dur;
                // Each sprite strays at most 0.6 of a slot from its even place on the circle, so
                // no gap exceeds 1.6 slots. Inside this loop n cannot be zero.
                const float a = 2.0f * kPi * (i + R(i, 0) * 0.6f) / n;
                // Fast at first, then slowing: 1 - (1 - u)^2 has covered 0.75 of the way at half
                // time.
                const float dist = s * (0.5f + 0.6f * R(i, 1)) * (1.0f - (1.0f - u) * (1.0f - u));
                q.offset = {std::cos(a) * dist, std::sin(a) * dist, (R(i, 2) - 0.5f) * s * 0.3f};
                q.size = s * (0.12f + 0.1f * R(i, 3)) * (1.0f - u * 0.7f);
                q.rotation = R(i, 4) * 360.0f + u * 180.0f;
                q.color = p.color;
                q.color.a *= 1.0f - Smooth01((u - 0.6f) / 0.4f);
                q.sprite = p.sprite.empty() ? std::string_view("ui:star") : p.sprite;
                break;
            }
            case eng::ParticleStyle::Confetti: {
                const float t = localT(i, 0.15f);
                if (t < 0.0f) continue;
                const float u = t / dur;
                const float a = kPi * (0.2f + 0.6f * R(i, 0));  // upwards fan
                const float v = s * (1.6f + 1.4f * R(i, 1));
                const float g = s * 4.0f;
                const float tt = t;
                // Thrown upwards and pulled down in seconds, not in fractions of the duration. At
                // v = 2 * s, straight up, the top comes after 0.5 seconds at a height of 0.5 * s.
                q.offset = {std::cos(a) * v * tt * (1.0f - 0.3f * u),
                            std::sin(a) * v * tt - 0.5f * g * tt * tt, (R(i, 2) - 0.5f) * s * 0.4f};
                q.offset.x += std::sin(t * 6.0f + R(i, 5) * 6.0f) * s * 0.05f;  // flutter
                q.size = s * (0.06f + 0.05f * R(i, 3));
                q.rotation = R(i, 4) * 360.0f + t * (200.0f + 300.0f * R(i, 6));
                // The hue comes from the palette; only the alpha of the effect's colour is used.
                q.color = kConfetti[i % 5];
                q.color.a = p.color.a * (1.0f - Smooth01((u - 0.75f) / 0.25f));
                q.sprite = p.sprite.empty() ? std::string_view("ui:round") : p.sprite;
                break;
            }
            case eng::ParticleStyle::Smoke: {
                const float t = localT(i, 0.5f);
                if (t < 0.0f) continue;
                const float u = t / dur;
                q.offset = {(R(i, 0) - 0.5f) * s * 0.5f + std::sin(u * 4.0f + R(i, 1) * 6.0f) * s * 0.12f,
                            u * s * 1.4f, (R(i, 2) - 0.5f) * s * 0.2f};
                q.size = s * (0.25f + 0.35f * u) * (0.8f + 0.4f * R(i, 3));
                q.rotation = R(i, 4) * 360.0f;
                const float grey = 0.55f + 0.2f * R(i, 5);
                q.color = {grey * p.color.r, grey * p.color.g, grey * p.color.b, p.color.a * 0.6f};
                // Zero at both ends of the cycle, so a looping puff does not pop when it wraps
                // round.
                q.color.a *= Smooth01(u / 0.15f) * (1.0f - Smooth01((u - 0.4f) / 0.6f));
                q.sprite = p.sprite.empty() ? std::string_view("ui:circle") : p.sprite;
                break;
            }
            case eng::ParticleStyle::Sparkle: {
                const float t = localT(i, 0.6f);
                if (t < 0.0f) continue;
                const float u = t / dur;
                // The square root spreads points evenly over the disc: a hash of 0.25 gives half
                // the radius, which encloses a quarter of the area.
                const float a = 2.0f * kPi * R(i, 0), r = s * 0.5f * std::sqrt(R(i, 1));
                q.offset = {std::cos(a) * r, std::sin(a) * r + u * s * 0.1f, (R(i, 2) - 0.5f) * s * 0.2f};
                const float twinkle = std::sin(u * kPi);  // grows and shrinks once per cycle
                q.size = s * (0.1f + 0.12f * R(i, 3)) * twinkle * (0.8f + 0.2f * std::sin(t * 25.0f + i));
                q.rotation = R(i, 4) * 90.0f + u * 90.0f;
                q.color = p.color;
                q.color.a *= std::clamp(twinkle * 1.5f, 0.0f, 1.0f);
                q.sprite = p.sprite.empty() ? std::string_view("ui:star") : p.sprite;
                break;
            }
            case eng::ParticleStyle::Coins: {
                const float t = localT(i, 0.3f);
                if (t < 0.0f) continue;
                const float u = t / dur;
                const float a = kPi * (0.25f + 0.5f * R(i, 0));
                const float v = s * (1.8f + 1.2f * R(i, 1));
                const float g = s * 5.0f;
                q.offset = {std::cos(a) * v * t, std::sin(a) * v * t - 0.5f * g * t * t,
                            (R(i, 2) - 0.5f) * s * 0.3f};
                q.size = s * (0.22f + 0.08f * R(i, 3));
                q.rotation = (R(i, 4) - 0.5f) * 60.0f + t * 90.0f * (R(i, 5) - 0.5f);
                q.color = {1.0f, 1.0f, 1.0f, p.color.a * (1.0f - Smooth01((u - 0.7f) / 0.3f))};
                q.sprite = p.sprite.empty() ? std::string_view("emoji:1FA99") : p.sprite;
                break;
            }
            case eng::ParticleStyle::SunRays:
                break;
        }
        // Drops sprites that would not show, such as smoke at u = 0 or a sparkle at either end of
        // its cycle.
        if (q.size > 0.0f && q.color.a > 0.003f) out.push_back(q);
    }
}

}  // namespace rnd
