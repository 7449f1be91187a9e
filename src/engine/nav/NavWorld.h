#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/object/Component.h"

namespace eng {

class NavAgent;
class Scene;

// The navigation of one scene: the navmesh over its NavSurfaces minus its
// NavObstacles, and the crowd of its enabled NavAgents. The mesh is built on
// first use; a surface change rebuilds it, an obstacle enabled, disabled,
// resized or moved rebuilds only the tiles it touches. Every frame step moves
// the crowd and writes the agents' positions.
class NavWorld : public Component {
  public:
    NavMeshSettings settings;
    int maxAgents = 128;

    NavWorld();
    ~NavWorld() override;

    // The scene's world; one is made (object "NavWorld") on first use.
    static NavWorld* For(Scene& scene);

    // Picks up changed surfaces and obstacles now (the frame step does it too).
    void Refresh();
    // Nearest mesh point to p within maxDistance (horizontal).
    bool Nearest(glm::vec3 p, glm::vec3* out, float maxDistance = 50.0f);
    // A walk from a to b exists and ends within tolerance of b.
    bool Reachable(glm::vec3 a, glm::vec3 b, float tolerance = 0.05f);
    const NavMesh& Mesh() const;
    // Full builds and partial rebuilds so far, and the wall time of the last one.
    int Builds() const { return builds_; }
    int TileRebuilds() const { return tileRebuilds_; }
    double LastBuildMs() const;
    int AgentCount() const;

    // Moves the crowd by dt seconds and writes the agents back.
    void Step(float dt);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    friend class NavAgent;
    struct Impl;
    void Add(NavAgent* a);
    void Remove(NavAgent* a);
    void Place(NavAgent* a);
    void Request(NavAgent* a);
    void SyncParams(NavAgent* a);
    void ResetCrowd();

    std::unique_ptr<Impl> impl_;
    int builds_ = 0, tileRebuilds_ = 0;
    static inline std::vector<NavWorld*> worlds_;
};

}  // namespace eng
