/*
 * Asks EGL first, and GLX only when EGL has no current context.
 */
#include "kit/ContextKey.h"

#include <EGL/egl.h>
#include <GL/glx.h>

namespace ffglkit {

ContextKey currentContextKey() {
    if (const EGLContext context = eglGetCurrentContext(); context != EGL_NO_CONTEXT)
        return context;
    return glXGetCurrentContext();
}

} // namespace ffglkit
