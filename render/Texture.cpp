#include "render/Texture.h"

#include "kit/StateGuard.h"

#include <array>
#include <cstddef>
#include <vector>

namespace sdfkit {
namespace {

using ffglkit::queryInteger;

/// Binds a texture on unit 0 for as long as it lives.
class SavedTextureBinding {
public:
    explicit SavedTextureBinding(GLuint texture) {
        glActiveTexture(GL_TEXTURE0);
        bound = queryInteger(GL_TEXTURE_BINDING_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    ~SavedTextureBinding() {
        glBindTexture(GL_TEXTURE_2D, bound);
        glActiveTexture(activeUnit);
    }
    SavedTextureBinding(const SavedTextureBinding&) = delete;
    SavedTextureBinding& operator=(const SavedTextureBinding&) = delete;

private:
    GLint activeUnit = queryInteger(GL_ACTIVE_TEXTURE, GL_TEXTURE0);
    GLint bound = 0;
};

/// Makes GL read tightly packed client memory for as long as it lives.
class SavedUnpackState {
public:
    SavedUnpackState() {
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        for (std::size_t i = 0; i < kTight.size(); ++i) {
            values[i] = queryInteger(kTight[i].name, kTight[i].value);
            glPixelStorei(kTight[i].name, kTight[i].value);
        }
    }
    ~SavedUnpackState() {
        for (std::size_t i = 0; i < kTight.size(); ++i)
            glPixelStorei(kTight[i].name, values[i]);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    }
    SavedUnpackState(const SavedUnpackState&) = delete;
    SavedUnpackState& operator=(const SavedUnpackState&) = delete;

private:
    struct Setting {
        GLenum name;
        GLint value;
    };
    static constexpr std::array<Setting, 5> kTight{{
        {GL_UNPACK_ALIGNMENT, 1},
        {GL_UNPACK_ROW_LENGTH, 0},
        {GL_UNPACK_SKIP_ROWS, 0},
        {GL_UNPACK_SKIP_PIXELS, 0},
        {GL_UNPACK_SWAP_BYTES, GL_FALSE},
    }};

    GLint buffer = queryInteger(GL_PIXEL_UNPACK_BUFFER_BINDING);
    std::array<GLint, kTight.size()> values{};
};

} // namespace

ffglkit::GlTexture makeTexture(Size size, TexelFormat format, GLint filter) {
    auto texture = ffglkit::GlTexture::generate();
    const SavedTextureBinding binding(texture.get());
    // With an unpack buffer bound, a null pointer would mean the start of that buffer.
    const SavedUnpackState unpack;
    glTexImage2D(GL_TEXTURE_2D, 0, format.internal, size.width, size.height, 0, format.channels, format.type,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void uploadTexels(const ffglkit::GlTexture& texture, const PixelBox& box, TexelFormat format,
                  const void* texels) {
    const SavedTextureBinding binding(texture.get());
    const SavedUnpackState unpack;
    glTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.size.width, box.size.height, format.channels,
                    format.type, texels);
}

ffglkit::GlFramebuffer makeFramebuffer(std::initializer_list<GLuint> colorTextures,
                                       GLuint depthRenderbuffer) {
    auto framebuffer = ffglkit::GlFramebuffer::generate();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    std::vector<GLenum> attachments;
    for (const GLuint texture : colorTextures) {
        attachments.push_back(static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + attachments.size()));
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachments.back(), GL_TEXTURE_2D, texture, 0);
    }
    glDrawBuffers(static_cast<GLsizei>(attachments.size()), attachments.data());
    if (depthRenderbuffer != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return {};
    return framebuffer;
}

} // namespace sdfkit
