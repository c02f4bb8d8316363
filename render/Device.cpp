#include "render/Device.h"

#include "kit/StateGuard.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstdint>

namespace sdfkit {

Device::Device()
    : maxSide(std::min(ffglkit::queryInteger(GL_MAX_TEXTURE_SIZE, 4096),
                       ffglkit::queryInteger(GL_MAX_RENDERBUFFER_SIZE, 4096))),
      blank(makeTexture({1, 1}, kRgba8, GL_NEAREST)) {
    const std::uint32_t transparent = 0;
    uploadTexels(blank, {0, 0, {1, 1}}, kRgba8, &transparent);
}

void Device::bind(Sampler sampler, GLuint texture) const {
    glActiveTexture(GL_TEXTURE0 + sampler.unit);
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : blank.get());
}

void Device::aimAt(GLuint framebuffer, const PixelBox& viewport, const PixelBox& scissor) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.size.width, viewport.size.height);
    glScissor(scissor.x, scissor.y, scissor.size.width, scissor.size.height);
}

void Device::clear() const {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::drawFullScreen() const {
    glBindVertexArray(noVertices.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace sdfkit
