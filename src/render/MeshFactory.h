#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/MeshRenderer.h"

namespace rnd {

struct MeshVertex {
    glm::vec3 pos;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The primitive meshes, built in code. Every shape fits the cube -0.5..0.5
// (the capsule is 1 across and 2 tall); the quad faces -z, towards a camera
// looking along +z.
class MeshFactory {
  public:
    static MeshData Build(eng::MeshKind kind);
    // Fewer segments round each curve for shapes only a few pixels across
    // (coarse under about 24 pixels half-width, tiny under 6, small under 3.6,
    // speck under 1.6), where the extra vertices cannot show; boxes, trays
    // and quads come back unchanged.
    static MeshData BuildCoarse(eng::MeshKind kind);
    static MeshData BuildTiny(eng::MeshKind kind);
    // Level of detail 0 full, 1 coarse, 2 tiny, 3 small (a few pixels
    // across), 4 speck (a pixel or two): each has fewer segments where the
    // outline strays by half a pixel at most at the sizes it is drawn at.
    static constexpr int kLevels = 5;
    static MeshData Build(eng::MeshKind kind, int lod);

  private:
    static MeshData Box();
    static MeshData Sphere(int slices, int stacks);
    static MeshData Capsule(int slices, int stacks);
    static MeshData Quad();
    static MeshData Tray();
    // Revolves a profile of (radius, y) points about the y axis.
    static MeshData Lathe(const std::vector<glm::vec2>& profile, int slices);
    static MeshData Torus(float major, float minor, int slices, int sides);
    static void AddBox(MeshData& m, glm::vec3 mn, glm::vec3 mx);
};

}  // namespace rnd
