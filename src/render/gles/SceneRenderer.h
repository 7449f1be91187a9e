#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/DamageTracker.h"
#include "render/Frustum.h"
#include "render/ParticleSim.h"
#include "render/RenderContext.h"
#include "render/StillnessTracker.h"
#include "render/gles/GlProgram.h"
#include "render/gles/MeshCache.h"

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
// and particles, blended back to front. Prepare works out the frame (the
// quads are recorded into the batch), Submit draws it.
class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    bool Init(std::string* error);
    // The view's rows run top-down (drawing flips to match), and its colour is
    // a blue-first texture, which the resting-mesh copy matches so it is copied
    // in as plain memory.
    void SetTarget(bool topDown, bool bgraTexture);
    // Last frame: opaque meshes drawn, and meshes skipped as off screen.
    int DrawnMeshes() const { return drawnMeshes_; }
    int CulledMeshes() const { return culledMeshes_; }
    // Last frame: mesh instances drawn into its boxes (not from the resting copy) and their triangles.
    int BoxInstances() const { return boxInstances_; }
    long long BoxTriangles() const { return boxTriangles_; }
    void Prepare(eng::Engine& e, eng::Camera& cam, RenderContext& ctx);
    // The camera and light that every mesh's look depends on, folded into a hash.
    std::uint64_t CameraHash(std::uint64_t h) const;
    // One damage item per mesh, opaque then see-through, in a view of `view` pixels.
    void DamageItems(std::vector<DamageTracker::Item>& out, glm::vec2 view);
    // Sends the frame's mesh instances to the GPU once, sorted into the boxes
    // the frame redraws (after DamageItems). `hidden`: nothing of the 3D pass
    // shows this frame (a panel covers it), which is the time to draw a new
    // view's meshes into the resting-mesh copy.
    void Upload(RenderContext& ctx, const std::vector<DamageTracker::Rect>& boxes, bool multisampled,
                bool hidden = false);
    // Draws box `box` of the frame into the bound target, clearing it first.
    void Submit(RenderContext& ctx, int box);
    // Step `step` of paying the pass's first-use costs for a w x h view, into
    // the bound target (a speck at its corner); true after the last step.
    bool WarmUp(int step, GLuint atlasTex, int w, int h);

  private:
    struct Sorted {
        float depth;
        int kind;  // 0 billboard, 1 text, 2 particles, 3 transparent mesh
        const void* what;
        int index;  // into transparent_ for meshes
    };
    struct MeshItem {
        eng::MeshKind mesh;
        int variant;
        float depth;
        int cull = 0;  // 0 both faces, 1 outward anticlockwise, 2 mirrored
        glm::mat4 model;
        glm::mat3 normal;
        glm::vec4 color, uv;
        float rim;
        const eng::MeshRenderer* src = nullptr;
        int lod = 0;                 // few pixels across: a low-poly version (1 coarse, 2 tiny)
        bool settled = false;        // drawn from the resting-mesh copy
        std::uint64_t hash = 0;      // everything that decides how it looks
        bool held = false;           // in the resting-mesh copy, looking as it was drawn there
        DamageTracker::Rect screen;  // pixels it may touch
    };
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
        glm::vec4 color, uv;
        float rim;
    };
    // Instances [first, first + count) of one mesh drawn with one program and face culling.
    struct Group {
        int variant, cull;
        eng::MeshKind mesh;
        int lod;
        int first, count;
    };
    void Collect(eng::GameObject* go, const glm::mat4& parentWorld, bool underCanvas);
    void AddMesh(const eng::MeshRenderer& m, const glm::mat4& world, float depth);
    void DrawGroup(const Group& g);
    void SetCull(int state);
    void MarkResting();
    bool DrawResting(RenderContext& ctx);
    void UpdateCache(RenderContext& ctx);
    bool EnsureCache(int w, int h);
    void FreeCache();
    void DrawBillboard(const eng::Billboard& b, RenderContext& ctx);
    void DrawText3D(const eng::Text3D& t, RenderContext& ctx);
    void DrawParticles(const eng::ParticleEffect& fx, RenderContext& ctx);
    void DrawShadows(RenderContext& ctx);

    void UseLit(int variant);
    struct Lit {
        GlProgram prog;
        GLint uViewProj = -1, uTex = -1, uLight = -1, uCam = -1;
    };
    Lit lit_[4];  // bit 0 textured, bit 1 unlit
    int current_ = -1;
    MeshCache meshes_;
    glm::mat4 view_{1.0f}, proj_{1.0f}, viewProj_{1.0f};
    glm::vec3 camPos_{0.0f}, camRight_{1, 0, 0}, camUp_{0, 1, 0}, camFwd_{0, 0, 1};
    float pxPerUnitAt1_ = 100.0f;  // screen pixels per world unit at distance 1 (or everywhere when ortho)
    bool ortho_ = false;
    Frustum frustum_{glm::mat4(1.0f)};
    IconAtlas* atlas_ = nullptr;
    int drawnMeshes_ = 0, culledMeshes_ = 0, cullState_ = -1;
    int boxInstances_ = 0;
    long long boxTriangles_ = 0;
    std::vector<MeshItem> opaque_, transparent_;
    StillnessTracker still_;
    std::vector<const void*> restingIds_;
    // The meshes in the resting-mesh copy and how each looked when drawn there.
    std::unordered_map<const void*, std::uint64_t> cached_;
    bool rebuild_ = false;  // the copy is drawn afresh from cacheGroups_, else they are added to it
    glm::mat4 cachedViewProj_{0.0f}, lastViewProj_{0.0f}, guessedViewProj_{0.0f};
    int camStill_ = StillnessTracker::kSettleFrames;  // the first view is a cut
    int camNeed_ = StillnessTracker::kSettleFrames;
    glm::vec3 cachedCamPos_{0.0f};
    glm::vec4 cachedClear_{-1.0f};
    GLuint cachedAtlas_ = 0;
    GLuint cacheFbo_ = 0, cacheColor_ = 0, cacheDepth_ = 0;
    bool topDown_ = false, bgra_ = false, cacheTexture_ = false;
    int cacheW_ = 0, cacheH_ = 0;
    std::vector<Sorted> sorted_;
    glm::vec4 clear_{0.0f};
    int shadowFrom_ = 0, shadowTo_ = 0, sortedFrom_ = 0, sortedTo_ = 0;  // recorded batches
    std::vector<ParticleSim::Particle> particles_;
    GLuint instVbo_ = 0;
    size_t instBytes_ = 0;
    bool useCache_ = false;
    std::vector<Instance> instances_;
    std::vector<std::vector<Group>> boxGroups_;
    std::vector<Group> cacheGroups_, transGroups_;
    std::vector<const MeshItem*> picked_;
};

}  // namespace rnd
