/*
 * Copies the GL state of the current context into a StateGuard when it is built and writes it back
 * when it is destroyed, so the same context has to be current at both ends. Part of the copy is
 * made by the member initialisers in the header, which run before the constructor body starts to
 * switch texture units. The counts fixed in the initialiser list bound the loops on both sides, so
 * a slot is written back only if it was read. The answer of hasClipControl, kept in the guard,
 * decides whether the clip origin and depth mode are touched at all.
 */
#include "kit/StateGuard.h"

#include "kit/ContextKey.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace ffglkit {

GLint queryInteger(GLenum name, GLint fallback) {
    GLint value = fallback;
    // GL leaves the output alone when it rejects a name, so the fallback put there beforehand
    // survives.
    glGetIntegerv(name, &value);
    return value;
}

bool hasClipControl() {
    // Pairs compare major first, then minor: 4.5 and 5.0 pass here, while 4.1 goes on to the list
    // of extensions.
    if (std::pair(queryInteger(GL_MAJOR_VERSION), queryInteger(GL_MINOR_VERSION)) >= std::pair(4, 5))
        return true;
    // Asked in every frame, so each context's list of extensions is read once; a process has few contexts.
    static std::mutex mutex;
    static std::vector<std::pair<ContextKey, bool>> known;
    const std::lock_guard lock(mutex);
    const ContextKey context = currentContextKey();
    if (const auto found =
            std::find_if(known.begin(), known.end(), [&](const auto& each) { return each.first == context; });
        found != known.end())
        return found->second;
    bool offered = false;
    const GLint count = queryInteger(GL_NUM_EXTENSIONS);
    for (GLint i = 0; i < count && !offered; ++i) {
        // glGetStringi gives null on an error, which strcmp must not be handed.
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        offered = name != nullptr && std::strcmp(name, "GL_ARB_clip_control") == 0;
    }
    // A "no" is kept as well, so a context without the extension is not searched again.
    known.emplace_back(context, offered);
    return offered;
}

// The counts are cut to the size of the arrays: 16 viewports stay 16, 64 become 32, and 192
// texture units become 16, which leaves the units above unsaved. The lower bound of 1 keeps slot 0
// covered.
StateGuard::StateGuard()
    : drawBufferCount(std::clamp(queryInteger(GL_MAX_DRAW_BUFFERS, 1), 1, kMaxDrawBuffers)),
      viewportCount(std::clamp(queryInteger(GL_MAX_VIEWPORTS, 1), 1, kMaxViewports)),
      textureUnits(std::clamp(queryInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8), 1, kMaxTextureUnits)) {
    for (int i = 0; i < drawBufferCount; ++i) {
        const auto index = static_cast<GLuint>(i);
        DrawBuffer& buffer = drawBuffers[i];
        buffer.blend = glIsEnabledi(GL_BLEND, index);
        glGetIntegeri_v(GL_BLEND_SRC_RGB, index, &buffer.sourceRgb);
        glGetIntegeri_v(GL_BLEND_DST_RGB, index, &buffer.destinationRgb);
        glGetIntegeri_v(GL_BLEND_SRC_ALPHA, index, &buffer.sourceAlpha);
        glGetIntegeri_v(GL_BLEND_DST_ALPHA, index, &buffer.destinationAlpha);
        glGetIntegeri_v(GL_BLEND_EQUATION_RGB, index, &buffer.equationRgb);
        glGetIntegeri_v(GL_BLEND_EQUATION_ALPHA, index, &buffer.equationAlpha);
        glGetBooleani_v(GL_COLOR_WRITEMASK, index, buffer.colorMask.data());
    }
    for (int i = 0; i < viewportCount; ++i) {
        const auto index = static_cast<GLuint>(i);
        // The arrays are flat, so viewport 2 has elements 8 to 11 here and in the scissor boxes,
        // but 4 and 5 in the depth ranges, which hold two values each.
        glGetFloati_v(GL_VIEWPORT, index, &viewports[4 * i]);
        glGetIntegeri_v(GL_SCISSOR_BOX, index, &scissorBoxes[4 * i]);
        glGetDoublei_v(GL_DEPTH_RANGE, index, &depthRanges[2 * i]);
        scissorTests[i] = glIsEnabledi(GL_SCISSOR_TEST, index);
    }
    // Counting down ends with unit 0 active, which the query for the array texture after the loop
    // relies on. The drawing code therefore starts on unit 0, whichever unit was active before.
    for (int unit = textureUnits - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        textures[unit] = queryInteger(GL_TEXTURE_BINDING_2D);
        samplers[unit] = queryInteger(GL_SAMPLER_BINDING);
    }
    firstTextureArray = queryInteger(GL_TEXTURE_BINDING_2D_ARRAY);
    for (std::size_t i = 0; i < kCapabilities.size(); ++i)
        enabled[i] = glIsEnabled(kCapabilities[i]);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode.data());
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    // Without clip control these names are unknown to GL, and asking would raise an error.
    if (offersClipControl) {
        clipOrigin = queryInteger(GL_CLIP_ORIGIN, GL_LOWER_LEFT);
        clipDepthMode = queryInteger(GL_CLIP_DEPTH_MODE, GL_NEGATIVE_ONE_TO_ONE);
    }
}

StateGuard::~StateGuard() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glViewportArrayv(0, viewportCount, viewports.data());
    glScissorArrayv(0, viewportCount, scissorBoxes.data());
    glDepthRangeArrayv(0, viewportCount, depthRanges.data());
    for (int i = 0; i < viewportCount; ++i)
        (scissorTests[i] ? glEnablei : glDisablei)(GL_SCISSOR_TEST, static_cast<GLuint>(i));
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    // The array buffer binding is no part of a vertex array object, so binding the vertex array
    // does not bring it back.
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    // Counts down as the constructor does, so that the array texture goes back to unit 0. The
    // saved active unit can be set only after that.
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
    // The indexed calls are needed because the plain ones would give every draw buffer the same
    // blending and mask.
    for (int i = 0; i < drawBufferCount; ++i) {
        const auto index = static_cast<GLuint>(i);
        const DrawBuffer& buffer = drawBuffers[i];
        (buffer.blend ? glEnablei : glDisablei)(GL_BLEND, index);
        glBlendFuncSeparatei(
            index, static_cast<GLenum>(buffer.sourceRgb), static_cast<GLenum>(buffer.destinationRgb),
            static_cast<GLenum>(buffer.sourceAlpha), static_cast<GLenum>(buffer.destinationAlpha));
        glBlendEquationSeparatei(index, static_cast<GLenum>(buffer.equationRgb),
                                 static_cast<GLenum>(buffer.equationAlpha));
        glColorMaski(index, buffer.colorMask[0], buffer.colorMask[1], buffer.colorMask[2],
                     buffer.colorMask[3]);
    }
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode[0]);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glClearDepth(clearDepth);
    if (offersClipControl)
        clipControl(static_cast<GLenum>(clipOrigin), static_cast<GLenum>(clipDepthMode));
}

} // namespace ffglkit
