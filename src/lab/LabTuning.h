#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// The lab's tuning from assets/lab.json: costs, the swipe, the mini-game's
// scatter positions and the poses of the lab's 3D set. The recipes of the lab
// dishes live with the dishes in catalog.json.
struct LabTuning {
    int DiamondCost = 10;
    // Vertical pointer travel that opens the pot, in canvas units (pixels of the 1080 x 1920 view).
    float SwipeDistance = 500.0f;
    // Scatter positions of the mini-game, canvas units from the centre of its card;
    // their count minus four is the number of decoys.
    std::vector<glm::vec2> Scatter;
    // Scale the filled slots reach as they drop into the pot.
    float IntoPotScale = 1.6f;
    // The 3D set at rest, and the pose it takes while a dish brews (x is kept).
    glm::vec3 RestPosition{0.0f};
    glm::vec3 RestRotation{0.0f};
    float RestScale = 1.0f;
    float BrewY = 0.0f;
    float BrewZ = 0.0f;
    glm::vec3 BrewRotation{0.0f};

    // Parses a lab file; false with one line naming the file and the entry.
    static bool LoadFile(const std::filesystem::path& path, LabTuning& out, std::string* err);
    static bool Parse(const std::string& text, const std::string& file, LabTuning& out, std::string* err);
    // Reads <assetDir>/lab.json once per process (start-up checks it before any scene).
    static bool Load(const std::filesystem::path& assetDir, std::string* err);
    // The loaded tuning; read from the asset folder on first use when start-up
    // did not, and bad content is then fatal (logged, exit status 3).
    static const LabTuning& Content();
};
