#pragma once

#include "kit/GlName.h"
#include "render/Geometry.h"

#include <initializer_list>

namespace sdfkit {

/// How a texture stores its texels, and how memory holds them.
struct TexelFormat {
    GLint internal;
    GLenum channels;
    GLenum type;
};

inline constexpr TexelFormat kRgba8{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
inline constexpr TexelFormat kRgba16F{GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
inline constexpr TexelFormat kRgba32F{GL_RGBA32F, GL_RGBA, GL_FLOAT};
inline constexpr TexelFormat kR16F{GL_R16F, GL_RED, GL_HALF_FLOAT};

/// A texture without mipmaps or contents, clamped to its edges. Neither minds nor changes the GL state.
ffglkit::GlTexture makeTexture(Size size, TexelFormat format, GLint filter);
/// The same as an array of `layers` textures of one size, which filtering never mixes.
ffglkit::GlTexture makeTextureArray(Size size, int layers, TexelFormat format, GLint filter);

/// Replaces the texels of `box` by tightly packed ones. Neither minds nor changes the GL state.
void uploadTexels(const ffglkit::GlTexture& texture, const PixelBox& box, TexelFormat format,
                  const void* texels);
/// The same in one layer of a texture array.
void uploadLayerTexels(const ffglkit::GlTexture& array, int layer, const PixelBox& box, TexelFormat format,
                       const void* texels);

/// A framebuffer that draws to all of `colorTextures` and is left bound; none when it would be incomplete.
ffglkit::GlFramebuffer makeFramebuffer(std::initializer_list<GLuint> colorTextures,
                                       GLuint depthRenderbuffer = 0);
/// A framebuffer that draws to one layer of a texture array and is left bound; none when it would be
/// incomplete.
ffglkit::GlFramebuffer makeLayerFramebuffer(GLuint array, int layer);

} // namespace sdfkit
