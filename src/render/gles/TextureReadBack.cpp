/*
 * Attaches the texture's base level to a temporary framebuffer and copies the block out only if
 * that attachment is complete.
 */
#include "render/gles/TextureReadBack.h"

namespace rnd {

bool ReadTextureRgba(GLuint tex, int x, int y, int w, int h, void* out) {
    GLint was = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &was);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool read = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (read) {
        // RGBA8 rows are multiples of four bytes, so this alignment adds no padding.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(was));
    glDeleteFramebuffers(1, &fbo);
    return read;
}

}  // namespace rnd
