/*
 * Creates and fills textures without disturbing GL's texture and unpack state, and builds
 * framebuffers. The texture functions put two guards on the stack, one for the binding of unit 0
 * and one for the unpack settings, and these restore what they found on return. The framebuffer
 * functions have no such guard: they leave the new framebuffer bound and return an empty name when
 * it is incomplete.
 */
#include "render/Texture.h"

#include "kit/StateGuard.h"

#include <array>
#include <cstddef>
#include <vector>

namespace sdfkit {
namespace {

using ffglkit::queryInteger;

/// Binds a texture to `target` of unit 0 for as long as it lives.
class SavedTextureBinding {
public:
    SavedTextureBinding(GLenum bindTarget, GLuint texture) : target(bindTarget) {
        glActiveTexture(GL_TEXTURE0);
        // Each unit has its own bindings, so the query has to follow the switch to unit 0; asked
        // earlier, it would report the binding of whichever unit was active.
        bound =
            queryInteger(target == GL_TEXTURE_2D_ARRAY ? GL_TEXTURE_BINDING_2D_ARRAY : GL_TEXTURE_BINDING_2D);
        glBindTexture(target, texture);
    }
    ~SavedTextureBinding() {
        // Still on unit 0, where the old texture was bound; switching units first would put it on
        // the wrong one.
        glBindTexture(target, bound);
        glActiveTexture(activeUnit);
    }
    SavedTextureBinding(const SavedTextureBinding&) = delete;
    SavedTextureBinding& operator=(const SavedTextureBinding&) = delete;

private:
    // Read by the member initialiser, which runs before the constructor's body makes unit 0
    // active.
    GLint activeUnit = queryInteger(GL_ACTIVE_TEXTURE, GL_TEXTURE0);
    GLenum target;
    GLint bound = 0;
};

/// Makes GL read tightly packed client memory, one image from the pointer on, for as long as it lives.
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
    /// Every unpack value of core GL. A 3D upload reads the last two too, even of one image.
    static constexpr std::array<Setting, 8> kTight{{
        {GL_UNPACK_ALIGNMENT, 1},
        {GL_UNPACK_ROW_LENGTH, 0},
        {GL_UNPACK_SKIP_ROWS, 0},
        {GL_UNPACK_SKIP_PIXELS, 0},
        {GL_UNPACK_SWAP_BYTES, GL_FALSE},
        {GL_UNPACK_LSB_FIRST, GL_FALSE},
        {GL_UNPACK_SKIP_IMAGES, 0},
        {GL_UNPACK_IMAGE_HEIGHT, 0},
    }};

    GLint buffer = queryInteger(GL_PIXEL_UNPACK_BUFFER_BINDING);
    std::array<GLint, kTight.size()> values{};
};

// GL's default minifying filter reads mipmaps, and a texture with only level 0 would then be
// incomplete and sample as black. Setting both filters avoids this, provided that filter is
// GL_NEAREST or GL_LINEAR.
void setSampling(GLenum target, GLint filter) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

ffglkit::GlTexture makeTexture(Size size, TexelFormat format, GLint filter) {
    auto texture = ffglkit::GlTexture::generate();
    const SavedTextureBinding binding(GL_TEXTURE_2D, texture.get());
    // With an unpack buffer bound, a null pointer would mean the start of that buffer.
    const SavedUnpackState unpack;
    glTexImage2D(GL_TEXTURE_2D, 0, format.internal, size.width, size.height, 0, format.channels, format.type,
                 nullptr);
    setSampling(GL_TEXTURE_2D, filter);
    return texture;
}

ffglkit::GlTexture makeTextureArray(Size size, int layers, TexelFormat format, GLint filter) {
    auto texture = ffglkit::GlTexture::generate();
    const SavedTextureBinding binding(GL_TEXTURE_2D_ARRAY, texture.get());
    const SavedUnpackState unpack;
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, format.internal, size.width, size.height, layers, 0, format.channels,
                 format.type, nullptr);
    setSampling(GL_TEXTURE_2D_ARRAY, filter);
    return texture;
}

void uploadTexels(const ffglkit::GlTexture& texture, const PixelBox& box, TexelFormat format,
                  const void* texels) {
    const SavedTextureBinding binding(GL_TEXTURE_2D, texture.get());
    const SavedUnpackState unpack;
    // Only channels and type describe the memory at texels; the internal format was fixed when the
    // texture was made. Rows follow each other without padding, so a 3 by 2 box of kRgba8 takes 3
    // * 2 * 4 = 24 bytes.
    glTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.size.width, box.size.height, format.channels,
                    format.type, texels);
}

void uploadLayerTexels(const ffglkit::GlTexture& array, int layer, const PixelBox& box, TexelFormat format,
                       const void* texels) {
    const SavedTextureBinding binding(GL_TEXTURE_2D_ARRAY, array.get());
    const SavedUnpackState unpack;
    // The z offset picks the layer, and the depth of 1 keeps the others untouched.
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, box.x, box.y, layer, box.size.width, box.size.height, 1,
                    format.channels, format.type, texels);
}

ffglkit::GlFramebuffer makeFramebuffer(std::initializer_list<GLuint> colorTextures,
                                       GLuint depthRenderbuffer) {
    auto framebuffer = ffglkit::GlFramebuffer::generate();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    std::vector<GLenum> attachments;
    for (const GLuint texture : colorTextures) {
        // The size is read before the push, so the first texture gets attachment 0, the second 1,
        // and so on.
        attachments.push_back(static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + attachments.size()));
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachments.back(), GL_TEXTURE_2D, texture, 0);
    }
    // A new framebuffer draws to colour attachment 0 alone until this list names the others.
    glDrawBuffers(static_cast<GLsizei>(attachments.size()), attachments.data());
    if (depthRenderbuffer != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return {};
    return framebuffer;
}

ffglkit::GlFramebuffer makeLayerFramebuffer(GLuint array, int layer) {
    auto framebuffer = ffglkit::GlFramebuffer::generate();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    // Attaches level 0 of a single layer; the array's other layers stay out of reach of draws.
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, array, 0, layer);
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &attachment);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return {};
    return framebuffer;
}

} // namespace sdfkit
