/*
 * Brings the GL state to known values and offers the steps of a pass on top of it: bind textures,
 * aim at a framebuffer, then clear or draw. resetDrawingState leaves the scissor test on, so the
 * box given to aimAt bounds both clears and draws. Nothing here restores what it changes, so
 * callers that must do so hold a state guard around it.
 */
#include "render/Device.h"

#include "kit/StateGuard.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstdint>

namespace sdfkit {

void resetDrawingState() {
    // Any of these left on could alter or drop output: rasterizer discard, for one, swallows
    // clears as well as draws.
    constexpr GLenum kOff[] = {GL_BLEND,
                               GL_CULL_FACE,
                               GL_DEPTH_TEST,
                               GL_STENCIL_TEST,
                               GL_COLOR_LOGIC_OP,
                               GL_FRAMEBUFFER_SRGB,
                               GL_RASTERIZER_DISCARD,
                               GL_DEPTH_CLAMP,
                               GL_SAMPLE_MASK,
                               GL_SAMPLE_COVERAGE,
                               GL_SAMPLE_ALPHA_TO_COVERAGE,
                               GL_CLIP_DISTANCE0,
                               GL_CLIP_DISTANCE1,
                               GL_CLIP_DISTANCE2,
                               GL_CLIP_DISTANCE3,
                               GL_CLIP_DISTANCE4,
                               GL_CLIP_DISTANCE5,
                               GL_CLIP_DISTANCE6,
                               GL_CLIP_DISTANCE7};
    for (const GLenum capability : kOff)
        glDisable(capability);
    glEnable(GL_SCISSOR_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The mask applies to glClear too.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthRange(0, 1);
    // An upper-left clip origin would turn the picture upside down.
    if (ffglkit::hasClipControl())
        ffglkit::clipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

Device::Device()
    : maxSide(std::min(ffglkit::queryInteger(GL_MAX_TEXTURE_SIZE, 4096),
                       ffglkit::queryInteger(GL_MAX_RENDERBUFFER_SIZE, 4096))),
      blank(makeTexture({1, 1}, kRgba8, GL_NEAREST)),
      blankArray(makeTextureArray({1, 1}, 1, kRgba8, GL_NEAREST)) {
    const std::uint32_t transparent = 0;
    uploadTexels(blank, {0, 0, {1, 1}}, kRgba8, &transparent);
    uploadLayerTexels(blankArray, 0, {0, 0, {1, 1}}, kRgba8, &transparent);
    // A sampler's default minifying filter wants mipmaps, and its default wrap repeats the
    // opposite edge.
    glSamplerParameteri(clipSampling.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(clipSampling.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(clipSampling.get(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(clipSampling.get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Device::bind(Sampler sampler, GLuint texture) const {
    glActiveTexture(GL_TEXTURE0 + sampler.unit);
    // Sampling with no texture bound would give opaque black; the blank one gives transparent.
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : blank.get());
    // A sampler object left on the unit would override the texture's own filter and wrap.
    glBindSampler(static_cast<GLuint>(sampler.unit), 0);
}

void Device::bindArray(Sampler sampler, GLuint array) const {
    glActiveTexture(GL_TEXTURE0 + sampler.unit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, array != 0 ? array : blankArray.get());
    glBindSampler(static_cast<GLuint>(sampler.unit), 0);
}

void Device::bindClip(Sampler sampler, GLuint texture) const {
    bind(sampler, texture);
    // Must follow bind, which takes the unit's sampler object off.
    glBindSampler(static_cast<GLuint>(sampler.unit), clipSampling.get());
}

void Device::aimAt(GLuint framebuffer, const PixelBox& viewport, const PixelBox& scissor) const {
    // The read framebuffer stays as it was.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.size.width, viewport.size.height);
    glScissor(scissor.x, scissor.y, scissor.size.width, scissor.size.height);
}

void Device::clear() const {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::drawFullScreen() const {
    // A core profile refuses to draw without a vertex array bound.
    glBindVertexArray(noVertices.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace sdfkit
