/*
 * Turns the UI hierarchy into batched quads. Draw gathers and sorts the canvases, then Node walks
 * down each one, drawing an object's own components before its children and passing alpha and
 * transform down by value. DrawImage, DrawText and DrawParticles work in canvas units, and Emit
 * converts their rects to view pixels and adds them to the batch. The scale, view, tints and clip
 * state are members set up by Draw and shared by the helpers, so those only make sense during a
 * Draw call.
 */
#include "render/gles/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectMask.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Text.h"
#include "render/gles/IconAtlas.h"
#include "render/gles/TextCache.h"
#include "render/gles/TextFit.h"

namespace rnd {

namespace {

// glm takes columns, so the first two values are where the x axis lands: 90 degrees sends (1, 0)
// to (0, 1).
glm::mat2 Rot(float deg) {
    const float a = glm::radians(deg), c = std::cos(a), s = std::sin(a);
    return glm::mat2(c, s, -s, c);
}

// True for the sprite ids drawn by the rounded mask instead of an atlas picture. A circle or pill
// overrides the radius with half the short side, so 300 x 92 gives 46. "ui:round" keeps a radius
// that is already set and otherwise takes up to 28, less on a small rect. Other ids leave
// radiusOut alone.
bool IsShapeSprite(const std::string& id, float& radiusOut, glm::vec2 half) {
    const float m = std::min(half.x, half.y);
    if (id == "ui:circle" || id == "ui:pill") {
        radiusOut = m;
        return true;
    }
    if (id == "ui:round") {
        if (radiusOut <= 0.0f) radiusOut = std::min(m, 28.0f);
        return true;
    }
    return false;
}

}  // namespace

void UiRenderer::Draw(eng::Engine& e, RenderContext& ctx) {
    scale_ = eng::Canvas::ScaleFactor(ctx.view);
    view_ = ctx.view;
    clipping_ = false;
    canvases_.clear();
    tints_.clear();
    e.PersistentScene().FindObjectsOfType<eng::Canvas>(canvases_);
    if (e.ActiveScene()) e.ActiveScene()->FindObjectsOfType<eng::Canvas>(canvases_);
    canvases_.erase(
        std::remove_if(canvases_.begin(), canvases_.end(), [](eng::Canvas* c) { return !c->Enabled(); }),
        canvases_.end());
    // A stable sort keeps canvases with equal sortOrder in the order they were gathered, so they
    // don't swap places between frames.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const eng::Canvas* a, const eng::Canvas* b) { return a->sortOrder < b->sortOrder; });

    // Maps view pixels to clip space with the origin at -1, -1: on a view 1080 wide, x = 540 gives
    // 2 * 540 / 1080 - 1 = 0.
    const glm::mat4 ortho =
        glm::mat4(2.0f / ctx.view.x, 0, 0, 0, 0, 2.0f / ctx.view.y, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1);
    ctx.batch->Begin(ortho);
    for (eng::Canvas* c : canvases_) {
        eng::GameObject* go = c->gameObject();
        // Node starts at the canvas object, so panels above it are never visited and their alpha
        // has to be folded in here. This matters for a canvas nested under another object.
        const float alpha = go->Parent() ? eng::Panel::EffectiveAlpha(go->Parent()) : 1.0f;
        Node(go, alpha, Affine{}, ctx);
    }
    ctx.batch->Flush();
}

void UiRenderer::Node(eng::GameObject* go, float alpha, const Affine& parentXf, RenderContext& ctx) {
    // Returning here drops the whole subtree, which is why testing the object's own flag is enough
    // during the walk.
    if (!go->ActiveSelf()) return;
    for (eng::Panel* p : go->GetComponents<eng::Panel>())
        if (p->Enabled()) alpha *= std::clamp(p->alpha, 0.0f, 1.0f);
    // 0.002 is about half a step of an 8-bit channel, so nothing below this point would show.
    if (alpha <= 0.002f) return;
    auto* rt = go->GetComponent<eng::RectTransform>();
    Affine xf = parentXf;
    eng::RectTransform::Rect rect;
    if (rt) rect = rt->CanvasRect();
    if (rt) {
        const float zRot = go->transform.LocalEulerAngles().z;
        // Tiny angles are skipped so that xf.m stays exactly the identity; the pixel snapping in
        // DrawText and the cover test in DrawImage compare against it exactly.
        if (std::fabs(zRot) > 0.01f) xf = xf.Then(Affine::About(rt->CanvasPosition(), Rot(zRot)));
    }
    // The tint is stored by image and picked up by DrawImage, so this has to run before the
    // graphic is drawn. That holds for a graphic on this object or below it. Disabled wins over
    // pressed.
    if (auto* b = go->GetComponent<eng::Button>(); b && b->Enabled()) {
        if (eng::Image* g = b->Graphic()) {
            if (!b->IsInteractableInHierarchy())
                tints_[g] = b->disabledTint;
            else if (b->Pressed())
                tints_[g] = b->pressedTint * eng::Color(0.92f, 0.92f, 0.92f, 1.0f);
        }
        // Shrinks the button and its subtree about the rect's centre: a point 100 units from the
        // centre is drawn at 95.
        if (b->Pressed() && b->IsInteractableInHierarchy() && rt)
            xf = xf.Then(Affine::About(rect.Center(), glm::mat2(0.95f)));
    }
    for (const auto& c : go->Components()) {
        eng::Component* comp = c.get();
        if (comp->IsDestroyRequested() || !comp->Enabled()) continue;
        if (auto* img = dynamic_cast<eng::Image*>(comp)) {
            if (rt) DrawImage(*img, *rt, alpha, xf, ctx);
        } else if (auto* t = dynamic_cast<eng::Text*>(comp)) {
            if (rt) DrawText(*t, *rt, alpha, xf, ctx);
        } else if (auto* fx = dynamic_cast<eng::ParticleEffect*>(comp)) {
            // The effect is centred on its own rect, or on that of the nearest ancestor having
            // one, and on the canvas origin if neither exists.
            if (!fx->IsPlaying()) continue;
            glm::vec2 centre = rt ? rect.Center() : glm::vec2(0.0f);
            if (!rt)
                if (auto* prt =
                        go->Parent() ? go->Parent()->GetComponentInParent<eng::RectTransform>() : nullptr)
                    centre = prt->CanvasRect().Center();
            DrawParticles(*fx, centre, alpha, xf, ctx);
        }
    }
    // The mask is set up after this object's own components are drawn, so it clips the children
    // only.
    eng::RectMask* mask = rt ? go->GetComponent<eng::RectMask>() : nullptr;
    if (mask && !mask->Enabled()) mask = nullptr;
    const bool wasClipping = clipping_;
    const glm::ivec4 oldClip = clip_;
    if (mask) {
        // Quads already queued belong to the old clip, so they go out before it changes.
        ctx.batch->Flush();
        const glm::vec2 a = eng::Canvas::CanvasToScreen(rect.min, view_);
        const glm::vec2 b = eng::Canvas::CanvasToScreen(rect.max, view_);
        // Corners are sorted by min and max, then rounded outwards, so a partly covered edge pixel
        // stays visible. Here box holds two corners, while clip_ holds a corner and a size.
        glm::ivec4 box{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                       int(std::ceil(std::max(a.x, b.x))), int(std::ceil(std::max(a.y, b.y)))};
        if (clipping_) {  // nested masks clip to both
            box.x = std::max(box.x, clip_.x);
            box.y = std::max(box.y, clip_.y);
            // The outer clip's size is turned back into a far edge before comparing: x = 100 and
            // width 200 end at 300, so an inner box from 250 to 400 becomes 250 to 300, stored as
            // width 50.
            box.z = std::min(box.z, clip_.x + clip_.z);
            box.w = std::min(box.w, clip_.y + clip_.w);
        }
        // Masks that don't overlap would give a negative size; the clamp makes it an empty box.
        clip_ = {box.x, box.y, std::max(0, box.z - box.x), std::max(0, box.w - box.y)};
        clipping_ = true;
        ctx.batch->SetClip(true, clip_);
    }
    // A nested canvas is skipped because Draw has it in its own list; walking into it here would
    // draw it twice.
    for (eng::GameObject* ch : go->Children())
        if (!ch->GetComponent<eng::Canvas>()) Node(ch, alpha, xf, ctx);
    if (mask) {
        // The children's quads must go out under this mask before the outer clip, or none, is put
        // back for the siblings that follow.
        ctx.batch->Flush();
        clipping_ = wasClipping;
        clip_ = oldClip;
        ctx.batch->SetClip(clipping_, clip_);
    }
}

// Only the corners go through the affine. The local coordinates, half size and radius stay in the
// unrotated space, so the rounded mask turns and shrinks together with the quad. At scale_ 0.5 a
// 300 x 92 pill of radius 46 gets a half size of 75 x 23 and a radius of 23. q is a copy, so the
// caller's radius and softness are not scaled twice.
void UiRenderer::Emit(glm::vec2 mn, glm::vec2 mx, glm::vec2 centre, glm::vec2 half, const Affine& xf,
                      RenderContext& ctx, SpriteBatch::Quad q) {
    const glm::vec2 cs[4] = {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = eng::Canvas::CanvasToScreen(xf.Apply(cs[i]), ctx.view);
        q.corners[i] = glm::vec3(p, 0.0f);
    }
    q.localMin = (mn - centre) * scale_;
    q.localMax = (mx - centre) * scale_;
    q.halfSize = half * scale_;
    q.radius *= scale_;
    q.softness *= scale_;
    ctx.batch->Add(q);
}

void UiRenderer::DrawImage(const eng::Image& img, const eng::RectTransform& rt, float alpha, const Affine& xf,
                           RenderContext& ctx) {
    eng::RectTransform::Rect r = rt.CanvasRect();
    glm::vec2 half = r.Size() * 0.5f;
    // An empty rect draws nothing, and this also keeps the aspect division below away from zero.
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    eng::Color col = img.color;
    if (auto it = tints_.find(&img); it != tints_.end()) col *= it->second;
    col.a *= alpha;
    if (col.a <= 0.002f) return;

    float radius = img.cornerRadius;
    const bool shape = IsShapeSprite(img.sprite.id, radius, half);
    IconAtlas::Region reg;
    if (!shape && !img.sprite.Empty()) reg = ctx.atlas->Get(img.sprite.id);
    // Must be read before the fallback replaces reg, or a flat colour could no longer be told from
    // a picture.
    const bool plain = !reg.valid;  // no picture: a flat colour
    if (!reg.valid) reg = ctx.atlas->White();
    if (reg.valid && img.preserveAspect && !shape && !img.sprite.Empty() && reg.aspect > 0.0f) {
        // Fit the picture inside the rect, centred.
        const float rectAspect = half.x / half.y;
        // A square picture in a 200 x 100 rect has a rect aspect of 2 against 1, so half.x becomes
        // 50 and the picture is drawn 100 x 100. r is rebuilt to match, since the shadow and Emit
        // use its corners.
        if (rectAspect > reg.aspect)
            half.x = half.y * reg.aspect;
        else
            half.y = half.x / reg.aspect;
        const glm::vec2 c = r.Center();
        r.min = c - half;
        r.max = c + half;
    }
    const bool rounded = shape || radius > 0.0f;

    SpriteBatch::Quad q;
    q.texture = ctx.atlas->Texture();
    const glm::vec2 c = r.Center();
    if (img.shadow) {
        // A soft warm shadow a little below the panel.
        const float blur = std::clamp(std::min(half.x, half.y) * 0.18f, 6.0f, 22.0f);
        const glm::vec2 off(0.0f, -blur * 0.6f);
        SpriteBatch::Quad s = q;
        const IconAtlas::Region w = ctx.atlas->White();
        s.uvMin = w.uvMin;
        s.uvMax = w.uvMax;
        s.color = {0.36f, 0.2f, 0.1f, 0.28f * col.a};
        s.shaped = true;
        s.solid = true;
        // A badge picture is a disc filling its rect: its shadow is round, not the rect's square.
        const bool disc = img.sprite.id.rfind("badge:", 0) == 0;
        s.radius = disc ? std::min(half.x, half.y) : rounded ? std::max(radius, 1.0f) : 1.0f;
        s.softness = blur;
        if (plain && col.a >= 0.999f && img.fillMethod == eng::Image::None) {
            // An opaque flat panel hides its shadow's middle: inside its
            // corners, and two pixels in from its soft edge, nothing shows.
            const glm::vec2 in = glm::vec2((rounded ? radius : 0.0f) + 2.0f / scale_);
            // Emit scales radius and softness but leaves the hole alone, so it is scaled here,
            // relative to the shadow's centre and not the panel's.
            s.holeMin = (r.min + in - (c + off)) * scale_;
            s.holeMax = (r.max - in - (c + off)) * scale_;
        }
        // The quad reaches past the rect so the blur has room to fade, while the shape itself is
        // drawn in: with a blur of 10 the quad grows by 12 per side and the shape shrinks by 3.
        Emit(r.min + off - glm::vec2(blur * 1.2f), r.max + off + glm::vec2(blur * 1.2f), c + off,
             half - glm::vec2(blur * 0.3f), xf, ctx, s);
    }
    q.uvMin = reg.uvMin;
    q.uvMax = reg.uvMax;
    q.color = col;
    q.solid = plain;
    q.shaped = rounded;
    q.radius = rounded ? radius : 0.0f;
    if (img.fillMethod != eng::Image::None) {
        q.fill = img.fillMethod == eng::Image::Horizontal ? SpriteBatch::Horizontal
                 : img.fillMethod == eng::Image::Vertical ? SpriteBatch::Vertical
                                                          : SpriteBatch::Radial;
        q.fillAmount = img.EffectiveFill();
        q.fillOrigin = img.fillOrigin;
        // The shadow has been emitted by now, so an empty bar loses its fill but keeps its shadow.
        if (q.fillAmount <= 0.0f) return;
    }
    // Each condition rules out a case where something behind could show through: a picture, round
    // corners, a partial fill, translucency, a clip, or a rotated or scaled rect.
    if (plain && !rounded && q.fill == SpriteBatch::NoFill && col.a >= 0.999f && !clipping_ &&
        xf.m == glm::mat2(1.0f)) {
        // An opaque flat panel over the whole view (a fade at its darkest)
        // hides everything drawn before it, which need not be drawn at all.
        const glm::vec2 a = eng::Canvas::CanvasToScreen(r.min + xf.t, ctx.view);
        const glm::vec2 b = eng::Canvas::CanvasToScreen(r.max + xf.t, ctx.view);
        if (std::min(a.x, b.x) <= 0.0f && std::min(a.y, b.y) <= 0.0f && std::max(a.x, b.x) >= ctx.view.x &&
            std::max(a.y, b.y) >= ctx.view.y)
            ctx.batch->MarkCover();
    }
    // Comes after MarkCover so that the panel is not counted among the quads it hides.
    Emit(r.min, r.max, c, half, xf, ctx, q);
}

void UiRenderer::DrawText(const eng::Text& t, const eng::RectTransform& rt, float alpha, const Affine& xf,
                          RenderContext& ctx) {
    if (t.text.empty()) return;
    eng::Color col = t.color;
    col.a *= alpha;
    if (col.a <= 0.002f) return;
    const eng::RectTransform::Rect r = rt.CanvasRect();
    // Rendered at the unscaled size; pops and presses scale the quad, so a
    // tween never re-renders the string every frame.
    const glm::vec2 rscale = glm::max(glm::abs(rt.CanvasScale()), glm::vec2(1e-4f));
    TextFit* fitter = ctx.text->Fitter();
    if (!fitter) return;
    const TextFit::Result& fit = fitter->Fit(TextFit::For(t, rt, view_));
    // The outline follows the fitted size, not the requested one: 40 px gives int(3.6 + 0.5) = 4.
    const int outline = t.outline ? TextFit::OutlinePx(fit.px) : 0;
    const auto* e = ctx.text->Get(fit.lines, fit.px, 0, TextCache::Align(int(t.align)), outline);
    if (!e) return;
    // The raster is measured in view pixels, so dividing by scale_ brings it to canvas units: 120
    // px at 0.5 is 240 units.
    glm::vec2 size = glm::vec2(e->w, e->h) / scale_ * rscale;
    // Both axes shrink by the same factor, keeping the letter shapes: 400 units in a box of 300
    // are scaled by 0.75.
    if (fit.squeezed && size.x > r.Size().x && r.Size().x > 0.0f)
        size *= r.Size().x / size.x;  // every character kept, even below the floor
    const glm::vec2 c = r.Center();
    float x0 = c.x - size.x * 0.5f;
    if (t.align == eng::Text::Left) x0 = r.min.x;
    if (t.align == eng::Text::Right) x0 = r.max.x - size.x;
    float y0 = c.y - size.y * 0.5f;
    glm::vec2 mn(x0, y0), mx = mn + size;
    // Whole view pixels keep glyphs crisp when nothing rotates or scales them.
    if (xf.m == glm::mat2(1.0f) && rscale == glm::vec2(1.0f)) {
        const glm::vec2 p = eng::Canvas::CanvasToScreen(mn, ctx.view);
        const glm::vec2 snapped = glm::round(p);
        // The rounding step is taken back to canvas units: at scale 0.5, x = 10.3 px snaps to 10
        // and moves the rect by -0.6. Both corners shift alike, so the size is unchanged.
        const glm::vec2 d = (snapped - p) / scale_;
        mn += d;
        mx += d;
    }
    SpriteBatch::Quad q;
    q.mode = SpriteBatch::TextRG;
    q.color = col;
    q.outline = t.outlineColor;
    // The outline has its own colour, so it needs the fade too, or it would stay behind as the
    // letters vanish.
    q.outline.a *= alpha;
    q.uvMin = e->uvMin;
    q.uvMax = e->uvMax;
    q.texture = ctx.atlas->Texture();
    Emit(mn, mx, (mn + mx) * 0.5f, (mx - mn) * 0.5f, xf, ctx, q);
}

void UiRenderer::DrawParticles(const eng::ParticleEffect& fx, glm::vec2 centre, float alpha, const Affine& xf,
                               RenderContext& ctx) {
    // A reused scratch list, refilled from the effect's current state on each call.
    particles_.clear();
    ParticleSim::Evaluate(ParticleSim::From(fx), particles_);
    for (const ParticleSim::Particle& p : particles_) {
        IconAtlas::Region reg = ctx.atlas->Get(std::string(p.sprite));
        if (!reg.valid) reg = ctx.atlas->Get("ui:circle");
        const glm::vec2 at = centre + glm::vec2(p.offset);
        const glm::mat2 rot = Rot(p.rotation);
        glm::vec2 half(p.size * 0.5f);
        glm::vec2 base = at;
        // For a size of 100 the half size is 30 x 50 and the centre sits 50 above the point, so
        // the middle of the bottom edge is on the pivot.
        if (p.pivotAtBase) {
            half = glm::vec2(p.size * 0.3f, p.size * 0.5f);
            base = at + glm::vec2(0.0f, p.size * 0.5f);
        }
        SpriteBatch::Quad q;
        q.texture = ctx.atlas->Texture();
        q.uvMin = reg.uvMin;
        q.uvMax = reg.uvMax;
        q.color = p.color;
        q.color.a *= alpha;
        // Rotate each sprite about its pivot (the centre, or the ray's base).
        const Affine local = Affine::About(at, rot);
        // Then applies its argument first: the sprite turns about its own pivot, and the parent's
        // transform follows.
        Emit(base - half, base + half, base, half, xf.Then(local), ctx, q);
    }
}

}  // namespace rnd
