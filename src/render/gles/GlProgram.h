/*
 * Owns one GL program name and deletes it on destruction, which is why copying is disabled.
 */
#pragma once
#include <GLES3/gl3.h>

#include <string>

namespace rnd {

// A linked GLSL ES 3.00 program.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Call once with a current context, before Use or Uniform; error may be null.
    bool Build(const char* vertexSrc, const char* fragmentSrc, std::string* error);
    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

  private:
    static GLuint Compile(GLenum type, const char* src, std::string* error);
    GLuint id_ = 0;
};

}  // namespace rnd
