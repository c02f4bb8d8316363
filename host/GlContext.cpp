/*
 * Opens EGL without a window and leaves a desktop OpenGL context current on the calling thread, or
 * throws.
 */
#include "host/GlContext.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>

namespace host {

GlContext::GlContext() {
    // All contexts share the one surfaceless display, so it is never terminated.
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // A display that is already initialised may be initialised again, so each context can do so.
    // The API is bound per thread and starts as OpenGL ES, so without that call the context would
    // be of the wrong kind.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API))
        throw std::runtime_error("cannot open a surfaceless EGL display (is Mesa installed?)");

    // clang-format off
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION, 4,
        EGL_CONTEXT_MINOR_VERSION, 1,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
        EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE, EGL_TRUE,
        EGL_NONE};
    // clang-format on
    context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        throw std::runtime_error("cannot make an OpenGL 4.1 core context");
    makeCurrent();
}

GlContext::~GlContext() {
    // A context that is still current would outlive its destruction until released. Another
    // context that is current here is left alone.
    if (eglGetCurrentContext() == context)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
}

void GlContext::makeCurrent() const {
    // With no surface there is no default framebuffer to draw on, so drawing needs a framebuffer
    // object.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        throw std::runtime_error("cannot make the OpenGL context current");
}

} // namespace host
