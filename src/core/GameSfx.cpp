/*
 * Describes each effect as a synthesis recipe, registers it with the engine under a name and plays
 * it by id. Register stores the engine's sound ids in one table, which SoundOf and Play read.
 * Before Register has run the slots hold -1, so Play hands -1 to the engine.
 */
#include "core/GameSfx.h"

#include <array>

namespace GameSfx {

namespace {

using Shape = eng::SoundRecipe::Shape;

// Filled with -1 on first use, the same value SoundOf gives for an id out of range.
std::array<eng::SoundId, Count>& Ids() {
    static std::array<eng::SoundId, Count> ids = [] {
        std::array<eng::SoundId, Count> a;
        a.fill(-1);
        return a;
    }();
    return ids;
}

eng::SoundRecipe Recipe(Id id) {
    eng::SoundRecipe r;
    switch (id) {
        case Tap:  // short click with a little grit
            r.shape = Shape::Blip;
            r.seconds = 0.06f;
            r.hz = 1200.0f;
            r.attack = 0.002f;
            r.decay = 0.015f;
            r.mix = 0.2f;
            break;
        case Merge:  // rising bubble
            r.shape = Shape::Rise;
            r.seconds = 0.22f;
            r.hz = 380.0f;
            r.hzTo = 1280.0f;
            r.attack = 0.005f;
            r.decay = 0.07f;
            r.mix = 0.35f;
            break;
        case Serve:  // two bright notes
            r.shape = Shape::Plucks;
            r.seconds = 0.45f;
            r.notes = {{0.00f, 76, 0.6f, 0.12f}, {0.09f, 83, 0.6f, 0.16f}};
            break;
        case Coin:
            r.shape = Shape::Chime;
            r.seconds = 0.40f;
            r.hz = eng::NoteHz(83);
            r.hzTo = eng::NoteHz(88);
            r.step = 0.07f;
            r.attack = 0.001f;
            r.decay = 0.12f;
            r.mix = 0.33f;
            break;
        case Burn:
            r.shape = Shape::Crackle;
            r.seconds = 0.60f;
            r.hz = 110.0f;
            r.attack = 0.02f;
            r.decay = 0.25f;
            break;
        case Error:  // low double buzz
            r.shape = Shape::Buzz;
            r.seconds = 0.32f;
            r.hz = 150.0f;
            r.step = 0.13f;
            r.rate = 0.17f;
            r.attack = 0.005f;
            r.decay = 0.2f;
            break;
        case Win: {  // rising arpeggio doubled an octave down, the last note ringing
            r.shape = Shape::Plucks;
            r.seconds = 1.20f;
            const int notes[] = {72, 76, 79, 84};
            // The steps lie 0.11 apart, so k = 3 comes at 0.33, where the decay grows from 0.18 to
            // 0.45. Each step adds two notes, first 72 with 60 and last 84 with 72.
            for (int k = 0; k < 4; ++k) {
                const float decay = k == 3 ? 0.45f : 0.18f;
                r.notes.push_back({0.11f * k, notes[k], 0.5f, decay});
                r.notes.push_back({0.11f * k, notes[k] - 12, 0.2f, decay});
            }
            break;
        }
        case Whoosh:
            r.shape = Shape::Whoosh;
            r.seconds = 0.35f;
            break;
        case Pop:
            r.shape = Shape::Drop;
            r.seconds = 0.10f;
            r.hz = 900.0f;
            r.hzTo = 250.0f;
            r.rate = 18.0f;
            r.attack = 0.002f;
            r.decay = 0.03f;
            break;
        // Count is no effect; it would get the default recipe.
        case Count:
            break;
    }
    return r;
}

// Must follow the order of Id. A new effect needs an enumerator, a name here and a case in Recipe;
// a name left out at the end would be a null pointer.
constexpr const char* kNames[Count] = {"tap",   "merge", "serve",  "coin", "burn",
                                       "error", "win",   "whoosh", "pop"};

}  // namespace

void Register() {
    for (int i = 0; i < Count; ++i) Ids()[size_t(i)] = eng::RegisterSound(kNames[i], Recipe(Id(i)));
}

eng::SoundId SoundOf(Id id) {
    // Count itself is out of range too.
    return id >= 0 && id < Count ? Ids()[size_t(id)] : -1;
}

void Play(Id id) {
    eng::PlaySound(SoundOf(id));
}

}  // namespace GameSfx
