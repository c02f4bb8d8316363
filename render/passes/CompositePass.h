/*
 * Holds the program that colours the distance layers, with handles to its inputs. A caller draws
 * with the layers from FieldPass and a finished shadow, either straight to the screen or into
 * ViewTargets. The handles are found once, at construction, and the draws reuse them for each
 * frame.
 */
#pragma once

#include "render/Device.h"
#include "render/FrameSetup.h"
#include "render/Program.h"
#include "render/Targets.h"
#include "render/passes/FieldPass.h"
#include "render/passes/LayerInputs.h"
#include "render/passes/ShadowPass.h"
#include "render/passes/VideoInputs.h"

namespace sdfkit {

/// Styles the distance layers: fill, outlines, glows, shadows and plates.
class CompositePass {
public:
    explicit CompositePass(const Device& shared);
    bool linked() const { return static_cast<bool>(program); }

    /// Replaces the host's pixels around the shapes and their shadow.
    void drawToScreen(const Frame& frame, const FrameSetup& setup, const Layers& layers,
                      const Shadow& shadow) const;
    /// Draws the whole field for the view pass.
    void drawForView(const Frame& frame, const FrameSetup& setup, const Layers& layers, const Shadow& shadow,
                     const ViewTargets& targets) const;

private:
    // Makes the program current, then sets all that both draws share. The caller has already aimed
    // at its target and still has to set uViewportOrigin and uSplit.
    void prepare(const Frame& frame, const FrameSetup& setup, const Layers& layers,
                 const Shadow& shadow) const;
    void setFill(const Style& style, const BlockTransform& transform) const;
    void setOutlines(const Style& style) const;
    void setGlows(const Style& style) const;
    void setShadows(const Style& style, const Shadow& shadow) const;

    // Held by reference, so the device has to outlive this pass.
    const Device& device;
    // Has to stay above the inputs, the uniforms and the sampler: members are initialised in the
    // order of declaration, and those below are made from it.
    Program program;
    LayerInputs layerInputs{program};
    VideoInputs videoInputs{program};
    Uniform uViewportOrigin = program.uniform("uViewportOrigin");
    Uniform uSplit = program.uniform("uSplit");
    // Set only by drawForView; a screen draw leaves it at its last value.
    Uniform uSilClamp = program.uniform("uSilClamp");
    Uniform uEdge = program.uniform("uEdge");
    Uniform uAttrSoftness = program.uniform("uAttrSoftness");
    Uniform uScreenOrigin = program.uniform("uScreenOrigin");
    Uniform uScreenRot = program.uniform("uScreenRot");
    Uniform uPlate = program.uniform("uPlate");
    Uniform uPlateBorder = program.uniform("uPlateBorder");
    Uniform uPlateBorderWidth = program.uniform("uPlateBorderWidth");

    Uniform uFillKind = program.uniform("uFillKind");
    Uniform uFill = program.uniform("uFill");
    Uniform uFill2 = program.uniform("uFill2");
    Uniform uBox = program.uniform("uBox");
    Uniform uGradDir = program.uniform("uGradDir");
    Uniform uPatDir = program.uniform("uPatDir");
    Uniform uPatScale = program.uniform("uPatScale");
    Uniform uLampRadius = program.uniform("uLampRadius");
    Uniform uPatOffset = program.uniform("uPatOffset");

    Uniform uOutline1 = program.uniform("uOutline1");
    Uniform uOutline2 = program.uniform("uOutline2");
    Uniform uOutline1On = program.uniform("uOutline1On");
    Uniform uOutline2On = program.uniform("uOutline2On");
    // This and the next two are signed distances from the shape's outline, negative inside, at
    // which the fill, the first outline and the outermost outline end.
    Uniform uFillEdge = program.uniform("uFillEdge");
    Uniform uOutline1Edge = program.uniform("uOutline1Edge");
    Uniform uOuterEdge = program.uniform("uOuterEdge");

    Uniform uGlow = program.uniform("uGlow");
    // Set to 0 whenever the glow is off, so there is no separate switch as the outlines and the
    // inner shadow have.
    Uniform uGlowRadius = program.uniform("uGlowRadius");
    Uniform uGlowStrength = program.uniform("uGlowStrength");
    Uniform uInnerGlow = program.uniform("uInnerGlow");
    Uniform uInnerGlowRadius = program.uniform("uInnerGlowRadius");
    Uniform uInnerGlowStrength = program.uniform("uInnerGlowStrength");

    // Unit 13 must stay apart from those of layerInputs and videoInputs, which serve the same
    // draw.
    Sampler uShadowTex = program.sampler("uShadowTex", 13);
    Uniform uShadow = program.uniform("uShadow");
    Uniform uShadowOffset = program.uniform("uShadowOffset");
    Uniform uShadowScale = program.uniform("uShadowScale");
    Uniform uShadowBox = program.uniform("uShadowBox");
    Uniform uInnerShadowOn = program.uniform("uInnerShadowOn");
    Uniform uInnerShadow = program.uniform("uInnerShadow");
    Uniform uInnerShadowOffset = program.uniform("uInnerShadowOffset");
    Uniform uInnerShadowSoftness = program.uniform("uInnerShadowSoftness");
};

} // namespace sdfkit
