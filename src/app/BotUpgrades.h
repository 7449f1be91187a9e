#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace eng {
class Engine;
}

// The autoplayer's restaurant shopping: after each won level it buys the
// cheapest upgrade the balance pays, by tapping the arrow and then the bubble
// as a player would. Reads the hub scene only.
class BotUpgrades {
  public:
    // Where to tap next to buy, or nothing when no upgrade is affordable (or
    // one is already bought this visit).
    static std::optional<glm::vec2> NextTap(eng::Engine& e, bool& boughtThisVisit);
    // Stars the hub shows now.
    static int ShownStars(eng::Engine& e);
};
