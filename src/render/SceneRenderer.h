#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "render/GlProgram.h"
#include "render/MeshCache.h"
#include "render/ParticleSim.h"
#include "render/RenderContext.h"

namespace eng {
class Billboard;
class Camera;
class Engine;
class GameObject;
class MeshRenderer;
class ParticleEffect;
class Scene;
class Text3D;
}  // namespace eng

namespace rnd {

// The 3D pass: lit primitive meshes, then camera-facing billboards, 3D text
// and particles, blended back to front.
class SceneRenderer {
public:
    bool Init(std::string* error);
    void Draw(eng::Engine& e, eng::Camera& cam, RenderContext& ctx);

private:
    struct Sorted {
        float depth;
        int kind;  // 0 billboard, 1 text, 2 particles, 3 transparent mesh
        const void* what;
    };
    void Collect(eng::GameObject* go, bool underCanvas);
    void DrawMesh(const eng::MeshRenderer& m, RenderContext& ctx);
    void DrawBillboard(const eng::Billboard& b, RenderContext& ctx);
    void DrawText3D(const eng::Text3D& t, RenderContext& ctx);
    void DrawParticles(const eng::ParticleEffect& fx, RenderContext& ctx);
    void DrawShadows(RenderContext& ctx);

    void UseLit(int variant);
    struct Lit {
        GlProgram prog;
        GLint uModel = -1, uViewProj = -1, uNormal = -1, uColor = -1, uTex = -1, uUv = -1, uRim = -1, uLight = -1,
              uCam = -1;
    };
    Lit lit_[4];  // bit 0 textured, bit 1 unlit
    int current_ = -1;
    MeshCache meshes_;
    glm::mat4 view_{1.0f}, proj_{1.0f}, viewProj_{1.0f};
    glm::vec3 camPos_{0.0f}, camRight_{1, 0, 0}, camUp_{0, 1, 0}, camFwd_{0, 0, 1};
    float pxPerUnitAt1_ = 100.0f;  // screen pixels per world unit at distance 1 (or everywhere when ortho)
    bool ortho_ = false;
    std::vector<const eng::MeshRenderer*> opaque_;
    std::vector<Sorted> sorted_;
    std::vector<ParticleSim::Particle> particles_;
};

}  // namespace rnd
