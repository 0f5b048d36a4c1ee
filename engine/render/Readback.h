// Reading pixels back from a framebuffer into an image: RGBA8, premultiplied
// (as blending leaves them). GL keeps rows bottom first; `topDown` turns
// them into image order. Engine thread only.
#pragma once

#include "engine/image/Image.h"
#include "engine/render/GL.h"

namespace engine {

// An autoreleased image of the framebuffer's (0, 0, width, height) pixels,
// or null (logged) for an empty size. Leaves `framebuffer` bound (through the
// state cache); the renderer binds its own target again before drawing.
Image* readFramebuffer(GLuint framebuffer, int width, int height, bool topDown);

}  // namespace engine
