/*
 * Builds each primitive mesh on the GPU the first time it is asked for and hands out the stored
 * copy afterwards. A non-zero vertex array name marks a built slot, both for reuse and for
 * clean-up, which needs the GL context still current.
 */
#include "render/gles/MeshCache.h"

#include <algorithm>

#include "render/MeshFactory.h"

namespace rnd {

MeshCache::~MeshCache() {
    for (auto& set : meshes_)
        for (Gpu& g : set)
            if (g.vao) {
                glDeleteVertexArrays(1, &g.vao);
                glDeleteBuffers(1, &g.vbo);
                glDeleteBuffers(1, &g.ibo);
            }
}

// Returns a reference into the fixed table, so a caller can keep per-mesh state such as the
// instanced flag there. An lod outside the range is clamped: 5 becomes 2.
MeshCache::Gpu& MeshCache::Get(eng::MeshKind kind, int lod) {
    lod = std::clamp(lod, 0, kLods - 1);
    Gpu& g = meshes_[size_t(lod)][size_t(kind)];
    if (g.vao) return g;
    const MeshData m = MeshFactory::Build(kind, lod);
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Unbound last, because the vertex array records the index buffer bound while it is current.
    glBindVertexArray(0);
    g.count = GLsizei(m.indices.size());
    return g;
}

}  // namespace rnd
