/*
 * Quads are recorded on the CPU and replayed later as indexed draws. Quads added after Begin sets
 * a matrix pile up as vertices, and a change of matrix, clip, program or sprite texture closes the
 * pending run into a command. Upload then sends the vertices in one go, and Draw issues a command
 * while skipping GL state that is already bound. DamageItems reads the same recorded lists to give
 * a hash and a screen rectangle per quad, so it has to run after recording and before BeginFrame
 * clears them.
 */
#include "render/gles/SpriteBatch.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace rnd {

namespace {

// The attribute locations 0 to 5 have to match the attr calls in Init. Nothing is computed per
// vertex beyond the position, so local coordinates and shape values reach the fragment stage
// interpolated or constant across a quad.
const char* kVs = R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
layout(location=3) in vec4 aLocal;
layout(location=4) in vec4 aShape;
layout(location=5) in vec4 aExtra;
uniform mat4 uMvp;
out vec2 vUv; out vec4 vColor; out vec4 vLocal; out vec4 vShape; out vec4 vExtra;
void main() {
  vUv = aUv; vColor = aColor; vLocal = aLocal; vShape = aShape; vExtra = aExtra;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// One program per feature set: a software rasteriser runs every branch of a
// shader, so sprites must not pay for the rounded mask, the fill or text.
const char* kFsHead = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
uniform sampler2D uText;
in vec2 vUv; in vec4 vColor; in vec4 vLocal; in vec4 vShape; in vec4 vExtra;
out vec4 oColor;
float sdRoundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
)";

// Every branch outputs premultiplied colour, so the mask can fade an edge by scaling all four
// channels. In the radial fill, atan(p.x, p.y) is 0 at the top and grows clockwise, and mod wraps
// negative angles into one turn. With origin 1 and amount 0.25 the kept part runs from the right
// side to the bottom.
const char* kFsBody = R"(
void main() {
#if defined(TEXT)
  // r: glyph coverage, g: outline coverage; colours straight, output premultiplied.
  vec4 t = texture(uText, vUv);
  float fa = t.r * vColor.a;
  float oa = t.g * vExtra.a * (1.0 - fa);
  vec4 c = vec4(vColor.rgb * fa + vExtra.rgb * oa, fa + oa);
#elif defined(FLAT)
  vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);  // plain white picture: no texture read
#else
  vec4 c = texture(uTex, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
#endif
#if defined(SHAPED) || defined(FILL)
  vec2 p = vLocal.xy, half_ = vLocal.zw;
  float radius = vShape.x, soft = vShape.y;
  float d = sdRoundBox(p, half_, min(radius, min(half_.x, half_.y)));
  float w = soft > 0.0 ? soft : max(fwidth(d), 1e-4) * 0.5;
  c *= 1.0 - smoothstep(-w, w, d);
#endif
#if defined(FILL)
  int fill = int(vShape.w + 0.5);
  float amount = vExtra.x; int origin = int(vExtra.y + 0.5);
  vec2 u = (p / max(half_, vec2(1e-4))) * 0.5 + 0.5;  // 0..1 across the rect
  bool keep;
  if (fill == 1) keep = origin == 0 ? u.x <= amount : u.x >= 1.0 - amount;
  else if (fill == 2) keep = origin == 0 ? u.y <= amount : u.y >= 1.0 - amount;
  else {
    // Clockwise from the origin side: 0 top, 1 right, 2 bottom, 3 left.
    float a = atan(p.x, p.y) - float(origin) * 1.5707963;
    keep = mod(a, 6.2831853) <= amount * 6.2831853;
  }
  if (!keep) c = vec4(0.0);
#endif
  oColor = c;
}
)";

}  // namespace

bool SpriteBatch::Init(std::string* error) {
    // The position in this list is the program number that AddOne chooses and WarmUp walks
    // through: 0 plain, 1 text, 2 shaped, 3 fill, 4 flat, 5 shaped and flat. Reordering it means
    // changing both.
    const char* defines[kPrograms] = {"",
                                      "#define TEXT\n",
                                      "#define SHAPED\n",
                                      "#define FILL\n",
                                      "#define FLAT\n",
                                      "#define SHAPED\n#define FLAT\n"};
    for (int i = 0; i < kPrograms; ++i) {
        // The defines go between head and body because #version has to stay first in the shader
        // source, while the #if tests in the body need them already set.
        const std::string fs = std::string(kFsHead) + defines[i] + kFsBody;
        if (!progs_[i].prog.Build(kVs, fs.c_str(), error)) return false;
        progs_[i].uMvp = progs_[i].prog.Uniform("uMvp");
        progs_[i].uTex = progs_[i].prog.Uniform("uTex");
        progs_[i].uText = progs_[i].prog.Uniform("uText");
        // glUniform1i acts on the program in use, so Use comes first. The sampler units stay with
        // the program, which is why Draw can simply bind sprites to unit 0 and text to unit 1.
        progs_[i].prog.Use();
        glUniform1i(progs_[i].uTex, 0);
        glUniform1i(progs_[i].uText, 1);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and the attribute pointers set below, so
    // Upload and Draw later need just this one bind to get them back.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Room for 4096 quads of four vertices to begin with; Upload enlarges it when a frame needs
    // more.
    vboBytes_ = sizeof(Vertex) * 4 * 4096;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    EnsureIndices(4096);
    const GLsizei st = sizeof(Vertex);
    auto attr = [&](GLuint loc, int n, size_t off) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, st, reinterpret_cast<const void*>(off));
    };
    attr(0, 3, offsetof(Vertex, pos));
    attr(1, 2, offsetof(Vertex, uv));
    attr(2, 4, offsetof(Vertex, color));
    attr(3, 4, offsetof(Vertex, local));
    attr(4, 4, offsetof(Vertex, shape));
    attr(5, 4, offsetof(Vertex, extra));
    glBindVertexArray(0);
    verts_.reserve(size_t(4096) * 4);
    return true;
}

SpriteBatch::~SpriteBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint bufs[2] = {vbo_, ibo_};
    glDeleteBuffers(2, bufs);
}

// Makes sure the index buffer covers `quads` quads. The pattern depends on the quad's number alone
// (quad 2 gives 8, 9, 10, 8, 10, 11), so it is rewritten when it grows and not per frame.
void SpriteBatch::EnsureIndices(size_t quads) {
    // Expects the VAO bound (the index buffer is part of its state).
    if (quads <= iboQuads_) return;
    // At least doubling keeps regrowth rare: asking for 5000 quads when 4096 are held makes room
    // for 8192.
    quads = std::max(quads, iboQuads_ * 2);
    std::vector<std::uint32_t> idx;
    idx.reserve(quads * 6);
    for (size_t i = 0; i < quads; ++i) {
        const auto b = std::uint32_t(i * 4);
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    iboQuads_ = quads;
}

// Drops everything recorded. open_ has to return to 0 together with verts_, since Flush compares
// the two to find pending quads. The text texture is left as it was set.
void SpriteBatch::BeginFrame() {
    cover_ = -1;
    bounds_.clear();
    clipped_ = false;
    region_ = glm::ivec4(0);
    verts_.clear();
    mvps_.clear();
    cmds_.clear();
    open_ = 0;
    texture_ = 0;
    program_ = 0;
}

// Flushing first matters because Flush stamps a command with the newest matrix, so quads already
// pending keep the one they were added under. Repeating the latest matrix reuses its entry, which
// lets Draw skip the uniform update.
void SpriteBatch::Begin(const glm::mat4& mvp) {
    Flush();
    if (mvps_.empty() || mvps_.back() != mvp) mvps_.push_back(mvp);
}

// Text and filled quads go through whole. Split reports false when cutting would gain too little,
// and the quad is then added in one piece.
void SpriteBatch::Add(const Quad& q) {
    if (q.shaped && q.fill == NoFill && q.mode == Sprite && Split(q)) return;
    AddOne(q);
}

bool SpriteBatch::Split(const Quad& q) {
    // Inside the rounded box, inset by the corner radius and the edge's blur,
    // the mask is exactly 1: a big panel draws that middle with the plain
    // program and pays for the mask only along its rim. What the next quad
    // covers opaquely (a panel over its own shadow) is not drawn at all.
    const glm::vec2 half = q.halfSize;
    // The same radius limit as the shader applies, so the flat middle worked out here agrees with
    // the mask drawn there.
    const float rr = std::min(std::max(q.radius, 0.0f), std::min(half.x, half.y));
    // The larger of radius and blur, plus two units of margin. With a half size of 100 x 50,
    // radius 12 and softness 1 the inset is 14, and the middle spans -86..86 by -36..36.
    const float inset = std::max(rr, q.softness) + 2.0f;
    const glm::vec2 lo = glm::max(q.localMin, -half + inset), hi = glm::min(q.localMax, half - inset);
    const glm::vec2 span = q.localMax - q.localMin;
    // The span is a divisor further down, so a quad with no extent is left to AddOne.
    if (span.x <= 0.0f || span.y <= 0.0f) return false;
    const glm::vec2 holeLo = glm::max(q.holeMin, q.localMin), holeHi = glm::min(q.holeMax, q.localMax);
    const bool middle = hi.x - lo.x >= kSplitMinPx && hi.y - lo.y >= kSplitMinPx;
    const bool hole = holeHi.x - holeLo.x >= kSplitMinPx && holeHi.y - holeLo.y >= kSplitMinPx;
    if (!middle && !hole) return false;
    // A grid whose pieces share whole edges (no T-junctions, so no cracks or
    // doubled pixels where they meet). Corners and texture coordinates are
    // affine in the local frame.
    auto lines = [](float from, float to, std::initializer_list<float> inner) {
        std::vector<float> v = {from};
        for (float x : inner)
            if (x > from && x < to) v.push_back(x);
        v.push_back(to);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    // Cut lines that do not apply are passed as localMin, which the strict test in `lines` drops.
    // From -100 to 100 with a middle of -86..86 and no hole, the lines are -100, -86, 86 and 100,
    // giving three columns.
    const std::vector<float> xs = lines(q.localMin.x, q.localMax.x,
                                        {middle ? lo.x : q.localMin.x, middle ? hi.x : q.localMin.x,
                                         hole ? holeLo.x : q.localMin.x, hole ? holeHi.x : q.localMin.x});
    const std::vector<float> ys = lines(q.localMin.y, q.localMax.y,
                                        {middle ? lo.y : q.localMin.y, middle ? hi.y : q.localMin.y,
                                         hole ? holeLo.y : q.localMin.y, hole ? holeHi.y : q.localMin.y});
    // Positions are built from corner 0 and its two edges, so the quad must be a parallelogram;
    // corner 2 is not read.
    const glm::vec3 ex = q.corners[1] - q.corners[0], ey = q.corners[3] - q.corners[0];
    // Exact comparison works because the cell edges are the very same float values as the bounds
    // they are tested against.
    auto within = [](glm::vec2 a0, glm::vec2 a1, glm::vec2 b0, glm::vec2 b1) {
        return a0.x >= b0.x && a0.y >= b0.y && a1.x <= b1.x && a1.y <= b1.y;
    };
    // The rim first, then the middle: two draws.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t j = 0; j + 1 < ys.size(); ++j)
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                const glm::vec2 c0(xs[i], ys[j]), c1(xs[i + 1], ys[j + 1]);
                if (hole && within(c0, c1, holeLo, holeHi)) continue;
                const bool plain = middle && within(c0, c1, lo, hi);
                // Pass 0 takes the masked cells and pass 1 the plain ones. Mixing them would
                // switch program from cell to cell and break the run into many commands.
                if (plain != (pass == 1)) continue;
                const glm::vec2 u0 = (c0 - q.localMin) / span, u1 = (c1 - q.localMin) / span;
                // halfSize and radius stay those of the whole box, so each rim piece evaluates the
                // mask as if the quad had not been cut.
                Quad p = q;
                p.corners[0] = q.corners[0] + ex * u0.x + ey * u0.y;
                p.corners[1] = q.corners[0] + ex * u1.x + ey * u0.y;
                p.corners[2] = q.corners[0] + ex * u1.x + ey * u1.y;
                p.corners[3] = q.corners[0] + ex * u0.x + ey * u1.y;
                // uvMin is the picture's top-left: v runs down as local y runs up.
                p.uvMin = {glm::mix(q.uvMin.x, q.uvMax.x, u0.x), glm::mix(q.uvMax.y, q.uvMin.y, u1.y)};
                p.uvMax = {glm::mix(q.uvMin.x, q.uvMax.x, u1.x), glm::mix(q.uvMax.y, q.uvMin.y, u0.y)};
                p.localMin = c0;
                p.localMax = c1;
                p.shaped = !plain;
                // AddOne rather than Add, so a piece is not considered for splitting again.
                AddOne(p);
            }
    return true;
}

// Writes four vertices in the order local bottom-left, bottom-right, top-right, top-left, which
// the index pattern turns into two triangles. The flush has to come before texture_ and program_
// change, because it labels the pending quads with the old values.
void SpriteBatch::AddOne(const Quad& q) {
    const bool text = q.mode == TextRG;
    const int program = text ? 1 : q.fill != NoFill ? 3 : q.shaped ? (q.solid ? 5 : 2) : (q.solid ? 4 : 0);
    // Text samples the separate text texture, so its q.texture neither forces a flush nor replaces
    // texture_.
    if ((!text && q.texture != texture_) || program != program_) Flush();
    if (!text) texture_ = q.texture;
    program_ = program;
    const glm::vec2 uvs[4] = {
        {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
    const glm::vec2 loc[4] = {{q.localMin.x, q.localMin.y},
                              {q.localMax.x, q.localMin.y},
                              {q.localMax.x, q.localMax.y},
                              {q.localMin.x, q.localMax.y}};
    const float radius = q.shaped ? std::max(q.radius, 0.0f) : 0.0f;
    const float soft = q.shaped ? q.softness : 0.0f;
    // A shaped quad without a radius still needs the mask: a tiny radius enables it.
    const float r = (q.shaped && radius <= 0.0f && soft <= 0.0f) ? 1e-3f : radius;
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.pos[0] = q.corners[i].x;
        v.pos[1] = q.corners[i].y;
        v.pos[2] = q.corners[i].z;
        v.uv[0] = uvs[i].x;
        v.uv[1] = uvs[i].y;
        for (int k = 0; k < 4; ++k) v.color[k] = q.color[k];
        v.local[0] = loc[i].x;
        v.local[1] = loc[i].y;
        v.local[2] = q.halfSize.x;
        v.local[3] = q.halfSize.y;
        v.shape[0] = r;
        v.shape[1] = soft;
        v.shape[2] = float(q.mode);
        v.shape[3] = float(q.fill);
        // The extra attribute has two meanings: the outline colour for text, and the fill amount
        // and origin for the rest. The shader reads it according to the program.
        if (q.mode == TextRG) {
            for (int k = 0; k < 4; ++k) v.extra[k] = q.outline[k];
        } else {
            v.extra[0] = q.fillAmount;
            v.extra[1] = float(q.fillOrigin);
            v.extra[2] = v.extra[3] = 0.0f;
        }
        verts_.push_back(v);
    }
}

// Closes the pending vertices into one command counted in quads: with open_ at 8 and 20 vertices
// stored, first is 2 and count is 3. With nothing pending no command is made, so callers may flush
// freely. Without an earlier Begin the matrix index is -1.
void SpriteBatch::Flush() {
    if (verts_.size() == open_) return;
    Cmd c;
    c.clipped = clipped_;
    c.clip = clip_;
    c.program = program_;
    c.mvp = int(mvps_.size()) - 1;
    c.texture = texture_;
    c.textTexture = textTexture_;
    c.first = int(open_ / 4);
    c.count = int((verts_.size() - open_) / 4);
    cmds_.push_back(c);
    open_ = verts_.size();
}

// Pending quads are flushed under the old clip before the new one takes hold. The box is x, y,
// width, height.
void SpriteBatch::SetClip(bool on, glm::ivec4 box) {
    Flush();
    clipped_ = on;
    clip_ = box;
}

// Records a command without quads that carries the id, holding its place in the order between the
// quads added before and after it.
void SpriteBatch::Marker(int id) {
    Flush();
    Cmd c;
    c.marker = id;
    cmds_.push_back(c);
}

void SpriteBatch::DamageItems(std::vector<DamageTracker::Item>& out, glm::vec2 view) const {
    // Commands that are skipped below, markers and those without a matrix, keep the whole view as
    // their bounds, while the others start empty and grow by each quad's rectangle.
    bounds_.assign(cmds_.size(), DamageTracker::Rect{0, 0, int(view.x), int(view.y)});
    for (size_t ci = 0; ci < cmds_.size(); ++ci) {
        const Cmd& c = cmds_[ci];
        if (c.marker >= 0 || c.mvp < 0) continue;
        DamageTracker::Rect& bounds = bounds_[ci];
        bounds = {};
        const glm::mat4& mvp = mvps_[size_t(c.mvp)];
        std::uint64_t state = (std::uint64_t(c.program) << 48) ^ (std::uint64_t(c.texture) << 24) ^
                              (std::uint64_t(c.textTexture) << 8) ^ std::uint64_t(c.mvp);
        // The clip box is folded in just when clipping is on, so a leftover box does not make an
        // unclipped quad look changed.
        if (c.clipped)
            for (int k = 0; k < 4; ++k)
                state = (state ^ std::uint64_t(std::int64_t(c.clip[k]))) * 0x100000001B3ull;
        for (int q = c.first; q < c.first + c.count; ++q) {
            const Vertex* v = &verts_[size_t(q) * 4];
            std::uint64_t h = 1469598103934665603ull ^ state;
            const auto* p = reinterpret_cast<const unsigned char*>(v);
            for (size_t i = 0; i + 8 <= 4 * sizeof(Vertex); i += 8) {
                std::uint64_t w;
                // memcpy reads the eight bytes without any demand on their alignment.
                std::memcpy(&w, p + i, 8);
                h = (h ^ w) * 0x100000001B3ull;
                h ^= h >> 29;
            }
            // The same leaving the corners' places out.
            std::uint64_t shape = 1469598103934665603ull ^ state;
            for (int k = 0; k < 4; ++k) {
                // Skipping the size of pos from the start of the vertex leaves out the position,
                // which relies on pos being the first member. A quad that merely moved keeps this
                // hash while h changes.
                const auto* a = reinterpret_cast<const unsigned char*>(&v[k]) + sizeof v[k].pos;
                for (size_t i = 0; i + 8 <= sizeof(Vertex) - sizeof v[k].pos; i += 8) {
                    std::uint64_t w;
                    std::memcpy(&w, a + i, 8);
                    shape = (shape ^ w) * 0x100000001B3ull;
                    shape ^= shape >> 29;
                }
            }
            const glm::vec3 corners[4] = {{v[0].pos[0], v[0].pos[1], v[0].pos[2]},
                                          {v[1].pos[0], v[1].pos[1], v[1].pos[2]},
                                          {v[2].pos[0], v[2].pos[1], v[2].pos[2]},
                                          {v[3].pos[0], v[3].pos[1], v[3].pos[2]}};
            // Setting the low bit keeps the shape hash from being zero.
            out.push_back({h, DamageTracker::Project(mvp, corners, 4, view), shape | 1});
            bounds.Add(out.back().rect);
        }
    }
}

void SpriteBatch::WarmUp(GLuint atlasTex, GLuint textTex) {
    // One speck through each program with the textures and blending the
    // frame uses, so none is compiled in the middle of play.
    BeginFrame();
    SetTextTexture(textTex);
    SetRegion(glm::ivec4(0, 0, 1, 1));
    Begin(glm::mat4(1.0f));
    for (int program = 0; program < kPrograms; ++program) {
        Quad q;
        // With the identity matrix these are clip coordinates, placing the speck in the lower left
        // corner of the target.
        q.SetCorners(glm::vec3(-0.999f, -0.999f, 0.0f), glm::vec3(1e-3f, 0, 0), glm::vec3(0, 1e-3f, 0));
        q.texture = atlasTex;
        q.mode = program == 1 ? TextRG : Sprite;
        q.fill = program == 3 ? Radial : NoFill;
        q.shaped = program == 2 || program == 5;
        q.solid = program >= 4;
        // Going straight to AddOne makes the flags set above pick the program, and the flush after
        // it gives each program its own command.
        AddOne(q);
        Flush();
    }
    Upload();
    // Draw does not touch depth or blending, so they are set here before replaying. The blend
    // function suits the premultiplied output of the shaders.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Replay(0, Recorded(), [](int) {});
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Discards the specks so that they do not appear in the next recorded frame.
    BeginFrame();
}

// Has to run before the frame's commands are drawn. Forgetting the bound state comes before the
// early return, so even an empty frame starts afresh; matrix numbers left from an earlier frame
// would otherwise seem current though the list has changed.
void SpriteBatch::Upload() {
    bound_ = false;
    boundProgram_ = -1;
    for (int& m : programMvp_) m = -1;
    boundTex_ = boundText_ = kUnknown;
    if (verts_.empty()) return;
    glBindVertexArray(vao_);
    // Done with the vertex array bound, so that a regrown index buffer is attached to it.
    EnsureIndices(verts_.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = verts_.size() * sizeof(Vertex);
    // The store is only replaced when it must grow: a fresh one each frame
    // costs a software driver a large allocation and its page faults.
    if (bytes > vboBytes_) {
        // Growing to at least twice the old size means a slowly rising quad count does not replace
        // the store every frame.
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), verts_.data());
    glBindVertexArray(0);
}

void SpriteBatch::Draw(const Cmd& c) {
    if (!bound_) {
        glBindVertexArray(vao_);
        boundProgram_ = -1;
        boundTex_ = boundText_ = kUnknown;
        // -2 matches neither a real box nor the -1 that stands for no scissor, so the first
        // command sets the scissor state whichever it needs.
        boundScissor_ = glm::ivec4(-2);
        bound_ = true;
    }
    // The mask's box within the part of the view drawn this frame.
    glm::ivec4 want(-1);
    if (c.clipped || region_.z > 0) {
        glm::ivec4 a = c.clipped ? c.clip : region_;
        if (c.clipped && region_.z > 0) {
            const int x0 = std::max(a.x, region_.x), y0 = std::max(a.y, region_.y);
            const int x1 = std::min(a.x + a.z, region_.x + region_.z),
                      y1 = std::min(a.y + a.w, region_.y + region_.w);
            // Clip 10, 10, 100, 50 with region 50, 0, 200, 40 gives 50, 10, 60, 30. Sizes are held
            // at zero when the two do not meet, as glScissor rejects negative ones.
            a = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        want = a;
    }
    if (want != boundScissor_) {
        if (want.z < 0) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            // Top-down targets need the box mirrored: in a target 600 high, y 10 with height 30
            // becomes 560.
            glScissor(want.x, topDown_ ? targetH_ - want.y - want.w : want.y, want.z, want.w);
        }
        boundScissor_ = want;
    }
    Program& p = progs_[size_t(c.program)];
    if (c.program != boundProgram_) {
        p.prog.Use();
        boundProgram_ = c.program;
    }
    // Uniforms belong to a program, so the last matrix is remembered per program. This follows the
    // Use above because glUniform writes to the current program.
    if (programMvp_[c.program] != c.mvp && c.mvp >= 0) {
        glm::mat4 m = mvps_[size_t(c.mvp)];
        // Scaling on the left flips y after projection, matching the mirrored scissor box.
        if (topDown_) m = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * m;
        glUniformMatrix4fv(p.uMvp, 1, GL_FALSE, glm::value_ptr(m));
        programMvp_[c.program] = c.mvp;
    }
    if (c.textTexture != boundText_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, c.textTexture);
        // Unit 0 is made active again because the sprite texture bind below goes to whichever unit
        // is active.
        glActiveTexture(GL_TEXTURE0);
        boundText_ = c.textTexture;
    }
    if (c.texture != boundTex_) {
        glBindTexture(GL_TEXTURE_2D, c.texture);
        boundTex_ = c.texture;
    }
    // The offset is in bytes: six 4-byte indices per quad, so a command starting at quad 2 begins
    // at byte 48.
    glDrawElements(GL_TRIANGLES, GLsizei(c.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(c.first) * 6 * sizeof(std::uint32_t)));
    ++drawCalls_;
}

}  // namespace rnd
