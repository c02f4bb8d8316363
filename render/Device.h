#pragma once

#include "kit/GlName.h"
#include "render/Geometry.h"
#include "render/Program.h"

namespace sdfkit {

/// Sets what every pass relies on and a host may have left otherwise: no blending, culling, depth or stencil
/// test, logic op, sRGB writes, multisample coverage, depth clamp or clip distance; filled polygons that
/// reach every colour channel; the scissor test on; where the context has clip control, GL's clip origin at
/// the lower left and depths from -1. The caller guards the GL state.
void resetDrawingState();

/// What all passes of a GL context draw with. The caller guards the GL state and keeps the scissor test on.
class Device {
public:
    Device();

    /// The longest side that an offscreen target can have.
    int maxTargetSide() const { return maxSide; }

    /// Texture 0 becomes a transparent one: Apple's driver objects to samplers with nothing behind them. The
    /// texture's own filtering and wrapping apply, whatever sampler object a host left on the unit.
    void bind(Sampler sampler, GLuint texture) const;
    /// The same for a texture array, which texture 0 makes a transparent one of one layer.
    void bindArray(Sampler sampler, GLuint array) const;
    /// The same for the host's clip, which is sampled linearly and clamped to its edges whatever filtering
    /// and wrapping its texture has, and whether it has the mipmaps that its filter needs. The texture's own
    /// parameters stay as the host set them.
    void bindClip(Sampler sampler, GLuint texture) const;
    /// Sends drawing to `framebuffer`, and to the pixels of `scissor` only.
    void aimAt(GLuint framebuffer, const PixelBox& viewport, const PixelBox& scissor) const;
    /// Makes those pixels transparent.
    void clear() const;
    /// Runs the program in use on each of them.
    void drawFullScreen() const;

private:
    int maxSide;
    ffglkit::GlTexture blank;
    ffglkit::GlTexture blankArray;
    ffglkit::GlSampler clipSampling = ffglkit::GlSampler::generate();
    ffglkit::GlVertexArray noVertices = ffglkit::GlVertexArray::generate();
};

} // namespace sdfkit
