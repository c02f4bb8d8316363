#pragma once

#include "render/Device.h"
#include "render/FrameSetup.h"
#include "render/InstanceBuffer.h"
#include "render/PlateData.h"
#include "render/Program.h"
#include "render/Targets.h"

#include <span>

namespace sdfkit {

/// A renderer's own copies of the frame's shapes on the GPU.
struct ShapeBuffers {
    InstanceBuffer glyphs{64};
    InstanceBuffer boxes{8};
    PlateData plates;
};

/// The distance layers that a frame has drawn.
struct Layers {
    std::span<const Layer> text;
    std::span<const Layer> plates;
    GLuint plateData = 0; ///< None unless plates melt.
};

/// Draws glyphs and plates into as few distance layers as they need, one instanced draw for each.
class FieldPass {
public:
    explicit FieldPass(const Device& shared);
    bool linked() const { return static_cast<bool>(program); }

    Layers draw(const Frame& frame, const FrameSetup& setup, ShapeBuffers& buffers,
                const FieldTargets& targets) const;

private:
    void setFrameUniforms(const Frame& frame, const FrameSetup& setup) const;
    void drawField(const InstanceBuffer& shapes, std::span<const Layer> layers,
                   const FrameSetup& setup) const;

    const Device& device;
    Program program;
    Sampler uAtlas = program.sampler("uAtlas", 0);
    Sampler uPrev[kMaxTextLayers - 1] = {program.sampler("uPrev0", 1), program.sampler("uPrev1", 2),
                                         program.sampler("uPrev2", 3)};
    Uniform uViewport = program.uniform("uViewport");
    Uniform uOrigin = program.uniform("uOrigin");
    Uniform uBlockRot = program.uniform("uBlockRot");
    Uniform uBlockScale = program.uniform("uBlockScale");
    Uniform uAtlasSize = program.uniform("uAtlasSize");
    Uniform uSharpCorners = program.uniform("uSharpCorners");
    Uniform uWindow = program.uniform("uWindow");
    Uniform uWindowFade = program.uniform("uWindowFade");
    Uniform uBoxes = program.uniform("uBoxes");
    Uniform uSize = program.uniform("uSize");
    Uniform uMaxReach = program.uniform("uMaxReach");
    Uniform uPeelByOpacity = program.uniform("uPeelByOpacity");
    Uniform uMelting = program.uniform("uMelting");
    Uniform uLayer = program.uniform("uLayer");
};

} // namespace sdfkit
