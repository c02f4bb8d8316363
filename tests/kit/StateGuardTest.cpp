#include "kit/StateGuard.h"

#include "host/GlContext.h"
#include "tests/support/GlState.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ffglkit {
namespace {

void drawAndThrow() {
    const StateGuard guard;
    for (int unit = 0; unit < 16; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(9, 9, 9, 9);
    glScissor(9, 9, 9, 9);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (const GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST})
        (glIsEnabled(capability) ? glDisable : glEnable)(capability);
    glDepthMask(!queryInteger(GL_DEPTH_WRITEMASK));
    glDepthFunc(GL_EQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    glBlendEquation(GL_MIN);
    glClearColor(1, 1, 1, 0.5f);
    glClearDepth(0.5);
    throw std::runtime_error("interrupted");
}

TEST(StateGuardTest, PutsTheStateBackEvenWhenAnExceptionPasses) {
    const host::GlContext context;
    for (const bool disturbed : {false, true}) {
        if (disturbed)
            support::disturbGlState();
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
