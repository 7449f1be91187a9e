#pragma once
#include <array>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

// One upgradable piece of the restaurant: its stored key (also its shown
// name), the prices of its levels and the look shown at each level.
struct UpgradePieceInfo {
    std::string SaveName;
    std::string Model;
    std::vector<int> Costs;
    // One look per level: Looks[L] is shown at level L (one more than Costs).
    std::vector<std::string> Looks;
    glm::vec3 Position{0.0f};
    float Yaw = 0.0f;
    // Where the bubble floats, relative to the piece.
    glm::vec3 Bubble{0.0f, 2.0f, 0.0f};
};

// The hub's content from assets/hub.json: the upgrade pieces, the table
// income and offline caps per star count, and the rating board's groups.
class HubContent {
  public:
    static constexpr int kStarCounts = 6;  // 0..5 stars

    std::vector<UpgradePieceInfo> Pieces;
    std::array<int, kStarCounts> SetMoney{};
    std::array<int, kStarCounts> LimitOffline{};
    float TableSeconds = 15.0f;
    // Offline earnings above this open the panel.
    int OfflinePanelOver = 100;
    std::vector<int> CountPlayerInRating;

    // The looks each model can show, in order of grandeur.
    static const std::vector<std::string>& LooksOf(std::string_view model);
    static const std::vector<std::string>& Models();

    static bool Parse(const std::string& json, HubContent& out, std::string* error);
    // Loads once per process; a second call after a success keeps the first.
    static bool Load(const std::filesystem::path& assetDir, std::string* error);
    // The loaded content; loads from the asset directory on first use and
    // exits with status 3 on bad content.
    static const HubContent& Get();
};
