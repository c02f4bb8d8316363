#pragma once

#include "kit/Gl.h"

#include <array>

namespace ffglkit {

/// An integer of the GL state, or `fallback` when the query gives nothing.
GLint queryInteger(GLenum name, GLint fallback = 0);

/// Saves the GL state that drawing changes and puts it back when it goes. It leaves some texture unit active,
/// and covers neither stencil state, colour masks, pixel store, renderbuffers nor textures other than 2D.
class StateGuard {
public:
    StateGuard();
    ~StateGuard();
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    static constexpr int kMaxTextureUnits = 16;
    static constexpr std::array<GLenum, 4> kCapabilities{GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST,
                                                         GL_CULL_FACE};

    GLint drawFramebuffer = queryInteger(GL_DRAW_FRAMEBUFFER_BINDING);
    GLint readFramebuffer = queryInteger(GL_READ_FRAMEBUFFER_BINDING);
    std::array<GLint, 4> viewport{};
    std::array<GLint, 4> scissorBox{};
    GLint program = queryInteger(GL_CURRENT_PROGRAM);
    GLint vertexArray = queryInteger(GL_VERTEX_ARRAY_BINDING);
    GLint arrayBuffer = queryInteger(GL_ARRAY_BUFFER_BINDING);
    GLint activeTexture = queryInteger(GL_ACTIVE_TEXTURE, GL_TEXTURE0);
    int textureUnits;
    std::array<GLint, kMaxTextureUnits> textures{};
    std::array<GLboolean, kCapabilities.size()> enabled{};
    GLboolean depthMask = GL_TRUE;
    GLint depthFunction = queryInteger(GL_DEPTH_FUNC, GL_LESS);
    GLint blendSourceRgb = queryInteger(GL_BLEND_SRC_RGB, GL_ONE);
    GLint blendDestinationRgb = queryInteger(GL_BLEND_DST_RGB, GL_ZERO);
    GLint blendSourceAlpha = queryInteger(GL_BLEND_SRC_ALPHA, GL_ONE);
    GLint blendDestinationAlpha = queryInteger(GL_BLEND_DST_ALPHA, GL_ZERO);
    GLint blendEquationRgb = queryInteger(GL_BLEND_EQUATION_RGB, GL_FUNC_ADD);
    GLint blendEquationAlpha = queryInteger(GL_BLEND_EQUATION_ALPHA, GL_FUNC_ADD);
    std::array<GLfloat, 4> clearColor{};
    GLdouble clearDepth = 1;
};

} // namespace ffglkit
