#pragma once
#include <GLES3/gl3.h>

namespace rnd {

// Reads a block of a 2D texture back as RGBA8 through a throwaway
// framebuffer: sheets kept on the GPU only come back from there when they
// change or grow. Leaves the framebuffer binding as it found it; false
// (out untouched) when the texture cannot be read.
bool ReadTextureRgba(GLuint tex, int x, int y, int w, int h, void* out);

}  // namespace rnd
