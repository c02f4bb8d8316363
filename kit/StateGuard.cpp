#include "kit/StateGuard.h"

#include <algorithm>
#include <cstddef>

namespace ffglkit {

GLint queryInteger(GLenum name, GLint fallback) {
    GLint value = fallback;
    glGetIntegerv(name, &value);
    return value;
}

StateGuard::StateGuard()
    : textureUnits(std::clamp(queryInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8), 1, kMaxTextureUnits)) {
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox.data());
    for (int unit = textureUnits - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        textures[unit] = queryInteger(GL_TEXTURE_BINDING_2D);
        samplers[unit] = queryInteger(GL_SAMPLER_BINDING);
    }
    firstTextureArray = queryInteger(GL_TEXTURE_BINDING_2D_ARRAY);
    for (std::size_t i = 0; i < kCapabilities.size(); ++i)
        enabled[i] = glIsEnabled(kCapabilities[i]);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetDoublev(GL_DEPTH_RANGE, depthRange.data());
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask.data());
    glGetIntegerv(GL_POLYGON_MODE, polygonMode.data());
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
}

StateGuard::~StateGuard() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    for (int unit = textureUnits - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, textures[unit]);
        glBindSampler(unit, samplers[unit]);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, firstTextureArray);
    glActiveTexture(activeTexture);
    for (std::size_t i = 0; i < kCapabilities.size(); ++i) {
        if (enabled[i])
            glEnable(kCapabilities[i]);
        else
            glDisable(kCapabilities[i]);
    }
    glDepthMask(depthMask);
    glDepthFunc(depthFunction);
    glDepthRange(depthRange[0], depthRange[1]);
    glBlendFuncSeparate(blendSourceRgb, blendDestinationRgb, blendSourceAlpha, blendDestinationAlpha);
    glBlendEquationSeparate(blendEquationRgb, blendEquationAlpha);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode[0]);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glClearDepth(clearDepth);
}

} // namespace ffglkit
