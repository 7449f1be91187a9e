#include "render/gles/SceneRenderer.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Canvas.h"
#include "engine/input/Text3D.h"
#include "engine/physics/Camera.h"
#include "render/gles/IconAtlas.h"
#include "render/gles/SpriteBatch.h"
#include "render/gles/TextCache.h"
#include "render/gles/TextFit.h"

namespace rnd {

namespace {

// Soft toon-ish lighting, worked out per vertex (the meshes are low-poly and
// a software rasteriser pays for every fragment instruction): wrapped diffuse
// from a warm key light, a sky/floor hemisphere tint for the shadows, a small
// highlight and the optional rim. Texturing and unlit are compiled variants.
const char* kLitVs = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
// Per instance: meshes of one kind and look share a draw.
layout(location=3) in mat4 iModel;
layout(location=7) in mat3 iNormal;
layout(location=10) in vec4 iColor;
layout(location=11) in vec4 iUv;
layout(location=12) in float iRim;
uniform mat4 uViewProj;
uniform vec3 uLight; uniform vec3 uCam;
out vec3 vLight; out vec3 vAdd; out vec2 vUv; flat out vec4 vColor;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vUv = mix(iUv.xy, iUv.zw, aUv);
  vColor = iColor;
  gl_Position = uViewProj * w;
#ifdef UNLIT
  vLight = vec3(1.0); vAdd = vec3(0.0);
#else
  vec3 n = normalize(iNormal * aNormal);
  vec3 v = normalize(uCam - w.xyz);
  float wrap = clamp((dot(n, uLight) + 0.35) / 1.35, 0.0, 1.0);
  wrap = wrap * wrap * (3.0 - 2.0 * wrap);
  vec3 sky = vec3(1.0, 0.97, 0.93), ground = vec3(0.86, 0.70, 0.60);
  vec3 hemi = mix(ground, sky, n.y * 0.5 + 0.5);
  vLight = hemi * 0.52 + vec3(1.0, 0.95, 0.86) * wrap * 0.58;
  float sp = max(dot(n, normalize(uLight + v)), 0.0);
  sp *= sp; sp *= sp; sp *= sp; sp *= sp; sp *= sp;  // ^32 without pow
  float rim = 1.0 - abs(dot(n, v));
  vAdd = vec3(1.0, 0.95, 0.85) * sp * 0.12 + vec3(1.0, 0.78, 0.38) * (rim * rim * iRim * 0.85);
#endif
}
)";

// The atlas is premultiplied, so the texel is divided by its alpha before it tints the base
// colour; the 1e-3 floor avoids dividing by zero where the picture is empty. There the mix weight
// is 0 and the plain colour shows. The result is premultiplied again for the GL_ONE,
// GL_ONE_MINUS_SRC_ALPHA blend.
const char* kLitFs = R"(
uniform sampler2D uTex;
in vec3 vLight; in vec3 vAdd; in vec2 vUv; flat in vec4 vColor;
out vec4 oColor;
void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  vec4 t = texture(uTex, vUv);
  base.rgb = mix(base.rgb, t.rgb / max(t.a, 1e-3) * base.rgb, t.a);
#endif
  oColor = vec4(min(base.rgb * vLight + vAdd, vec3(1.0)) * base.a, base.a);
}
)";

// Looks at this object alone; Collect carries the answer down to the children.
bool UnderCanvasHere(const eng::GameObject* go) {
    return go->GetComponent<eng::Canvas>() != nullptr;
}

}  // namespace

// Compiles the four shader variants. The index is a bit set, 1 for textured and 2 for unlit, and
// AddMesh builds its variant number from the same bits, so 3 is textured and unlit. The first
// variant that does not build ends Init with false.
bool SceneRenderer::Init(std::string* error) {
    for (int i = 0; i < 4; ++i) {
        std::string defs;
        if (i & 1) defs += "#define TEXTURED\n";
        if (i & 2) defs += "#define UNLIT\n";
        // The version directive has to be the first line of a GLSL ES 3.00 shader, so the defines
        // go after it.
        const std::string vs = "#version 300 es\nprecision highp float;\n" + defs + kLitVs;
        const std::string fs = "#version 300 es\nprecision highp float;\n" + defs + kLitFs;
        Lit& l = lit_[i];
        if (!l.prog.Build(vs.c_str(), fs.c_str(), error)) return false;
        l.uViewProj = l.prog.Uniform("uViewProj");
        l.uTex = l.prog.Uniform("uTex");
        l.uLight = l.prog.Uniform("uLight");
        l.uCam = l.prog.Uniform("uCam");
    }
    // Makes the buffer name only; Upload and WarmUp give it storage.
    glGenBuffers(1, &instVbo_);
    return true;
}

// Deletes GL objects, so the context must still be current.
SceneRenderer::~SceneRenderer() {
    FreeCache();
    if (instVbo_) glDeleteBuffers(1, &instVbo_);
}

void SceneRenderer::SetTarget(bool topDown, bool bgraTexture) {
    if (bgraTexture != bgra_ || topDown != topDown_) FreeCache();
    topDown_ = topDown;
    bgra_ = bgraTexture;
}

void SceneRenderer::FreeCache() {
    if (cacheFbo_) glDeleteFramebuffers(1, &cacheFbo_);
    if (cacheTexture_) {
        glDeleteTextures(1, &cacheColor_);
        cacheColor_ = 0;
        cacheTexture_ = false;
    }
    GLuint rbs[2] = {cacheColor_, cacheDepth_};
    glDeleteRenderbuffers(2, rbs);
    cacheFbo_ = cacheColor_ = cacheDepth_ = 0;
    cacheW_ = cacheH_ = 0;
    cached_.clear();
    guessedViewProj_ = glm::mat4(0.0f);
}

bool SceneRenderer::EnsureCache(int w, int h) {
    if (cacheFbo_ && w == cacheW_ && h == cacheH_) return true;
    FreeCache();
    glGenFramebuffers(1, &cacheFbo_);
    glGenRenderbuffers(1, &cacheDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo_);
    if (bgra_) {
        // The same format as the view, or the copy goes through a shader.
        glGenTextures(1, &cacheColor_);
        cacheTexture_ = true;
        glBindTexture(GL_TEXTURE_2D, cacheColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, w, h, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cacheColor_, 0);
    } else {
        glGenRenderbuffers(1, &cacheColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, cacheColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, cacheColor_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, cacheDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, cacheDepth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) FreeCache();
    cacheW_ = ok ? w : 0;
    cacheH_ = ok ? h : 0;
    return ok;
}

void SceneRenderer::MarkResting() {
    // Meshes that have held still for a few frames are drawn once into a
    // colour and depth copy, which each frame starts from: the software
    // driver's cost is in vertices, and most of a room never moves.
    still_.BeginFrame();
    // Ids are gathered in opaque_ order, and DrawResting compares the lists element by element, so
    // a change in that order also redraws the copy.
    restingIds_.clear();
    for (MeshItem& m : opaque_) {
        StillnessTracker::Pose p;
        p.model = m.model;
        p.color = m.color;
        p.uv = m.uv;
        p.rim = m.rim;
        p.mesh = int(m.mesh);
        p.variant = m.variant;
        p.cull = m.cull;
        p.lod = m.lod;
        // The mesh component's address identifies it from frame to frame; the pose holds what
        // affects its look, so the tracker can compare it with earlier frames.
        m.settled = still_.Settled(m.src, p);
        if (m.settled) restingIds_.push_back(m.src);
    }
    still_.EndFrame();
    // While the camera moves the copy would be redrawn every frame for nothing;
    // a single jump after a rest (a new scene, a cut) settles as fast as a fresh mesh.
    if (viewProj_ != lastViewProj_) {
        // Picks how long the camera must now hold still. A move after a full rest needs
        // kFreshFrames; the next move in a row finds camStill_ back at 0 and so asks for
        // kSettleFrames. Upload compares camStill_ with camNeed_ before it uses the copy.
        camNeed_ = camStill_ >= StillnessTracker::kSettleFrames ? StillnessTracker::kFreshFrames
                                                                : StillnessTracker::kSettleFrames;
        camStill_ = 0;
    } else if (camStill_ < StillnessTracker::kSettleFrames) {
        ++camStill_;
    }
    lastViewProj_ = viewProj_;
}

void SceneRenderer::UpdateCache(RenderContext& ctx) {
    if (!rebuild_ && cacheGroups_.empty()) return;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // The copy is whole, whatever part of the view this frame draws.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo_);
    glViewport(0, 0, cacheW_, cacheH_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ctx.atlas->Texture());
    current_ = -1;
    cullState_ = -1;
    if (rebuild_) {
        glClearColor(clear_.r, clear_.g, clear_.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Opaque and depth-tested: meshes added later land as if drawn with the rest.
    for (const Group& g : cacheGroups_) DrawGroup(g);
    SetCull(0);
    glBindVertexArray(0);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    rebuild_ = false;
    cacheGroups_.clear();
}

bool SceneRenderer::DrawResting(RenderContext& ctx) {
    if (!useCache_) return false;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const int w = int(ctx.view.x), h = int(ctx.view.y);
    UpdateCache(ctx);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cacheFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
    // Only the part of the view drawn again needs the copy. It is that box
    // already, and a copy under a scissor goes through a shader, depth too.
    const glm::ivec4 r = ctx.region.z > 0 ? ctx.region : glm::ivec4(0, 0, w, h);
    const int y = topDown_ ? h - r.y - r.w : r.y;
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(r.x, y, r.x + r.z, y + r.w, r.x, y, r.x + r.z, y + r.w,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(0, 0, w, h);
    return true;
}

void SceneRenderer::UseLit(int variant) {
    if (variant == current_) return;
    current_ = variant;
    const Lit& l = lit_[variant];
    l.prog.Use();
    const glm::mat4 vp =
        topDown_ ? glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * viewProj_ : viewProj_;
    glUniformMatrix4fv(l.uViewProj, 1, GL_FALSE, glm::value_ptr(vp));
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.55f));
    glUniform3fv(l.uLight, 1, glm::value_ptr(light));
    glUniform3fv(l.uCam, 1, glm::value_ptr(camPos_));
    glUniform1i(l.uTex, 0);
}

// Walks the tree depth first, turning components into draw entries. An inactive object drops its
// whole subtree, and so does a canvas.
void SceneRenderer::Collect(eng::GameObject* go, const glm::mat4& parentWorld, bool underCanvas) {
    if (!go->ActiveSelf()) return;
    underCanvas = underCanvas || UnderCanvasHere(go);
    // UI subtrees are the UI pass's; nothing 3D is drawn from inside a canvas.
    if (underCanvas) return;
    // World matrices are built once on the way down, not per component per parent.
    const glm::mat4 world = parentWorld * go->transform.LocalMatrix();
    const glm::vec3 p(world[3]);
    // Distance along the view direction, not straight-line distance, so objects on one plane
    // facing the camera sort as equals.
    const float depth = glm::dot(p - camPos_, camFwd_);
    for (const auto& c : go->Components()) {
        eng::Component* comp = c.get();
        if (comp->IsDestroyRequested() || !comp->Enabled()) continue;
        if (auto* m = dynamic_cast<eng::MeshRenderer*>(comp)) {
            AddMesh(*m, world, depth);
        } else if (auto* b = dynamic_cast<eng::Billboard*>(comp)) {
            // The second value is the kind that Prepare switches on. Text and particles are pulled
            // slightly nearer so that they land on top of a billboard at the same place: with the
            // billboard at 5, text sorts at 4.99 and particles at 4.98, and far-to-near order
            // draws them in that sequence.
            sorted_.push_back({depth, 0, b, -1});
        } else if (auto* t = dynamic_cast<eng::Text3D*>(comp)) {
            sorted_.push_back({depth - 0.01f, 1, t, -1});
        } else if (auto* fx = dynamic_cast<eng::ParticleEffect*>(comp)) {
            if (fx->IsPlaying()) sorted_.push_back({depth - 0.02f, 2, fx, -1});
        }
    }
    for (eng::GameObject* ch : go->Children()) Collect(ch, world, underCanvas);
}

void SceneRenderer::AddMesh(const eng::MeshRenderer& m, const glm::mat4& world, float depth) {
    glm::mat4 model = world;
    static const std::string kBlink = "Blink", kRim = "_RimEnabled";
    if (!m.blendShapes.empty()) {
        const float blink = m.GetBlendShapeWeight(kBlink);
        if (blink > 0.0f)
            model = model * glm::scale(glm::mat4(1.0f),
                                       glm::vec3(1.0f, std::max(0.04f, 1.0f - blink / 100.0f), 1.0f));
    }
    const glm::vec3 centre(model[3]);
    if (!frustum_.SphereVisible(centre, Frustum::WorldRadius(model, Frustum::LocalRadius(m.mesh)))) {
        ++culledMeshes_;
        return;
    }
    IconAtlas::Region r;
    if (!m.material.mainTexture.Empty()) r = atlas_->Get(m.material.mainTexture.id);
    MeshItem it;
    it.mesh = m.mesh;
    it.variant = (r.valid ? 1 : 0) | (m.material.unlit ? 2 : 0);
    it.depth = depth;
    it.model = model;
    it.normal = glm::inverseTranspose(glm::mat3(model));
    it.color = m.material.color;
    it.uv = glm::vec4(r.uvMin, r.uvMax);
    it.src = &m;
    if (m.mesh != eng::MeshKind::Box && m.mesh != eng::MeshKind::Tray && m.mesh != eng::MeshKind::Quad) {
        // Half-widths on screen; below these the fewer segments stray from
        // the true outline by half a pixel at most. The segments round the
        // upright axis follow the shape's width there; the rings along it
        // (a sphere's, a capsule's caps) its largest half-axis, and those
        // rings are fewer apart, so they allow a larger size for each level.
        // A visitor's face and limbs are a pixel or a few across in the hub.
        constexpr float kCoarsePx = 24.0f, kTinyPx = 6.0f, kSmallPx = 3.6f, kSpeckPx = 1.6f;
        const float sx = glm::length(glm::vec3(model[0])), sy = glm::length(glm::vec3(model[1])),
                    sz = glm::length(glm::vec3(model[2]));
        const float dist = ortho_ ? 1.0f : std::max(glm::dot(centre - camPos_, camFwd_), 0.01f);
        const float toPx = 0.5f * pxPerUnitAt1_ / dist;
        const float around = std::max(sx, sz) * toPx, largest = std::max(around, sy * toPx);
        auto level = [](float px, float coarse, float tiny, float small = 0.0f, float speck = 0.0f) {
            return px < speck ? 4 : px < small ? 3 : px < tiny ? 2 : px < coarse ? 1 : 0;
        };
        switch (m.mesh) {
            case eng::MeshKind::Cylinder:
            case eng::MeshKind::Cone:
                it.lod = level(around, kCoarsePx, kTinyPx, kSmallPx, kSpeckPx);
                break;
            case eng::MeshKind::Sphere:
                it.lod = std::min(level(around, kCoarsePx, kTinyPx, kSmallPx, kSpeckPx),
                                  level(largest, 40.0f, 14.0f, kSmallPx, kSpeckPx));
                break;
            case eng::MeshKind::Capsule:
                it.lod = std::min(level(around, kCoarsePx, kTinyPx, kSmallPx, kSpeckPx),
                                  level(largest, 58.0f, 14.0f, 6.0f, kSpeckPx));
                break;
            default:
                it.lod = level(largest, kCoarsePx, kTinyPx);
                break;
        }
    }
    it.rim = m.material.ints.empty() ? 0.0f : (m.material.GetInt(kRim) == 1 ? 1.0f : 0.0f);
    // Closed shapes lose their far side when the camera is outside them; a
    // mirrored matrix turns the winding round.
    const float radius = Frustum::WorldRadius(model, Frustum::LocalRadius(m.mesh));
    if (m.mesh != eng::MeshKind::Quad && glm::distance(camPos_, centre) > radius)
        it.cull = glm::determinant(glm::mat3(model)) < 0.0f ? 2 : 1;
    if (m.material.color.a >= 0.999f) {
        opaque_.push_back(it);
    } else {
        sorted_.push_back({depth, 3, nullptr, int(transparent_.size())});
        transparent_.push_back(it);
    }
}

// Gathers the frame: camera values first, since culling, depth and level of detail read them, then
// the scene walk, the resting test and the sprite recording. The lists are rebuilt from nothing
// each time.
void SceneRenderer::Prepare(eng::Engine& e, eng::Camera& cam, RenderContext& ctx) {
    view_ = cam.View();
    proj_ = cam.Projection();
    viewProj_ = proj_ * view_;
    const eng::Transform& ct = cam.transform();
    camPos_ = ct.Position();
    camRight_ = ct.Right();
    camUp_ = ct.Up();
    camFwd_ = ct.Forward();
    ortho_ = cam.orthographic;
    // Screen pixels covered by one world unit, at distance 1 in perspective. A view 800 high gives
    // 400 at a 90 degree field of view, because tan(45) is 1; an orthographic size of 5 gives 80
    // at every distance.
    pxPerUnitAt1_ = ortho_ ? ctx.view.y / (2.0f * cam.orthographicSize)
                           : ctx.view.y / (2.0f * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
    clear_ = glm::vec4(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);

    frustum_ = Frustum(viewProj_);
    culledMeshes_ = 0;
    // Kept for AddMesh, which gets no context of its own.
    atlas_ = ctx.atlas;
    opaque_.clear();
    transparent_.clear();
    sorted_.clear();
    const glm::mat4 identity(1.0f);
    for (eng::GameObject* r : e.PersistentScene().Roots()) Collect(r, identity, false);
    // There may be no active scene; the persistent objects are then drawn alone.
    if (e.ActiveScene())
        for (eng::GameObject* r : e.ActiveScene()->Roots()) Collect(r, identity, false);

    // Needs the finished opaque_ list and this frame's viewProj_.
    MarkResting();

    // Contact shadows, then far to near, so edges of emoji and puffs blend
    // over what is behind them; see-through meshes are markers in between.
    shadowFrom_ = ctx.batch->Recorded();
    DrawShadows(ctx);
    shadowTo_ = ctx.batch->Recorded();
    // A stable sort keeps items of equal depth in scene order, so they do not swap places from
    // frame to frame.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    ctx.batch->Begin(viewProj_);
    for (const Sorted& s : sorted_) {
        switch (s.kind) {
            case 0:
                DrawBillboard(*static_cast<const eng::Billboard*>(s.what), ctx);
                break;
            case 1:
                DrawText3D(*static_cast<const eng::Text3D*>(s.what), ctx);
                break;
            case 2:
                DrawParticles(*static_cast<const eng::ParticleEffect*>(s.what), ctx);
                break;
            case 3:
                // Leaves a place in the recording; on replay Submit's callback receives this index
                // and draws the mesh there, between the sprites behind it and those in front.
                ctx.batch->Marker(s.index);
                break;
        }
    }
    ctx.batch->Flush();
    sortedFrom_ = shadowTo_;
    sortedTo_ = ctx.batch->Recorded();
    drawnMeshes_ = int(opaque_.size());
}

// Folds the camera and clear colour into a running hash, byte by byte, so the caller can chain it
// with other state. The order of the mix calls is part of the result.
std::uint64_t SceneRenderer::CameraHash(std::uint64_t h) const {
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    };
    mix(&viewProj_, sizeof viewProj_);
    mix(&camPos_, sizeof camPos_);
    mix(&clear_, sizeof clear_);
    return h;
}

void SceneRenderer::DamageItems(std::vector<DamageTracker::Item>& out, glm::vec2 view) {
    for (auto* list : {&opaque_, &transparent_})
        for (MeshItem& m : *list) {
            std::uint64_t h = 1469598103934665603ull;
            auto mix = [&h](const void* data, size_t bytes) {
                const auto* p = static_cast<const unsigned char*>(data);
                for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
            };
            const int ints[4] = {int(m.mesh), m.variant, m.cull, m.lod};
            mix(ints, sizeof ints);
            mix(&m.color, sizeof m.color);
            mix(&m.uv, sizeof m.uv);
            mix(&m.rim, sizeof m.rim);
            const std::uint64_t shape = h | 1;
            mix(&m.model, sizeof m.model);
            m.hash = h;
            // The shape's own box, turned and stretched with it: a long thin
            // shape gets a long thin box, and a slab no more than its outline.
            const glm::vec3 r = Frustum::LocalHalfExtents(m.mesh);
            glm::vec3 corners[8];
            for (int i = 0; i < 8; ++i)
                corners[i] = glm::vec3(
                    m.model * glm::vec4(i & 1 ? r.x : -r.x, i & 2 ? r.y : -r.y, i & 4 ? r.z : -r.z, 1.0f));
            m.screen = DamageTracker::Project(viewProj_, corners, 8, view);
            out.push_back({h, m.screen, shape});
        }
}

void SceneRenderer::Upload(RenderContext& ctx, const std::vector<DamageTracker::Rect>& boxes,
                           bool multisampled, bool hidden) {
    // A multisampled target cannot take a depth copy; everything is drawn there.
    const bool allowed = !multisampled && EnsureCache(int(ctx.view.x), int(ctx.view.y));
    const GLuint atlasTex = ctx.atlas->Texture();
    const bool sameView = allowed && viewProj_ == cachedViewProj_ && camPos_ == cachedCamPos_ &&
                          clear_ == cachedClear_ && atlasTex == cachedAtlas_;
    // The copy holds good while every mesh in it is still there, looking the same.
    size_t found = 0, kept = 0;
    for (MeshItem& m : opaque_) {
        const auto it = sameView ? cached_.find(m.src) : cached_.end();
        m.held = it != cached_.end() && it->second == m.hash;
        found += it != cached_.end();
        kept += m.held;
    }
    const bool valid = sameView && !cached_.empty() && kept == cached_.size() && found == kept;
    // What goes into the copy this frame: all of it afresh, or what joins it.
    enum { Keep, Add, Fresh } change = Keep;
    bool guess = false;
    if (hidden) {
        // Under a covering panel (a fade) the copy costs no visible frame: a new
        // view's meshes all go in, on the guess that they hold still, so the first
        // frames shown draw from it. A guess that fails is not repeated for that view.
        useCache_ = false;
        if (allowed && valid) {
            change = Add;
            guess = true;
        } else if (allowed && viewProj_ != guessedViewProj_ && opaque_.size() >= 8) {
            change = Fresh;
            guess = true;
            guessedViewProj_ = viewProj_;
        }
        for (MeshItem& m : opaque_) m.settled = false;
    } else {
        useCache_ = allowed && (valid || (camStill_ >= camNeed_ && restingIds_.size() >= 8));
        if (useCache_) change = valid ? Add : Fresh;
    }
    if (change == Fresh) {
        cached_.clear();
        cachedViewProj_ = viewProj_;
        cachedCamPos_ = camPos_;
        cachedClear_ = clear_;
        cachedAtlas_ = atlasTex;
    }
    rebuild_ = change == Fresh;
    std::vector<const MeshItem*>& into = picked_;
    into.clear();
    for (MeshItem& m : opaque_) {
        const bool in = change != Fresh && cached_.count(m.src) != 0;
        // A copy drawn afresh takes what has held still, and what has not
        // changed since it went into the last one (a guess that mostly held).
        const bool join = change != Keep && !in && (guess || m.settled || (change == Fresh && m.held));
        if (join) {
            cached_[m.src] = m.hash;
            into.push_back(&m);
        }
        if (!hidden) m.settled = useCache_ && (in || join);
    }
    instances_.clear();
    boxGroups_.assign(boxes.size(), {});
    cacheGroups_.clear();
    transGroups_.clear();
    auto key = [](const MeshItem& m) { return std::make_tuple(m.variant, m.cull, int(m.mesh), m.lod); };
    auto groupKey = [](const Group& g) { return std::make_tuple(g.variant, g.cull, int(g.mesh), g.lod); };
    // One program at a time (a switch costs the software driver a state
    // rebuild), near to far inside each, so the depth test rejects hidden
    // pixels before they are shaded.
    auto emit = [&](std::vector<const MeshItem*>& items, std::vector<Group>& out) {
        std::stable_sort(items.begin(), items.end(), [&](const MeshItem* a, const MeshItem* b) {
            const auto ka = key(*a), kb = key(*b);
            return ka != kb ? ka < kb : a->depth < b->depth;
        });
        for (const MeshItem* m : items) {
            if (out.empty() || key(*m) != groupKey(out.back()))
                out.push_back({m->variant, m->cull, m->mesh, m->lod, int(instances_.size()), 0});
            ++out.back().count;
            instances_.push_back({m->model, m->normal, m->color, m->uv, m->rim});
        }
    };
    emit(into, cacheGroups_);
    std::vector<const MeshItem*>& pick = picked_;
    // Each box draws only the moving meshes that reach into it.
    for (size_t b = 0; b < boxes.size() && !hidden; ++b) {
        pick.clear();
        for (const MeshItem& m : opaque_)
            if (!m.settled && m.screen.Overlaps(boxes[b])) pick.push_back(&m);
        emit(pick, boxGroups_[b]);
    }
    std::vector<Group> one;
    for (const MeshItem& m : transparent_) {
        MeshItem both = m;
        both.cull = 0;  // see-through shells show their inside
        pick.assign(1, &both);
        one.clear();
        emit(pick, one);
        transGroups_.push_back(one[0]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instVbo_);
    const size_t bytes = instances_.size() * sizeof(Instance);
    // Replaced only when it must grow (see SpriteBatch::Upload).
    if (bytes > instBytes_ || instBytes_ == 0) {
        instBytes_ = std::max({instBytes_ * 2, bytes, sizeof(Instance)});
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instBytes_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (hidden) UpdateCache(ctx);
}

void SceneRenderer::Submit(RenderContext& ctx, int box) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    current_ = -1;
    cullState_ = -1;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ctx.atlas->Texture());
    // The resting copy covers every pixel and its depth; without it the target starts clear.
    const bool rested = DrawResting(ctx);
    if (!rested) {
        glClearColor(clear_.r, clear_.g, clear_.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (box <= 0) {
        boxInstances_ = 0;
        boxTriangles_ = 0;
    }
    if (box >= 0 && size_t(box) < boxGroups_.size())
        for (const Group& g : boxGroups_[size_t(box)]) {
            DrawGroup(g);
            boxInstances_ += g.count;
            boxTriangles_ += (long long)g.count * meshes_.Get(g.mesh, g.lod).count / 3;
        }
    SetCull(0);
    glBindVertexArray(0);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    ctx.batch->Replay(shadowFrom_, shadowTo_, [](int) {});
    ctx.batch->Replay(sortedFrom_, sortedTo_, [&](int index) {
        current_ = -1;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, ctx.atlas->Texture());
        const MeshItem& m = transparent_[size_t(index)];
        const glm::ivec4 r = ctx.region;
        if (r.z > 0 && !m.screen.Overlaps(DamageTracker::Rect{r.x, r.y, r.x + r.z, r.y + r.w})) return;
        DrawGroup(transGroups_[size_t(index)]);
        SetCull(0);
        glBindVertexArray(0);
    });
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

bool SceneRenderer::WarmUp(int step, GLuint atlasTex, int w, int h) {
    // Every program, level of detail and face culling the 3D pass can meet,
    // drawn once as a speck in the corner: a software driver compiles each
    // state combination on first use and uploads each mesh on first sight.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (step == 0) {
        // The resting-mesh copy at this view size, and its colour and depth copy into the view.
        if (!EnsureCache(w, h)) return true;
        glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo_);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, cacheFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
        glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        cached_.clear();  // holds nothing drawn
        guessedViewProj_ = glm::mat4(0.0f);
        return false;
    }
    const int variant = step - 1;
    if (variant >= 4) return true;
    viewProj_ = glm::mat4(1.0f);
    camPos_ = glm::vec3(0.0f, 0.0f, -1.0f);
    const Instance speck{glm::scale(glm::mat4(1.0f), glm::vec3(1e-3f)), glm::mat3(1.0f), glm::vec4(1.0f),
                         glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), 0.0f};
    glBindBuffer(GL_ARRAY_BUFFER, instVbo_);
    instBytes_ = std::max(instBytes_, sizeof(Instance));
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Instance), &speck);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTex);
    current_ = -1;
    cullState_ = -1;
    for (int pass = 0; pass < 2; ++pass) {
        // Opaque, then see-through (blended, depth kept).
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(pass == 0 ? GL_TRUE : GL_FALSE);
        if (pass == 0) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        for (int lod = 0; lod < MeshCache::kLods; ++lod)
            for (int kind = 0; kind <= int(eng::MeshKind::Torus); ++kind)
                for (int cull = 0; cull < (pass == 0 ? 3 : 1); ++cull)
                    DrawGroup({variant, cull, eng::MeshKind(kind), lod, 0, 1});
    }
    SetCull(0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    current_ = -1;
    return variant == 3;
}

void SceneRenderer::SetCull(int state) {
    if (state == cullState_) return;
    if (state == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        if (cullState_ <= 0) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        // The view flips handedness (the camera looks along +z), so a shape
        // wound anticlockwise outside faces the screen clockwise; a top-down
        // target flips it back.
        glFrontFace((state == 1) != topDown_ ? GL_CW : GL_CCW);
    }
    cullState_ = state;
}

// Draws one run of instances with a single call. It leaves the mesh's vertex array bound, so
// callers unbind it when they are done.
void SceneRenderer::DrawGroup(const Group& g) {
    UseLit(g.variant);
    SetCull(g.cull);
    MeshCache::Gpu& mesh = meshes_.Get(g.mesh, g.lod);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instVbo_);
    // Attribute enables and divisors are stored in the vertex array, so setting them once for each
    // mesh is enough. Divisor 1 moves to the next value per instance instead of per vertex.
    if (!mesh.instanced) {
        for (GLuint loc = 3; loc <= 12; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        mesh.instanced = true;
    }
    // No base instance in GLES 3.0: the per-instance attributes point at the group.
    const size_t base = size_t(g.first) * sizeof(Instance);
    const GLsizei st = sizeof(Instance);
    auto at = [&](GLuint loc, int n, size_t off) {
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, st, reinterpret_cast<const void*>(base + off));
    };
    // A matrix attribute takes one location for each column: the model matrix uses 3 to 6 and the
    // normal matrix 7 to 9, matching the layout in the vertex shader.
    for (GLuint c = 0; c < 4; ++c) at(3 + c, 4, offsetof(Instance, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c) at(7 + c, 3, offsetof(Instance, normal) + c * sizeof(glm::vec3));
    at(10, 4, offsetof(Instance, color));
    at(11, 4, offsetof(Instance, uv));
    at(12, 1, offsetof(Instance, rim));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, g.count);
}

// Records one flat blob for each billboard that faces the camera. Without the shadow sprite
// nothing is recorded and the range stays empty.
void SceneRenderer::DrawShadows(RenderContext& ctx) {
    // Soft contact blobs under billboard items make them sit on the counter.
    const IconAtlas::Region r = ctx.atlas->Get("ui:shadow");
    if (!r.valid) return;
    ctx.batch->Begin(viewProj_);
    for (const Sorted& s : sorted_) {
        if (s.kind != 0) continue;
        const auto* b = static_cast<const eng::Billboard*>(s.what);
        if (!b->faceCamera) continue;
        const eng::Transform& t = b->gameObject()->transform;
        const glm::vec3 sc = t.LossyScale();
        // Absolute values keep the blob the right way round and below the item when its scale is
        // mirrored.
        const glm::vec2 size = b->size * glm::vec2(std::fabs(sc.x), std::fabs(sc.y));
        // On the plane below the item, facing up, squashed along the view.
        const glm::vec3 c = t.Position() - glm::vec3(0.0f, size.y * 0.45f, 0.0f);
        // Half extents along world x and z. An item 1 by 1 at height 2 gets a blob at height 1.55
        // that is 0.84 wide and 0.44 deep.
        const glm::vec3 ax(size.x * 0.42f, 0.0f, 0.0f), az(0.0f, 0.0f, size.x * 0.22f);
        SpriteBatch::Quad q;
        q.SetCorners(c, ax, az);
        q.uvMin = r.uvMin;
        q.uvMax = r.uvMax;
        // Follows the item's own alpha, so the shadow fades out with it.
        q.color = {1.0f, 1.0f, 1.0f, 0.22f * b->material.color.a};
        q.texture = ctx.atlas->Texture();
        ctx.batch->Add(q);
    }
    ctx.batch->Flush();
}

void SceneRenderer::DrawBillboard(const eng::Billboard& b, RenderContext& ctx) {
    const IconAtlas::Region r = ctx.atlas->Get(b.material.mainTexture.id);
    const eng::Transform& t = b.gameObject()->transform;
    const glm::vec3 sc = t.LossyScale();
    // The sign of the scale is kept, so a negative one mirrors the picture.
    glm::vec2 size = b.size * glm::vec2(sc.x, sc.y);
    const glm::vec3 right = b.faceCamera ? camRight_ : t.Right();
    const glm::vec3 up = b.faceCamera ? camUp_ : t.Up();
    const glm::vec3 c = t.Position();
    const glm::vec3 hx = right * size.x * 0.5f, hy = up * size.y * 0.5f;
    SpriteBatch::Quad q;
    q.SetCorners(c, hx, hy);
    // Without a valid picture the quad falls back to the white sprite and shows as a block of the
    // material colour.
    const IconAtlas::Region w = r.valid ? r : ctx.atlas->White();
    q.uvMin = w.uvMin;
    q.uvMax = w.uvMax;
    q.solid = !r.valid;
    q.color = b.material.color;
    q.texture = ctx.atlas->Texture();
    ctx.batch->Add(q);
}

void SceneRenderer::DrawText3D(const eng::Text3D& t, RenderContext& ctx) {
    if (t.text.empty()) return;
    const glm::vec3 c = t.gameObject()->transform.Position();
    const float dist = ortho_ ? 1.0f : std::max(glm::dot(c - camPos_, camFwd_), 0.1f);
    const float sc = t.gameObject()->transform.LossyScale().y;
    const float linePx = std::max(t.size * sc * pxPerUnitAt1_ / dist, 1e-6f);
    // A far or small label still reads: its resting size grows to the smallest
    // legible line; its own scale (a pop or a rise) still plays on top.
    const float own = std::fabs(t.gameObject()->transform.localScale.y);
    const float restPx = own > 1e-6f ? linePx / own : 0.0f;
    const float shownPx = restPx > 0.0f ? std::max(restPx, float(TextFit::kMin3DPx)) * own : linePx;
    // Even pixel sizes keep the cache small while the camera moves.
    const int px = std::clamp(int(std::lround(shownPx / 2.0f)) * 2, TextFit::kMin3DPx, 160);
    const int outline = t.outline ? std::max(1, px / 12) : 0;
    const auto* e =
        ctx.text->Get(TextCache::StripTags(t.text), px, 0, TextCache::Align(int(t.align)), outline);
    if (!e) return;
    const float unitsPerPx = t.size * sc * (shownPx / linePx) / float(px);
    const float w = e->w * unitsPerPx, h = e->h * unitsPerPx;
    if (t.fitWidth > 0.0f && w > t.fitWidth * std::fabs(sc))
        return;  // small print that would spill off its board
    float x0 = -w * 0.5f;
    if (t.align == eng::Text::Left) x0 = 0.0f;
    if (t.align == eng::Text::Right) x0 = -w;
    SpriteBatch::Quad q;
    q.corners[0] = c + camRight_ * x0 - camUp_ * (h * 0.5f);
    q.corners[1] = c + camRight_ * (x0 + w) - camUp_ * (h * 0.5f);
    q.corners[2] = c + camRight_ * (x0 + w) + camUp_ * (h * 0.5f);
    q.corners[3] = c + camRight_ * x0 + camUp_ * (h * 0.5f);
    q.mode = SpriteBatch::TextRG;
    q.color = t.color;
    q.outline = t.outlineColor;
    q.uvMin = e->uvMin;
    q.uvMax = e->uvMax;
    q.texture = ctx.atlas->Texture();
    ctx.batch->Add(q);
}

// Works out the effect's particles afresh for this frame and records a quad for each. The
// particles_ list is a scratch buffer kept between calls to reuse its memory.
void SceneRenderer::DrawParticles(const eng::ParticleEffect& fx, RenderContext& ctx) {
    particles_.clear();
    ParticleSim::Evaluate(ParticleSim::From(fx), particles_);
    const glm::vec3 c = fx.gameObject()->transform.Position();
    const float sc = fx.gameObject()->transform.LossyScale().x;
    for (const ParticleSim::Particle& p : particles_) {
        const IconAtlas::Region r = ctx.atlas->Get(std::string(p.sprite));
        // A sprite that cannot be found is drawn as a circle, so the effect still shows.
        const IconAtlas::Region w = r.valid ? r : ctx.atlas->Get("ui:circle");
        // Offsets are measured along the camera's axes, so an effect looks the same from whichever
        // side it is seen.
        const glm::vec3 at = c + (camRight_ * p.offset.x + camUp_ * p.offset.y + camFwd_ * p.offset.z) * sc;
        const float a = glm::radians(p.rotation);
        // Turns the quad in the screen plane: at 90 degrees its x axis points along camera up and
        // its y axis along camera left.
        const glm::vec3 ax = (camRight_ * std::cos(a) + camUp_ * std::sin(a));
        const glm::vec3 ay = (-camRight_ * std::sin(a) + camUp_ * std::cos(a));
        const float half = p.size * sc * 0.5f;
        glm::vec3 hx = ax * half, hy = ay * half;
        glm::vec3 base = at;
        // Makes a taller quad that stands on the particle's position instead of being centred on
        // it. With half = 1, hy is first 2 long, the centre moves up by 1 and hy is halved to 1,
        // so the quad reaches from the position to 2 above it and is 1.2 wide.
        if (p.pivotAtBase) {
            hx = ax * half * 0.6f;
            hy = ay * half * 2.0f;
            base = at + hy * 0.5f;
            hy *= 0.5f;
        }
        SpriteBatch::Quad q;
        q.SetCorners(base, hx, hy);
        q.uvMin = w.uvMin;
        q.uvMax = w.uvMax;
        q.color = p.color;
        q.texture = ctx.atlas->Texture();
        ctx.batch->Add(q);
    }
}

}  // namespace rnd
