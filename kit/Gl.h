#pragma once

// OpenGL 4.1 core, from wherever the platform keeps it.
#ifdef __APPLE__
#ifndef GL_SILENCE_DEPRECATION
#define GL_SILENCE_DEPRECATION
#endif
#include <OpenGL/gl3.h>
// Apple's GL has no clip control, so no context there offers it; these let the code that asks compile.
#ifndef GL_CLIP_ORIGIN
#define GL_CLIP_ORIGIN 0x935C
#define GL_CLIP_DEPTH_MODE 0x935D
#define GL_NEGATIVE_ONE_TO_ONE 0x935E
#define GL_ZERO_TO_ONE 0x935F
#endif
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/glcorearb.h>
#endif

namespace ffglkit {

/// `glClipControl`, which only a context of GL 4.5 or with its extension has: ask `hasClipControl` first.
inline void clipControl(GLenum origin, GLenum depthMode) {
#ifdef __APPLE__
    static_cast<void>(origin);
    static_cast<void>(depthMode);
#else
    glClipControl(origin, depthMode);
#endif
}

} // namespace ffglkit
