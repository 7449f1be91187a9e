#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/Color.h"
#include "render/DamageTracker.h"
#include "render/gles/GlProgram.h"

namespace rnd {

// Batches textured quads (UI, billboards, 3D text and particles) through one
// shader that also draws rounded rectangles, soft shadows, fills and
// two-colour text. A frame is recorded first (quads break into a new batch
// when the texture, program or matrix changes) and drawn afterwards, so an
// unchanged frame can be told apart and not drawn at all, and every vertex of
// the frame goes to the GPU in one upload.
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
        bool solid = false;        // the picture is plain white: drawn without reading the texture
        // Part of the shape (local frame) the next quad covers opaquely: left undrawn.
        glm::vec2 holeMin{0.0f}, holeMax{0.0f};
    };

    bool Init(std::string* error);
    ~SpriteBatch();
    // Drops the last frame's recording.
    void BeginFrame();
    // The sheet text quads sample (texture unit 1).
    void SetTextTexture(GLuint t) { textTexture_ = t; }
    void Begin(const glm::mat4& mvp);
    void Add(const Quad& q);
    // Ends the open batch.
    void Flush();
    // Quads from here on draw only inside the box (x, y, w, h in view pixels), or anywhere.
    void SetClip(bool on, glm::ivec4 box);
    // The part of the target drawn this frame (w 0: all of it); clips meet it.
    void SetRegion(glm::ivec4 region) { region_ = region; }
    // The target's rows run top-down (`height` rows): drawing flips to match.
    // Boxes and matrices are still given in the view's bottom-up terms.
    void SetTarget(bool topDown, int height) {
        topDown_ = topDown;
        targetH_ = height;
    }
    // Ends the open batch and records a point where the caller draws something else.
    void Marker(int id);
    // The next quad covers the whole view opaquely: what was recorded before it is hidden.
    void MarkCover() {
        Flush();
        cover_ = Recorded();
    }
    // The batch the last covering quad starts (-1: none this frame).
    int CoverFrom() const { return cover_; }
    // Recorded batches and markers so far; ranges of them are replayed.
    int Recorded() const { return int(cmds_.size()); }
    // One damage item per recorded quad, in draw order, in a view of `view` pixels.
    void DamageItems(std::vector<DamageTracker::Item>& out, glm::vec2 view) const;
    // Sends the frame's vertices to the GPU; once, before replaying.
    void Upload();
    // Draws the recorded batches [from, to); a marker calls onMarker, after which
    // the batch sets its program and buffers again.
    template <class F>
    void Replay(int from, int to, F&& onMarker) {
        bound_ = false;  // the caller may have drawn in between
        for (int i = from; i < to; ++i) {
            const Cmd& c = cmds_[size_t(i)];
            // A batch wholly outside the part of the view drawn now is skipped.
            if (c.marker < 0 && region_.z > 0 && size_t(i) < bounds_.size() &&
                !bounds_[size_t(i)].Overlaps(
                    DamageTracker::Rect{region_.x, region_.y, region_.x + region_.z, region_.y + region_.w}))
                continue;
            if (c.marker >= 0) {
                onMarker(c.marker);
                bound_ = false;
            } else {
                Draw(c);
            }
        }
    }
    // Draws a speck through every program into the bound target, so the
    // driver compiles them now rather than on first use in play.
    void WarmUp(GLuint atlasTex, GLuint textTex);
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
    struct Cmd {
        bool clipped = false;
        glm::ivec4 clip{0};
        int program = 0, mvp = 0;
        GLuint texture = 0, textTexture = 0;
        int first = 0, count = 0;  // quads
        int marker = -1;
    };
    void Draw(const Cmd& c);
    void AddOne(const Quad& q);
    // Draws a big shaped quad as its masked rim and an unmasked middle; false when too small.
    bool Split(const Quad& q);
    void EnsureIndices(size_t quads);

    // sprite, text, rounded mask, fill, then sprite and mask without the texture read
    static constexpr int kPrograms = 6;
    static constexpr float kSplitMinPx = 96.0f;  // middle below this: one quad is cheaper
    Program progs_[kPrograms];
    int program_ = 0;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboQuads_ = 0;
    GLuint texture_ = 0, textTexture_ = 0;
    std::vector<Vertex> verts_;
    std::vector<glm::mat4> mvps_;
    std::vector<Cmd> cmds_;
    mutable std::vector<DamageTracker::Rect> bounds_;  // pixels each batch may touch (after DamageItems)
    size_t open_ = 0;                                  // first vertex of the open batch
    int cover_ = -1;
    bool clipped_ = false;
    glm::ivec4 clip_{0}, region_{0};
    bool topDown_ = false;
    int targetH_ = 0;
    glm::ivec4 boundScissor_{-1};  // x, y, w, h; w -1: off
    // What the GL state holds while replaying.
    bool bound_ = false;
    int boundProgram_ = -1;
    int programMvp_[kPrograms] = {-1, -1, -1, -1, -1, -1};  // the matrix each program was last given
    static constexpr GLuint kUnknown = ~GLuint(0);
    GLuint boundTex_ = kUnknown, boundText_ = kUnknown;
    int drawCalls_ = 0;
};

}  // namespace rnd
