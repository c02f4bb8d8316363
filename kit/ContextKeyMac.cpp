/*
 * The current CGL context's own pointer serves as the key.
 */
#include "kit/ContextKey.h"

#include "kit/Gl.h"

#include <OpenGL/OpenGL.h>

namespace ffglkit {

ContextKey currentContextKey() {
    return CGLGetCurrentContext();
}

} // namespace ffglkit
