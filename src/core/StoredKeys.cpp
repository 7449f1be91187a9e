/*
 * Puts typed, range-checked keys over the settings store, which itself knows only names and raw
 * values. Numbers pass through the key's Clamp on the way in and on the way out, so a bad stored
 * value is corrected on reading without being rewritten. Text is checked for length on reading
 * only. Keys::All lists the fixed keys for code that has to walk them.
 */
#include "core/StoredKeys.h"

#include <cmath>

#include "engine/storage/SettingsStore.h"

int IntKey::Get() const {
    return Clamp(eng::Settings().GetInt(name, def));
}

void IntKey::Set(int value) const {
    eng::Settings().SetInt(name, Clamp(value));
}

// The sum is formed in 64 bits and then clamped to the key's range: Energy at 95 plus 10 gives 105
// and is stored as 100.
int IntKey::Add(std::int64_t amount) const {
    // Any amount beyond the int span pins the sum alike; clamping it first keeps the sum from overflowing.
    constexpr std::int64_t kSpan = std::int64_t(INT_MAX) - std::int64_t(INT_MIN);
    // The span is the full distance from INT_MIN to INT_MAX, so even a capped amount can carry a
    // balance from one end to the other.
    if (amount > kSpan) amount = kSpan;
    if (amount < -kSpan) amount = -kSpan;
    const int v = Clamp(std::int64_t(Get()) + amount);
    eng::Settings().SetInt(name, v);
    return v;
}

bool IntKey::Has() const {
    return eng::Settings().HasKey(name);
}

float FloatKey::Clamp(float v) const {
    // NaN fails both comparisons below and would pass through unchanged, so it is caught first.
    if (std::isnan(v)) return def;
    return v < min ? min : v > max ? max : v;
}

float FloatKey::Get() const {
    return Clamp(eng::Settings().GetFloat(name, def));
}

void FloatKey::Set(float value) const {
    eng::Settings().SetFloat(name, Clamp(value));
}

bool FloatKey::Has() const {
    return eng::Settings().HasKey(name);
}

// Absent and too long both give nullopt, so Has can be true while Get returns nothing.
std::optional<std::string> TextKey::Get() const {
    if (!eng::Settings().HasKey(name)) return std::nullopt;
    std::string s = eng::Settings().GetString(name);
    if (s.size() > maxLength) return std::nullopt;
    return s;
}

void TextKey::Set(std::string_view value) const {
    eng::Settings().SetString(name, value);
}

bool TextKey::Has() const {
    return eng::Settings().HasKey(name);
}

namespace Keys {
// Built on the first call and kept. Each entry sets just one of its three pointers, which tells
// the reader the key's type. The pointers stay valid because the keys are namespace constants. A
// new fixed key must be added here by hand; Upgrade keys are made on demand and are not listed.
const std::vector<Entry>& All() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> v;
        for (const IntKey* k : {&Money,
                                &Diamon,
                                &Energy,
                                &AlchimyOpen,
                                &Plate,
                                &Bank,
                                &BackGround,
                                &CurrentLevel,
                                &CurrentLevelMax,
                                &ActiveDish,
                                &TutorialGameIndex,
                                &TutorialStartMenuIndex,
                                &FirstGame,
                                &MoneyBonusGames,
                                &OpenOfflineMoney,
                                &StartRatingAnim,
                                &DopButton,
                                &SaveStressFrames,
                                &Sound,
                                &Music,
                                &WindowX,
                                &WindowY,
                                &WindowWidth,
                                &WindowHeight})
            v.push_back({k->name, k, nullptr, nullptr});
        for (const FloatKey* k : {&CurrentSecondsAlchimy, &CountProssentMoneyBonus, &BarUp, &BarProgress,
                                  &SoundVolume, &MusicVolume})
            v.push_back({k->name, nullptr, k, nullptr});
        v.push_back({LastSession.name, nullptr, nullptr, &LastSession});
        for (const TextKey* k : {&OfflinePaidUntil, &OfflinePaidFor, &EnergyPaidUntil, &EnergyPaidFor})
            v.push_back({k->name, nullptr, nullptr, k});
        v.push_back({FrameRate.name, &FrameRate, nullptr, nullptr});
        return v;
    }();
    return all;
}
}  // namespace Keys
