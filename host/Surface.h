#pragma once

#include "ffgl/Wire.h"
#include "host/GlContext.h"
#include "host/Image.h"

namespace host {

/// An 8-bit texture with a framebuffer around it: a clip, or the place a frame is drawn to.
/// No call leaves a binding behind.
class Surface {
public:
    explicit Surface(const Image& image);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Image read() const;
    /// All of it.
    FFGLViewportStructTag viewport() const {
        return {0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height)};
    }

    const int width;
    const int height;
    GLuint texture = 0;
    GLuint framebuffer = 0;
};

} // namespace host
