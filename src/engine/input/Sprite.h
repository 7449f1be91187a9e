#pragma once
#include <string>

namespace eng {

// A picture by name; the renderer resolves the id:
//   "emoji:1F345" or "emoji:1F9C2-FE0F" - a colour emoji by codepoints (hex),
//   "ui:<shape>"                         - a built-in UI shape (round, circle, pill, star, ...),
//   "badge:<letter>:<rrggbb>"            - a coloured disc with a letter.
struct Sprite {
    std::string id;
    bool Empty() const { return id.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace eng
