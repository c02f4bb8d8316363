#pragma once

#include "kit/Gl.h"

#include <array>

namespace ffglkit {

/// An integer of the GL state, or `fallback` when the query gives nothing.
GLint queryInteger(GLenum name, GLint fallback = 0);

/// Whether the current context offers clip control, core from GL 4.5 and an extension before. The extensions
/// are read once for each context.
bool hasClipControl();

/// Saves the GL state that drawing changes and puts it back when it goes: blending and the colour mask of
/// each draw buffer, the viewport, scissor and depth range of each viewport, and the clip origin and depth
/// mode where the context has them, among the rest. It leaves some texture unit active, and covers neither
/// stencil functions, pixel store, renderbuffers nor textures other than 2D.
class StateGuard {
public:
    StateGuard();
    ~StateGuard();
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    static constexpr int kMaxTextureUnits = 16;
    /// Room for more than the least that GL promises, 8 draw buffers and 16 viewports.
    static constexpr int kMaxDrawBuffers = 16;
    static constexpr int kMaxViewports = 32;
    static constexpr std::array<GLenum, 18> kCapabilities{GL_DEPTH_TEST,      GL_CULL_FACE,
                                                          GL_STENCIL_TEST,    GL_RASTERIZER_DISCARD,
                                                          GL_COLOR_LOGIC_OP,  GL_FRAMEBUFFER_SRGB,
                                                          GL_DEPTH_CLAMP,     GL_SAMPLE_MASK,
                                                          GL_SAMPLE_COVERAGE, GL_SAMPLE_ALPHA_TO_COVERAGE,
                                                          GL_CLIP_DISTANCE0,  GL_CLIP_DISTANCE1,
                                                          GL_CLIP_DISTANCE2,  GL_CLIP_DISTANCE3,
                                                          GL_CLIP_DISTANCE4,  GL_CLIP_DISTANCE5,
                                                          GL_CLIP_DISTANCE6,  GL_CLIP_DISTANCE7};

    /// What one draw buffer blends and writes.
    struct DrawBuffer {
        GLboolean blend = GL_FALSE;
        GLint sourceRgb = GL_ONE, destinationRgb = GL_ZERO, sourceAlpha = GL_ONE, destinationAlpha = GL_ZERO;
        GLint equationRgb = GL_FUNC_ADD, equationAlpha = GL_FUNC_ADD;
        std::array<GLboolean, 4> colorMask{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    };

    GLint drawFramebuffer = queryInteger(GL_DRAW_FRAMEBUFFER_BINDING);
    GLint readFramebuffer = queryInteger(GL_READ_FRAMEBUFFER_BINDING);
    int drawBufferCount;
    std::array<DrawBuffer, kMaxDrawBuffers> drawBuffers{};
    int viewportCount;
    /// Each viewport's four values in a row, as the calls that put them back take them.
    std::array<GLfloat, 4 * kMaxViewports> viewports{};
    std::array<GLint, 4 * kMaxViewports> scissorBoxes{};
    std::array<GLdouble, 2 * kMaxViewports> depthRanges{};
    std::array<GLboolean, kMaxViewports> scissorTests{};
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
    /// Front and back, which core GL keeps equal.
    std::array<GLint, 2> polygonMode{GL_FILL, GL_FILL};
    std::array<GLfloat, 4> clearColor{};
    GLdouble clearDepth = 1;
    bool offersClipControl = hasClipControl();
    GLint clipOrigin = GL_LOWER_LEFT;
    GLint clipDepthMode = GL_NEGATIVE_ONE_TO_ONE;
};

} // namespace ffglkit
