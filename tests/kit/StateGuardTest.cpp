/*
 * Checks that a StateGuard puts GL state back while an exception unwinds the stack. A drawing
 * function changes as much state as it can and throws; the state is then compared with a record
 * taken before it. This runs once on a fresh context and once on a disturbed one, so a guard that
 * merely set GL's defaults would fail.
 */
#include "kit/StateGuard.h"

#include "host/GlContext.h"
#include "tests/support/GlState.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ffglkit {
namespace {

void drawAndThrow() {
    const StateGuard guard;
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    for (int unit = 0; unit < 16; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindSampler(unit, sampler);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(9, 9, 9, 9);
    glScissor(9, 9, 9, 9);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Each capability is flipped rather than set, so it differs from the state before whatever
    // that was. The polygon mode, colour mask, depth mask and clip control below follow the same
    // rule.
    for (const GLenum capability :
         {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_RASTERIZER_DISCARD,
          GL_COLOR_LOGIC_OP, GL_FRAMEBUFFER_SRGB, GL_DEPTH_CLAMP, GL_SAMPLE_MASK, GL_SAMPLE_COVERAGE,
          GL_SAMPLE_ALPHA_TO_COVERAGE, GL_CLIP_DISTANCE0, GL_CLIP_DISTANCE7})
        (glIsEnabled(capability) ? glDisable : glEnable)(capability);
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode[0] == GL_FILL ? GL_POINT : GL_FILL);
    GLboolean colorMask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    glColorMask(!colorMask[0], !colorMask[1], !colorMask[2], !colorMask[3]);
    glDepthRange(0.25, 0.75);
    glDepthMask(!queryInteger(GL_DEPTH_WRITEMASK));
    glDepthFunc(GL_EQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    glBlendEquation(GL_MIN);
    glClearColor(1, 1, 1, 0.5f);
    glClearDepth(0.5);
    if (support::hasClipControl()) {
        const bool fromBelow = queryInteger(GL_CLIP_ORIGIN) == GL_LOWER_LEFT;
        clipControl(fromBelow ? GL_UPPER_LEFT : GL_LOWER_LEFT,
                    fromBelow ? GL_ZERO_TO_ONE : GL_NEGATIVE_ONE_TO_ONE);
    }
    // Leaves by exception, so only the guard's destructor can restore the state.
    throw std::runtime_error("interrupted");
}

TEST(StateGuardTest, PutsTheStateBackEvenWhenAnExceptionPasses) {
    const host::GlContext context;
    for (const bool disturbed : {false, true}) {
        if (disturbed)
            support::disturbGlState();
        // Taken after the disturbance, which must leave another unit than 9 active: the first
        // round ends on unit 9, and the check below needs a change.
        const support::GlState before = support::glState();
        EXPECT_THROW(drawAndThrow(), std::runtime_error);
        EXPECT_EQ(support::glChangesSince(before), "");

        glActiveTexture(GL_TEXTURE9);
        EXPECT_EQ(support::glChangesSince(before), "GL_ACTIVE_TEXTURE ")
            << "the comparison must be able to fail";
    }
}

} // namespace
} // namespace ffglkit
