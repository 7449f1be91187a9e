/*
 * Draws one camera's view of the persistent and active scenes. Draw stores the camera's vectors,
 * then Collect walks the object trees and splits their components into opaque_ and sorted_. Solid
 * meshes are drawn first, then the shadow blobs, then sorted_ from far to near with blending.
 * Meshes use the lit_ programs while everything else becomes quads in ctx.batch, so going from
 * quads to a mesh means flushing the batch and resetting current_. Init has to succeed before the
 * first Draw.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Text3D.h"
#include "render/IconAtlas.h"
#include "render/SpriteBatch.h"
#include "render/TextCache.h"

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
uniform mat4 uModel, uViewProj;
uniform mat3 uNormal;
uniform float uRim; uniform vec3 uLight; uniform vec3 uCam;
out vec3 vLight; out vec3 vAdd; out vec2 vUv;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vUv = aUv;
  gl_Position = uViewProj * w;
#ifdef UNLIT
  vLight = vec3(1.0); vAdd = vec3(0.0);
#else
  vec3 n = normalize(uNormal * aNormal);
  vec3 v = normalize(uCam - w.xyz);
  float wrap = clamp((dot(n, uLight) + 0.35) / 1.35, 0.0, 1.0);
  wrap = wrap * wrap * (3.0 - 2.0 * wrap);
  vec3 sky = vec3(1.0, 0.97, 0.93), ground = vec3(0.86, 0.70, 0.60);
  vec3 hemi = mix(ground, sky, n.y * 0.5 + 0.5);
  vLight = hemi * 0.52 + vec3(1.0, 0.95, 0.86) * wrap * 0.58;
  float sp = max(dot(n, normalize(uLight + v)), 0.0);
  sp *= sp; sp *= sp; sp *= sp; sp *= sp; sp *= sp;  // ^32 without pow
  float rim = 1.0 - abs(dot(n, v));
  vAdd = vec3(1.0, 0.95, 0.85) * sp * 0.12 + vec3(1.0, 0.78, 0.38) * (rim * rim * uRim * 0.85);
#endif
}
)";

// The output is premultiplied by alpha, as the GL_ONE, GL_ONE_MINUS_SRC_ALPHA blending expects.
// The texel is first divided by its own alpha, with 1e-3 guarding against a division by zero, then
// laid over the material colour: at t.a 0 the plain colour shows, at 1 the texture tinted by it.
const char* kLitFs = R"(
uniform vec4 uColor; uniform sampler2D uTex; uniform vec4 uUv;
in vec3 vLight; in vec3 vAdd; in vec2 vUv;
out vec4 oColor;
void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  vec4 t = texture(uTex, mix(uUv.xy, uUv.zw, vUv));
  base.rgb = mix(base.rgb, t.rgb / max(t.a, 1e-3) * base.rgb, t.a);
#endif
  oColor = vec4(min(base.rgb * vLight + vAdd, vec3(1.0)) * base.a, base.a);
}
)";

// Looks at this object alone. Descendants need no test of their own because Collect stops at the
// canvas.
bool UnderCanvasHere(const eng::GameObject* go) { return go->GetComponent<eng::Canvas>() != nullptr; }

}  // namespace

// Builds four variants from the same two sources. The defines go after the #version line, which
// GLSL ES wants first. The index is the bit pair DrawMesh works out, so 3 is both textured and
// unlit. The first variant that fails to build ends the loop, and the later ones stay unbuilt.
bool SceneRenderer::Init(std::string* error) {
    for (int i = 0; i < 4; ++i) {
        std::string defs;
        if (i & 1) defs += "#define TEXTURED\n";
        if (i & 2) defs += "#define UNLIT\n";
        const std::string vs = "#version 300 es\nprecision highp float;\n" + defs + kLitVs;
        const std::string fs = "#version 300 es\nprecision highp float;\n" + defs + kLitFs;
        Lit& l = lit_[i];
        if (!l.prog.Build(vs.c_str(), fs.c_str(), error)) return false;
        l.uModel = l.prog.Uniform("uModel");
        l.uViewProj = l.prog.Uniform("uViewProj");
        l.uNormal = l.prog.Uniform("uNormal");
        l.uColor = l.prog.Uniform("uColor");
        l.uTex = l.prog.Uniform("uTex");
        l.uUv = l.prog.Uniform("uUv");
        l.uRim = l.prog.Uniform("uRim");
        l.uLight = l.prog.Uniform("uLight");
        l.uCam = l.prog.Uniform("uCam");
    }
    return true;
}

// Binds a program only when the variant changes, and sends the values shared by the whole frame
// along with it. Uniforms belong to their program, so each switch sends them again. current_ must
// be -1 whenever the camera has changed or something else may have bound a program; otherwise the
// early return keeps stale state.
void SceneRenderer::UseLit(int variant) {
    if (variant == current_) return;
    current_ = variant;
    const Lit& l = lit_[variant];
    l.prog.Use();
    glUniformMatrix4fv(l.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
    // Points from the surface towards the light, because the shader uses dot(n, uLight) as the
    // cosine for the lit side.
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.55f));
    glUniform3fv(l.uLight, 1, glm::value_ptr(light));
    glUniform3fv(l.uCam, 1, glm::value_ptr(camPos_));
    glUniform1i(l.uTex, 0);
}

// An inactive object drops its whole subtree, a disabled component only itself. Depth is measured
// along the camera's forward axis to the object's position, so a large mesh sorts by its origin
// and not by its nearest point.
void SceneRenderer::Collect(eng::GameObject* go, bool underCanvas) {
    if (!go->ActiveSelf()) return;
    underCanvas = underCanvas || UnderCanvasHere(go);
    if (!underCanvas) {
        for (const auto& c : go->Components()) {
            eng::Component* comp = c.get();
            if (comp->IsDestroyRequested() || !comp->Enabled()) continue;
            const glm::vec3 p = go->transform.Position();
            const float depth = glm::dot(p - camPos_, camFwd_);
            if (auto* m = dynamic_cast<eng::MeshRenderer*>(comp)) {
                // Texture alpha has no say here, since the shader outputs only the material's
                // alpha.
                if (m->material.color.a >= 0.999f)
                    opaque_.push_back(m);
                else
                    sorted_.push_back({depth, 3, m});
            } else if (auto* b = dynamic_cast<eng::Billboard*>(comp)) {
                // The kind must name the exact type of the stored pointer, because the draw loops
                // cast it straight back from void.
                sorted_.push_back({depth, 0, b});
            } else if (auto* t = dynamic_cast<eng::Text3D*>(comp)) {
                // The small bias settles ties at one spot: with a depth of 5, a billboard stays at
                // 5, its text gets 4.99 and particles 4.98, so they are drawn in that order and
                // the particles end on top.
                sorted_.push_back({depth - 0.01f, 1, t});
            } else if (auto* fx = dynamic_cast<eng::ParticleEffect*>(comp)) {
                if (fx->IsPlaying()) sorted_.push_back({depth - 0.02f, 2, fx});
            }
        }
    }
    // UI subtrees are the UI pass's; nothing 3D is drawn from inside a canvas.
    if (underCanvas) return;
    for (eng::GameObject* ch : go->Children()) Collect(ch, underCanvas);
}

// The camera fields have to be set before Collect, which measures depth with them. The two lists
// hold plain pointers into the scenes, so no component may be destroyed until this returns.
void SceneRenderer::Draw(eng::Engine& e, eng::Camera& cam, RenderContext& ctx) {
    view_ = cam.View();
    proj_ = cam.Projection();
    viewProj_ = proj_ * view_;
    const eng::Transform& ct = cam.transform();
    camPos_ = ct.Position();
    camRight_ = ct.Right();
    camUp_ = ct.Up();
    camFwd_ = ct.Forward();
    ortho_ = cam.orthographic;
    // A view is 2 * orthographicSize units high, or 2 * tan(fov / 2) units at distance 1 in
    // perspective. With 960 pixels, an orthographic size of 5 gives 96 pixels per unit; a 60
    // degree field of view gives about 831 at distance 1 and 83 at distance 10.
    pxPerUnitAt1_ = ortho_ ? ctx.view.y / (2.0f * cam.orthographicSize)
                           : ctx.view.y / (2.0f * std::tan(glm::radians(cam.fieldOfView) * 0.5f));

    opaque_.clear();
    sorted_.clear();
    for (eng::GameObject* r : e.PersistentScene().Roots()) Collect(r, false);
    // Without an active scene the persistent objects are still drawn.
    if (e.ActiveScene())
        for (eng::GameObject* r : e.ActiveScene()->Roots()) Collect(r, false);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Makes the first mesh bind its program and upload this call's camera.
    current_ = -1;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ctx.atlas->Texture());
    // Near to far, so the depth test rejects hidden pixels before shading them.
    std::stable_sort(opaque_.begin(), opaque_.end(), [this](const eng::MeshRenderer* a, const eng::MeshRenderer* b) {
        return glm::dot(a->gameObject()->transform.Position() - camPos_, camFwd_) <
               glm::dot(b->gameObject()->transform.Position() - camPos_, camFwd_);
    });
    for (const eng::MeshRenderer* m : opaque_) DrawMesh(*m, ctx);

    // Uses sorted_ before it is sorted, which is fine because only its contents matter here. It
    // leaves blending off and depth writes on, so both are set again below.
    DrawShadows(ctx);

    // Far to near, so edges of emoji and puffs blend over what is behind them.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested against the solid meshes, but not written: quads that overlap or cross
    // would otherwise cut each other off at their transparent corners.
    glDepthMask(GL_FALSE);
    ctx.batch->Begin(viewProj_);
    for (const Sorted& s : sorted_) {
        switch (s.kind) {
            case 0: DrawBillboard(*static_cast<const eng::Billboard*>(s.what), ctx); break;
            case 1: DrawText3D(*static_cast<const eng::Text3D*>(s.what), ctx); break;
            case 2: DrawParticles(*static_cast<const eng::ParticleEffect*>(s.what), ctx); break;
            case 3:
                // The quads queued so far are farther away and must reach the screen before this
                // mesh. The batch may have left another program or texture bound, so both are set
                // up again.
                ctx.batch->Flush();
                current_ = -1;
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, ctx.atlas->Texture());
                DrawMesh(*static_cast<const eng::MeshRenderer*>(s.what), ctx);
                break;
        }
    }
    ctx.batch->Flush();
    // glClear does not touch the depth buffer while this mask is off, so it must not stay off
    // after the pass.
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawMesh(const eng::MeshRenderer& m, RenderContext& ctx) {
    glm::mat4 model = m.gameObject()->transform.WorldMatrix();
    const float blink = m.GetBlendShapeWeight("Blink");
    // A blink flattens the mesh along its own y axis: a weight of 50 scales it to 0.5, and 100
    // stops at 0.04. A scale of 0 would leave the matrix without an inverse, which the normals
    // need next.
    if (blink > 0.0f) model = model * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, std::max(0.04f, 1.0f - blink / 100.0f), 1.0f));
    // Under uneven scale, such as the blink, the model matrix itself would tilt the normals off
    // the surface.
    const glm::mat3 nm = glm::inverseTranspose(glm::mat3(model));
    IconAtlas::Region r;
    if (!m.material.mainTexture.Empty()) r = ctx.atlas->Get(m.material.mainTexture.id);
    // The textured bit depends on the atlas returning a valid region, so a texture it cannot
    // supply falls back to the plain colour.
    UseLit((r.valid ? 1 : 0) | (m.material.unlit ? 2 : 0));
    const Lit& l = lit_[current_];
    glUniformMatrix4fv(l.uModel, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(l.uNormal, 1, GL_FALSE, glm::value_ptr(nm));
    glUniform4fv(l.uColor, 1, glm::value_ptr(m.material.color));
    glUniform4f(l.uUv, r.uvMin.x, r.uvMin.y, r.uvMax.x, r.uvMax.y);
    glUniform1f(l.uRim, m.material.GetInt("_RimEnabled") == 1 ? 1.0f : 0.0f);
    const MeshCache::Gpu& g = meshes_.Get(m.mesh);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    // The index buffer binding is part of the vertex array, so unbinding keeps later buffer calls
    // from changing this mesh.
    glBindVertexArray(0);
}

void SceneRenderer::DrawShadows(RenderContext& ctx) {
    // Soft contact blobs under billboard items make them sit on the counter.
    const IconAtlas::Region r = ctx.atlas->Get("ui:shadow");
    // Leaves before any GL state is touched, so a missing sprite costs only the shadows.
    if (!r.valid) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    ctx.batch->Begin(viewProj_);
    for (const Sorted& s : sorted_) {
        if (s.kind != 0) continue;
        const auto* b = static_cast<const eng::Billboard*>(s.what);
        if (!b->faceCamera) continue;
        const eng::Transform& t = b->gameObject()->transform;
        const glm::vec3 sc = t.LossyScale();
        // A mirrored item has a negative scale; without the absolute values its blob would land
        // above it.
        const glm::vec2 size = b->size * glm::vec2(std::fabs(sc.x), std::fabs(sc.y));
        // On the plane below the item, facing up, squashed along the view.
        const glm::vec3 c = t.Position() - glm::vec3(0.0f, size.y * 0.45f, 0.0f);
        // The axes are the world's, not the camera's, so the blob stays flat. A 1 by 1 item at
        // height 2 gets a blob at 1.55, 0.84 wide and 0.44 deep.
        const glm::vec3 ax(size.x * 0.42f, 0.0f, 0.0f), az(0.0f, 0.0f, size.x * 0.22f);
        SpriteBatch::Quad q;
        q.corners[0] = c - ax - az;
        q.corners[1] = c + ax - az;
        q.corners[2] = c + ax + az;
        q.corners[3] = c - ax + az;
        q.uvMin = r.uvMin;
        q.uvMax = r.uvMax;
        // The shadow fades with its item: at alpha 0.5 it is 0.11.
        q.color = {1.0f, 1.0f, 1.0f, 0.22f * b->material.color.a};
        q.texture = ctx.atlas->Texture();
        ctx.batch->Add(q);
    }
    ctx.batch->Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawBillboard(const eng::Billboard& b, RenderContext& ctx) {
    const IconAtlas::Region r = ctx.atlas->Get(b.material.mainTexture.id);
    const eng::Transform& t = b.gameObject()->transform;
    const glm::vec3 sc = t.LossyScale();
    // The sign of the scale is kept, so a negative one mirrors the sprite.
    glm::vec2 size = b.size * glm::vec2(sc.x, sc.y);
    // Taking the camera's axes makes the quad parallel to the view plane, not turned towards the
    // camera's position.
    const glm::vec3 right = b.faceCamera ? camRight_ : t.Right();
    const glm::vec3 up = b.faceCamera ? camUp_ : t.Up();
    const glm::vec3 c = t.Position();
    const glm::vec3 hx = right * size.x * 0.5f, hy = up * size.y * 0.5f;
    SpriteBatch::Quad q;
    q.corners[0] = c - hx - hy;
    q.corners[1] = c + hx - hy;
    q.corners[2] = c + hx + hy;
    q.corners[3] = c - hx + hy;
    const IconAtlas::Region w = r.valid ? r : ctx.atlas->White();
    q.uvMin = w.uvMin;
    q.uvMax = w.uvMax;
    q.color = b.material.color;
    q.texture = ctx.atlas->Texture();
    ctx.batch->Add(q);
}

// Rasterises the string at about its size on screen, then scales the result back to world units,
// so it stays sharp as the distance changes.
void SceneRenderer::DrawText3D(const eng::Text3D& t, RenderContext& ctx) {
    if (t.text.empty()) return;
    const glm::vec3 c = t.gameObject()->transform.Position();
    // The floor of 0.1 keeps text beside or behind the camera from dividing by zero or a negative
    // distance. Orthographic size does not change with distance, hence 1.
    const float dist = ortho_ ? 1.0f : std::max(glm::dot(c - camPos_, camFwd_), 0.1f);
    const float sc = t.gameObject()->transform.LossyScale().y;
    const float linePx = t.size * sc * pxPerUnitAt1_ / dist;
    // Even pixel sizes keep the cache small while the camera moves.
    const int px = std::clamp(int(std::lround(linePx / 2.0f)) * 2, 8, 160);
    const int outline = t.outline ? std::max(1, px / 12) : 0;
    const auto* e = ctx.text->Get(TextCache::StripTags(t.text), px, 0, TextCache::Align(int(t.align)), outline);
    // Text made only of tags passes the first test but is empty once stripped.
    if (!e) return;
    // Dividing by the rounded px, not linePx, means that rounding and clamping affect sharpness
    // but never the world size. For a size of 0.5 at 83.1 pixels, px is 84 and each pixel covers
    // 0.5 / 84 units.
    const float unitsPerPx = t.size * sc / float(px);
    const float w = e->w * unitsPerPx, h = e->h * unitsPerPx;
    // Offset of the left edge from the object's position: a width of 2 gives -1 when centred, 0
    // for left and -2 for right. Vertically the block is always centred.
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

void SceneRenderer::DrawParticles(const eng::ParticleEffect& fx, RenderContext& ctx) {
    // Evaluate appends, so the last effect's sprites must go first; the member vector keeps its
    // storage between effects.
    particles_.clear();
    ParticleSim::Evaluate(ParticleSim::From(fx), particles_);
    const glm::vec3 c = fx.gameObject()->transform.Position();
    const float sc = fx.gameObject()->transform.LossyScale().x;
    for (const ParticleSim::Particle& p : particles_) {
        const IconAtlas::Region r = ctx.atlas->Get(std::string(p.sprite));
        const IconAtlas::Region w = r.valid ? r : ctx.atlas->Get("ui:circle");
        // Offsets follow the camera's axes, so the effect faces the viewer from any side, and a
        // negative z brings a sprite nearer.
        const glm::vec3 at = c + (camRight_ * p.offset.x + camUp_ * p.offset.y + camFwd_ * p.offset.z) * sc;
        const float a = glm::radians(p.rotation);
        // Turns the camera's right and up within the view plane. At 90 degrees ax is camera up and
        // ay is camera left, a counter-clockwise turn.
        const glm::vec3 ax = (camRight_ * std::cos(a) + camUp_ * std::sin(a));
        const glm::vec3 ay = (-camRight_ * std::sin(a) + camUp_ * std::cos(a));
        const float half = p.size * sc * 0.5f;
        glm::vec3 hx = ax * half, hy = ay * half;
        glm::vec3 base = at;
        // A ray keeps its height but is 0.6 as wide, with its bottom edge on the particle's
        // position. With size 2 and scale 1, half is 1, hx is 0.6 long and hy ends at 1, with base
        // 1 along ay, so the quad reaches from 0 to 2 along ay.
        if (p.pivotAtBase) {
            hx = ax * half * 0.6f;
            hy = ay * half * 2.0f;
            base = at + hy * 0.5f;
            hy *= 0.5f;
        }
        SpriteBatch::Quad q;
        q.corners[0] = base - hx - hy;
        q.corners[1] = base + hx - hy;
        q.corners[2] = base + hx + hy;
        q.corners[3] = base - hx + hy;
        q.uvMin = w.uvMin;
        q.uvMax = w.uvMax;
        q.color = p.color;
        q.texture = ctx.atlas->Texture();
        ctx.batch->Add(q);
    }
}

}  // namespace rnd
