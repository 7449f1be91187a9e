#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace eng {

// A box in some object's local space, placed in the world by `world`.
struct NavBox {
    glm::mat4 world{1.0f};
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

// How finely the floor is sampled and which agent the mesh is carved for.
struct NavMeshSettings {
    float cellSize = 0.1f;     // horizontal sample, world units
    float cellHeight = 0.05f;  // vertical sample
    float agentRadius = 0.3f;  // the walkable area keeps this far from every edge
    float agentHeight = 1.8f;  // anything lower over the floor blocks
    float agentClimb = 0.2f;   // largest step up
    int tileCells = 32;        // tile side in cells; a change rebuilds only the tiles it touches
};

// The floor's footprint on the xz plane: a convex outline and its height range.
struct NavFootprint {
    std::vector<glm::vec2> outline;  // counter-clockwise seen from above
    float minY = 0.0f, maxY = 0.0f;
    glm::vec2 lo{0.0f}, hi{0.0f};  // bounds of the outline
    static NavFootprint Of(const NavBox& box);
    // True when the point lies strictly inside the outline (and the height range when checked).
    bool Contains(glm::vec2 xz) const;
};

// A tiled navigation mesh over the top faces of the walkable boxes, with the
// obstacles' footprints cut out and every edge pulled in by the agent radius.
class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds every tile. False (and an empty mesh) when there is no floor.
    bool Build(const std::vector<NavBox>& surfaces, const std::vector<NavBox>& obstacles,
               const NavMeshSettings& settings);
    // Rebuilds the tiles overlapping any of the xz rectangles (lo, hi), grown
    // by the agent radius; the rest of the mesh and its polygon ids stay as
    // they are. Returns the number of tiles rebuilt.
    int RebuildAreas(const std::vector<std::pair<glm::vec2, glm::vec2>>& areas,
                     const std::vector<NavBox>& surfaces, const std::vector<NavBox>& obstacles);

    bool Empty() const;
    int TileCount() const;
    int PolyCount() const;
    const NavMeshSettings& Settings() const { return settings_; }
    // Wall time of the last Build or RebuildArea, milliseconds.
    double LastBuildMs() const { return lastBuildMs_; }

    // The nearest point of the mesh to p (searched ever wider, up to
    // maxDistance horizontally); false when none lies that close.
    bool Nearest(glm::vec3 p, glm::vec3* out, float maxDistance = 50.0f) const;
    // True when a walk from a to b exists on the mesh (both snapped first) and
    // ends within `tolerance` of b's nearest mesh point.
    bool Reachable(glm::vec3 a, glm::vec3 b, float tolerance = 0.05f) const;

    dtNavMesh* Detour() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }

  private:
    void Free();
    bool BuildTile(int tx, int ty, const std::vector<NavBox>& surfaces,
                   const std::vector<NavFootprint>& obstacles);

    NavMeshSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    glm::vec3 origin_{0.0f};  // tile grid origin (x, z) and lowest height (y)
    float top_ = 0.0f;        // highest height sampled
    int tilesX_ = 0, tilesZ_ = 0;
    double lastBuildMs_ = 0.0;
};

}  // namespace eng
