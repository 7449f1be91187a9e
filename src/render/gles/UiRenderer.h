#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/Color.h"
#include "render/ParticleSim.h"
#include "render/RenderContext.h"
#include "render/gles/SpriteBatch.h"

namespace eng {
class Canvas;
class Engine;
class GameObject;
class Image;
class ParticleEffect;
class RectTransform;
class Text;
}  // namespace eng

namespace rnd {

// The UI pass: every canvas by sort order, each drawn depth-first in
// hierarchy order with panel alpha, button press feedback and rotation
// carried down the subtree. Draw records the quads into the batch.
class UiRenderer {
  public:
    void Draw(eng::Engine& e, RenderContext& ctx);

    // Canvas-space affine transform (rotation and press scaling about points).
    struct Affine {
        glm::mat2 m{1.0f};
        glm::vec2 t{0.0f};
        glm::vec2 Apply(glm::vec2 p) const { return m * p + t; }
        Affine Then(const Affine& inner) const { return {m * inner.m, m * inner.t + t}; }
        static Affine About(glm::vec2 c, const glm::mat2& m) { return {m, c - m * c}; }
        float Scale() const { return std::sqrt(std::fabs(glm::determinant(m))); }
    };

  private:
    void Node(eng::GameObject* go, float alpha, const Affine& xf, RenderContext& ctx);
    void DrawImage(const eng::Image& img, const eng::RectTransform& rt, float alpha, const Affine& xf,
                   RenderContext& ctx);
    void DrawText(const eng::Text& t, const eng::RectTransform& rt, float alpha, const Affine& xf,
                  RenderContext& ctx);
    void DrawParticles(const eng::ParticleEffect& fx, glm::vec2 centre, float alpha, const Affine& xf,
                       RenderContext& ctx);
    // Emits a canvas-space rect (before the affine) in view pixels; the shape
    // box (centre, half size) is what the rounded mask measures against.
    void Emit(glm::vec2 mn, glm::vec2 mx, glm::vec2 shapeCentre, glm::vec2 shapeHalf, const Affine& xf,
              RenderContext& ctx, SpriteBatch::Quad q);

    std::vector<eng::Canvas*> canvases_;
    std::unordered_map<const eng::Image*, eng::Color> tints_;
    std::vector<ParticleSim::Particle> particles_;
    float scale_ = 0.5f;  // view pixels per canvas unit
    // The scissor box of the RectMasks being drawn (x, y, w, h in view pixels).
    bool clipping_ = false;
    glm::ivec4 clip_{0};
    glm::vec2 view_{0.0f};
};

}  // namespace rnd
