#pragma once

#include "kit/Gl.h"

#include <array>

namespace ffglkit {

/// An integer of the GL state, or `fallback` when the query gives nothing.
GLint queryInteger(GLenum name, GLint fallback = 0);

/// Saves the GL state that drawing changes and puts it back when it goes. It leaves some texture unit active,
/// and covers neither stencil functions, indexed colour masks and enables, pixel store, renderbuffers nor
/// textures other than 2D.
class StateGuard {
public:
    StateGuard();
    ~StateGuard();
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    static constexpr int kMaxTextureUnits = 16;
    static constexpr std::array<GLenum, 20> kCapabilities{
        GL_BLEND,          GL_DEPTH_TEST,         GL_SCISSOR_TEST,    GL_CULL_FACE,
        GL_STENCIL_TEST,   GL_RASTERIZER_DISCARD, GL_COLOR_LOGIC_OP,  GL_FRAMEBUFFER_SRGB,
        GL_DEPTH_CLAMP,    GL_SAMPLE_MASK,        GL_SAMPLE_COVERAGE, GL_SAMPLE_ALPHA_TO_COVERAGE,
        GL_CLIP_DISTANCE0, GL_CLIP_DISTANCE1,     GL_CLIP_DISTANCE2,  GL_CLIP_DISTANCE3,
        GL_CLIP_DISTANCE4, GL_CLIP_DISTANCE5,     GL_CLIP_DISTANCE6,  GL_CLIP_DISTANCE7};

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
    GLint firstTextureArray = 0;
    std::array<GLint, kMaxTextureUnits> samplers{};
    std::array<GLboolean, kCapabilities.size()> enabled{};
    GLboolean depthMask = GL_TRUE;
    GLint depthFunction = queryInteger(GL_DEPTH_FUNC, GL_LESS);
    std::array<GLdouble, 2> depthRange{0, 1};
    GLint blendSourceRgb = queryInteger(GL_BLEND_SRC_RGB, GL_ONE);
    GLint blendDestinationRgb = queryInteger(GL_BLEND_DST_RGB, GL_ZERO);
    GLint blendSourceAlpha = queryInteger(GL_BLEND_SRC_ALPHA, GL_ONE);
    GLint blendDestinationAlpha = queryInteger(GL_BLEND_DST_ALPHA, GL_ZERO);
    GLint blendEquationRgb = queryInteger(GL_BLEND_EQUATION_RGB, GL_FUNC_ADD);
    GLint blendEquationAlpha = queryInteger(GL_BLEND_EQUATION_ALPHA, GL_FUNC_ADD);
    std::array<GLboolean, 4> colorMask{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    /// Front and back, which core GL keeps equal.
    std::array<GLint, 2> polygonMode{GL_FILL, GL_FILL};
    std::array<GLfloat, 4> clearColor{};
    GLdouble clearDepth = 1;
};

} // namespace ffglkit
