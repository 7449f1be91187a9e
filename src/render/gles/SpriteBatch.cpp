#include "render/gles/SpriteBatch.h"

#include <glm/gtc/type_ptr.hpp>

namespace rnd {

namespace {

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

const char* kFsBody = R"(
void main() {
#if defined(TEXT)
  // r: glyph coverage, g: outline coverage; colours straight, output premultiplied.
  vec4 t = texture(uText, vUv);
  float fa = t.r * vColor.a;
  float oa = t.g * vExtra.a * (1.0 - fa);
  vec4 c = vec4(vColor.rgb * fa + vExtra.rgb * oa, fa + oa);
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
    const char* defines[kPrograms] = {"", "#define TEXT\n", "#define SHAPED\n", "#define FILL\n"};
    for (int i = 0; i < kPrograms; ++i) {
        const std::string fs = std::string(kFsHead) + defines[i] + kFsBody;
        if (!progs_[i].prog.Build(kVs, fs.c_str(), error)) return false;
        progs_[i].uMvp = progs_[i].prog.Uniform("uMvp");
        progs_[i].uTex = progs_[i].prog.Uniform("uTex");
        progs_[i].uText = progs_[i].prog.Uniform("uText");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Vertex) * 4 * kMaxQuads), nullptr, GL_STREAM_DRAW);
    std::vector<GLushort> idx;
    idx.reserve(kMaxQuads * 6);
    for (int i = 0; i < kMaxQuads && i * 4 + 3 < 65536; ++i) {
        const auto b = GLushort(i * 4);
        idx.insert(idx.end(), {b, GLushort(b + 1), GLushort(b + 2), b, GLushort(b + 2), GLushort(b + 3)});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(),
                 GL_STATIC_DRAW);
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
    verts_.reserve(size_t(kMaxQuads) * 4);
    return true;
}

void SpriteBatch::Begin(const glm::mat4& mvp) {
    Flush();
    mvp_ = mvp;
}

void SpriteBatch::Add(const Quad& q) {
    const bool text = q.mode == TextRG;
    const int program = text ? 1 : q.fill != NoFill ? 3 : q.shaped ? 2 : 0;
    if ((!text && q.texture != texture_) || program != program_ || verts_.size() >= size_t(kMaxQuads) * 4)
        Flush();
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

void SpriteBatch::Flush() {
    if (verts_.empty()) return;
    const Program& p = progs_[size_t(program_)];
    p.prog.Use();
    glUniformMatrix4fv(p.uMvp, 1, GL_FALSE, glm::value_ptr(mvp_));
    glUniform1i(p.uTex, 0);
    glUniform1i(p.uText, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts_.size() * sizeof(Vertex)), verts_.data());
    glDrawElements(GL_TRIANGLES, GLsizei(verts_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
    verts_.clear();
}

}  // namespace rnd
