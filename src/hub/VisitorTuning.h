#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// How the hub's visitors walk and where they go, from assets/visitors.json.
// Positions are on the hub floor (x, z); yaw in degrees, 0 looks along +z.
class VisitorTuning {
  public:
    struct Spot {
        float x = 0.0f, z = 0.0f, yaw = 0.0f;
    };

    // Walking.
    float Speed = 1.7f;
    float Acceleration = 6.0f;
    float Radius = 0.3f;
    float Height = 1.8f;
    // Navmesh sampling.
    float CellSize = 0.1f;
    float CellHeight = 0.05f;
    float Climb = 0.2f;
    int TileCells = 32;
    // The door: where visitors appear and where they leave to, and the floor
    // through the doorway that leads there.
    Spot Door;
    glm::vec2 DoorwayCenter{0.0f};
    glm::vec2 DoorwaySize{1.0f};
    // Queue points, head first.
    std::vector<Spot> Queue;
    // Figures.
    float FigureScale = 0.5f;
    float WalkCycle = 0.55f;  // seconds per stride
    // Seats where a room piece does not tell: seat height and table top.
    float SeatHeight = 0.68f;
    float TableTop = 1.1f;
    // Gap kept between a chair and the point a visitor stands on beside it.
    float SeatClearance = 0.08f;

    // Parses and checks the file's text; the error is one line naming the entry.
    static bool Parse(const std::string& text, VisitorTuning& out, std::string* error);
    static bool Load(const std::filesystem::path& path, VisitorTuning& out, std::string* error);
    // assets/visitors.json, read once; bad content logs the line and exits with status 3.
    static const VisitorTuning& Get();
};
