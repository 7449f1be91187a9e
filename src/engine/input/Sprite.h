#pragma once
#include <string>

namespace eng {

// A picture by name; the renderer resolves the id:
//   "emoji:1F345" or "emoji:1F9C2-FE0F" - a colour emoji by codepoints (hex),
//   "ui:<shape>"                         - a built-in UI shape (round, circle, pill, star, ...),
//   "badge:<letter>:<rrggbb>"            - a coloured disc with a letter.
// The longest emoji sequence the renderer draws (real ones have up to ten
// codepoints); a longer one is shown as a stand-in badge.
inline constexpr int kMaxEmojiCodepoints = 16;

struct Sprite {
    std::string id;
    bool Empty() const { return id.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace eng
