#pragma once
#include <GLES3/gl3.h>

#include <array>

#include "engine/anim/MeshRenderer.h"
#include "render/MeshFactory.h"

namespace rnd {

// GPU copies of the primitive meshes, built on first use.
class MeshCache {
  public:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        bool instanced = false;  // per-instance attributes enabled on the VAO
    };
    ~MeshCache();
    // Level of detail 0 full to 4 speck (see MeshFactory::Build).
    Gpu& Get(eng::MeshKind kind, int lod = 0);
    static constexpr int kLods = MeshFactory::kLevels;

  private:
    std::array<std::array<Gpu, 9>, kLods> meshes_{};
};

}  // namespace rnd
