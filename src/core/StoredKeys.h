#pragma once
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/StaticInfo.h"

// Every stored key of the game, declared once: name, type, default and the
// range a reader accepts. Reads clamp into the range (a hand-edited or damaged
// store never reaches game code out of bounds); writes clamp the same way.
struct IntKey {
    std::string_view name;
    int def;
    int min;
    int max;

    int Get() const;
    void Set(int value) const;
    // Saturating add: the stored value plus `amount`, clamped to the range; returns the new value.
    int Add(std::int64_t amount) const;
    bool Has() const;
    int Clamp(std::int64_t v) const { return int(v < min ? min : v > max ? max : v); }
};

struct FloatKey {
    std::string_view name;
    float def;
    float min;
    float max;

    float Get() const;
    void Set(float value) const;
    bool Has() const;
    // NaN reads as the default; infinities clamp.
    float Clamp(float v) const;
};

struct TextKey {
    std::string_view name;
    // Longest text a reader accepts; longer stored texts read as absent.
    std::size_t maxLength;

    std::optional<std::string> Get() const;
    void Set(std::string_view value) const;
    bool Has() const;
};

namespace Keys {
inline constexpr int kMaxDay =
    9'999'999;  // "CurrentLevelMax" cap: far past any real game, and safe in rewards

// Balances are plain signed ints that the wallet never refuses; adds saturate.
inline constexpr IntKey Money{StaticInfo::Money, 0, INT_MIN, INT_MAX};
inline constexpr IntKey Diamon{StaticInfo::Diamon, 0, INT_MIN, INT_MAX};
inline constexpr IntKey Energy{StaticInfo::Energy, 100, 0, 100};
inline constexpr IntKey AlchimyOpen{StaticInfo::AlchimyOpen, 0, 0, 1'000'000};
inline constexpr IntKey Plate{StaticInfo::PlateIndex, 0, 0, 1'000'000};
inline constexpr IntKey Bank{StaticInfo::BankIndex, 0, 0, 1'000'000};
inline constexpr IntKey BackGround{StaticInfo::BackGroundIndex, 0, 0, 1'000'000};
// Read modulo the level count, so any non-negative value picks a level.
inline constexpr IntKey CurrentLevel{"CurrentLevel", 0, 0, INT_MAX};
inline constexpr IntKey CurrentLevelMax{"CurrentLevelMax", 0, 0, kMaxDay};
inline constexpr TextKey LastSession{"LastSession", 64};
inline constexpr IntKey ActiveDish{"ActiveDish", 0, 0, 1};
// 1 once the diamonds for opening the brewing dish are paid, until the dish is taken: a quit before the
// swipe must not charge them again.
inline constexpr IntKey LabOpenPaid{"LabOpenPaid", 0, 0, 1};
inline constexpr FloatKey CurrentSecondsAlchimy{"CurrentSecondsAlchimy", 28800.0f, 0.0f, 28800.0f};
inline constexpr IntKey TutorialGameIndex{"TutorialGameIndex", 0, 0, 1'000'000};
inline constexpr IntKey TutorialStartMenuIndex{"TutorialStartMenuIndex", 0, 0, 1'000'000};
inline constexpr IntKey FirstGame{"FirstGame", 0, 0, 1};
// Only 1 marks a full jar carried over a level start; any other value reads as not carried.
inline constexpr IntKey MoneyBonusGames{"MoneyBonusGames", 0, 0, INT_MAX};
inline constexpr FloatKey CountProssentMoneyBonus{"CountProssentMoneyBonus", 0.0f, 0.0f, 1.0f};
inline constexpr IntKey OpenOfflineMoney{"OpenOfflineMoney", 0, 0, 1};
// The next star count to celebrate: 1 up to 6 once all five have been seen; a 0 would pulse for no star.
inline constexpr IntKey StartRatingAnim{"StartRatingAnim", 1, 1, 6};
inline constexpr IntKey DopButton{"DopButton", 0, 0, 1'000'000};
inline constexpr FloatKey BarUp{"BarUp", 0.0f, 0.0f, 1.0f};
inline constexpr FloatKey BarProgress{"BarProgress", 0.0f, 0.0f, 1.0f};

// Our own keys beside the game design's.
inline constexpr IntKey SaveStressFrames{"SaveStressFrames", 0, 0, INT_MAX};
// The window as the player left it (a desktop comfort; --window wins).
inline constexpr IntKey WindowX{"WindowX", 0, -32768, 32768};
inline constexpr IntKey WindowY{"WindowY", 0, -32768, 32768};
inline constexpr IntKey WindowWidth{"WindowWidth", 540, 90, 8192};
inline constexpr IntKey WindowHeight{"WindowHeight", 960, 160, 8192};

// The player's sound settings.
inline constexpr IntKey Sound{"Sound", 1, 0, 1};
inline constexpr IntKey Music{"Music", 1, 0, 1};
inline constexpr FloatKey SoundVolume{"SoundVolume", 0.8f, 0.0f, 1.0f};
inline constexpr FloatKey MusicVolume{"MusicVolume", 0.8f, 0.0f, 1.0f};

// Up to when time away has been settled (collected or declined), in the "LastSession" form, and the
// "LastSession" it was settled against. A run killed after a payment leaves "LastSession" behind; while
// it still reads the same, the next check counts from the settlement (core/TimeAway).
inline constexpr TextKey OfflinePaidUntil{"OfflinePaidUntil", 64};
inline constexpr TextKey OfflinePaidFor{"OfflinePaidFor", 64};
// The same for the energy's catch-up.
inline constexpr TextKey EnergyPaidUntil{"EnergyPaidUntil", 64};
inline constexpr TextKey EnergyPaidFor{"EnergyPaidFor", 64};

// Frame pacing: the target frame rate of a window (60 or 30; other stored values snap to the nearer).
inline constexpr IntKey FrameRate{"FrameRate", 60, 30, 60};

// The bought level of one restaurant upgrade; the key text is the bubble's SaveName.
inline constexpr IntKey Upgrade(std::string_view saveName) {
    return IntKey{saveName, 0, 0, 1'000};
}

// Every fixed key with its type, for the state dump and the clamping tests.
struct Entry {
    std::string_view name;
    const IntKey* i = nullptr;
    const FloatKey* f = nullptr;
    const TextKey* t = nullptr;
};
const std::vector<Entry>& All();
}  // namespace Keys
