#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace eng {
class Engine;
}

// The autoplayer's errands in the hub before it presses play: it claims every
// lit mastery row it can reach, then buys the cheapest shop item it owns not
// yet while it has twice its price (half the coins stay spare). Reads the
// scene to decide, like the rest of the bot; the taps go through the pointer.
struct HubErrand {
    bool wait = false;             // a panel is still moving: look again later
    std::optional<glm::vec2> tap;  // where to tap next, in screen pixels
    std::string what;              // for the bot's status line
};

HubErrand NextHubErrand(eng::Engine& e);

// The welcome-back offer, whenever it is up: the bot takes the coins.
HubErrand OfflineErrand(eng::Engine& e);
