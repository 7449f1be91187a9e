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
    };
    ~MeshCache();
    const Gpu& Get(eng::MeshKind kind, bool coarse = false);

  private:
    std::array<Gpu, 9> meshes_{}, coarse_{};
};

}  // namespace rnd
