#pragma once
#include <optional>
#include <string>
#include <vector>

// What a level event carries to the publisher's analytics client.
struct VirtualCurrency {
    std::string name;
    std::string type;
    int amount = 0;
};

struct Product {
    std::vector<VirtualCurrency> virtualCurrencies;
};

struct Reward {
    Product product;
};

struct LevelEvent {
    int levelNumber = 0;
    int attemptNumber = 1;
    std::optional<int> score;
    std::optional<Reward> reward;  // level complete only
};
