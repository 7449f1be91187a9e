#pragma once
#include <GLES3/gl3.h>

#include <array>

#include "engine/anim/MeshRenderer.h"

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
    // Level of detail 0 full, 1 coarse, 2 tiny.
    Gpu& Get(eng::MeshKind kind, int lod = 0);
    static constexpr int kLods = 3;

  private:
    std::array<std::array<Gpu, 9>, kLods> meshes_{};
};

}  // namespace rnd
