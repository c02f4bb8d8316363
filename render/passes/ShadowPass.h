#pragma once

#include "render/Device.h"
#include "render/FrameSetup.h"
#include "render/Program.h"
#include "render/Targets.h"
#include "render/passes/FieldPass.h"
#include "render/passes/LayerInputs.h"

namespace sdfkit {

/// The blurred silhouette of a frame's shapes, not yet moved or coloured.
struct Shadow {
    GLuint texture = 0;
    PixelBox box;    ///< The texels that hold it; none without a shadow.
    float scale = 1; ///< Texels per field px.
    float bias = 0;  ///< Field px by which it already lies down and to the left.
};

/// Draws the drop shadow's silhouette, the wider the blur the smaller, and blurs it with a separable
/// Gaussian.
class ShadowPass {
public:
    explicit ShadowPass(const Device& shared);
    bool linked() const { return silhouette && blur; }

    Shadow draw(const FrameSetup& setup, const Layers& layers, const FieldTargets& targets) const;

private:
    const Device& device;

    Program silhouette;
    LayerInputs layerInputs{silhouette};
    Uniform uSilScale = silhouette.uniform("uSilScale");
    Uniform uSilEdge = silhouette.uniform("uSilEdge");
    Uniform uOuterEdge = silhouette.uniform("uOuterEdge");
    Uniform uShadowSpread = silhouette.uniform("uShadowSpread");

    Program blur;
    Sampler uSrc = blur.sampler("uSrc", 13);
    Uniform uSrcBox = blur.uniform("uSrcBox");
    Uniform uDir = blur.uniform("uDir");
    Uniform uSigma = blur.uniform("uSigma");
    Uniform uRadius = blur.uniform("uRadius");
};

} // namespace sdfkit
