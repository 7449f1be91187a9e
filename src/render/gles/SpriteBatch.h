#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/Color.h"
#include "render/gles/GlProgram.h"

namespace rnd {

// Batches textured quads (UI, billboards, 3D text and particles) through one
// shader that also draws rounded rectangles, soft shadows, fills and
// two-colour text. Quads are flushed when the texture or matrix changes.
class SpriteBatch {
  public:
    enum Mode { Sprite = 0, TextRG = 1 };
    enum Fill { NoFill = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

    struct Quad {
        glm::vec3 corners[4];  // bottom-left, bottom-right, top-right, top-left
        // The parallelogram centre ± halfX ± halfY.
        void SetCorners(glm::vec3 centre, glm::vec3 halfX, glm::vec3 halfY) {
            corners[0] = centre - halfX - halfY;
            corners[1] = centre + halfX - halfY;
            corners[2] = centre + halfX + halfY;
            corners[3] = centre - halfX + halfY;
        }
        glm::vec2 uvMin{0.0f}, uvMax{1.0f};  // uvMin at the top-left of the picture
        eng::Color color{1.0f};
        // Shape frame: corners map to localMin..localMax, the shape is a box of halfSize about 0.
        glm::vec2 localMin{-1.0f}, localMax{1.0f};
        glm::vec2 halfSize{1.0f};
        float radius = 0.0f;    // rounded corners (0: none)
        float softness = 0.0f;  // blur width for shadows (0: crisp)
        bool shaped = false;    // apply the rounded-box mask
        Mode mode = Sprite;
        Fill fill = NoFill;
        float fillAmount = 1.0f;
        int fillOrigin = 0;
        eng::Color outline{0.0f};  // text outline colour
        GLuint texture = 0;        // icon atlas; text reads the text sheet
    };

    bool Init(std::string* error);
    // The sheet text quads sample (texture unit 1).
    void SetTextTexture(GLuint t) { textTexture_ = t; }
    void Begin(const glm::mat4& mvp);
    void Add(const Quad& q);
    void Flush();
    int DrawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

  private:
    struct Vertex {
        float pos[3];
        float uv[2];
        float color[4];
        float local[4];
        float shape[4];
        float extra[4];
    };
    struct Program {
        GlProgram prog;
        GLint uMvp = -1, uTex = -1, uText = -1;
    };
    static constexpr int kPrograms = 4;  // sprite, text, rounded mask, fill
    Program progs_[kPrograms];
    int program_ = 0;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    glm::mat4 mvp_{1.0f};
    GLuint texture_ = 0, textTexture_ = 0;
    std::vector<Vertex> verts_;
    int drawCalls_ = 0;
    static constexpr int kMaxQuads = 4096;
};

}  // namespace rnd
