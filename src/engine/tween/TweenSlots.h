#pragma once
// Shared by the tween manager's playback files.
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace eng::tween_detail {

inline constexpr double kBeforeAll = -std::numeric_limits<double>::infinity();
inline constexpr double kForever = std::numeric_limits<double>::infinity();
// More passes than this in one step only replay the last ones; nothing in
// between can be seen.
inline constexpr long long kMaxPassesPerStep = 3;

// Runs a stored callback without letting it overwrite itself while running:
// the function is moved out and put back unless the callback replaced it.
inline void RunSlot(std::function<void()>& slot, TweenManager::Record& r, std::uint32_t gen) {
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (r.used && r.gen == gen && !slot) slot = std::move(fn);
}

}  // namespace eng::tween_detail
