/*
 * Looks up a program's layer samplers and uniforms once, on construction, so that a later call can
 * fill them for a draw. The texture units are shared out here so that no two samplers collide.
 */
#pragma once

#include "render/Device.h"
#include "render/FrameSetup.h"
#include "render/Program.h"
#include "render/passes/FieldPass.h"

namespace sdfkit {

/// The uniforms of layers.glsl and plates.glsl in one program. They take all texture units but 12, 13 and 15.
class LayerInputs {
public:
    // Keeps a reference, so the program must outlive this object and stay at its address.
    explicit LayerInputs(const Program& owner) : program(owner) {}

    void set(const Device& device, const FrameSetup& setup, const Layers& layers) const;

private:
    struct LayerSamplers {
        Sampler a, b;
    };

    // Declared first, because members are initialised in this order and the lookups below read it.
    const Program& program;
    // Layer i takes unit i for its first texture and unit 4 + i for its second.
    LayerSamplers text[kMaxTextLayers] = {
        {program.sampler("uA0", 0), program.sampler("uB0", 4)},
        {program.sampler("uA1", 1), program.sampler("uB1", 5)},
        {program.sampler("uA2", 2), program.sampler("uB2", 6)},
        {program.sampler("uA3", 3), program.sampler("uB3", 7)},
    };
    // Plate layer i takes units 8 + i and 10 + i.
    LayerSamplers plates[kMaxPlateLayers] = {
        {program.sampler("uPA0", 8), program.sampler("uPB0", 10)},
        {program.sampler("uPA1", 9), program.sampler("uPB1", 11)},
    };
    Sampler uPlateData = program.sampler("uPlateData", 14);
    Uniform uLayers = program.uniform("uLayers");
    Uniform uPlateLayers = program.uniform("uPlateLayers");
    Uniform uLayerBox = program.uniform("uLayerBox");
    Uniform uMelting = program.uniform("uMelting");
    Uniform uBlockOrigin = program.uniform("uBlockOrigin");
    Uniform uBlockRotInv = program.uniform("uBlockRotInv");
    Uniform uBlockScale = program.uniform("uBlockScale");
};

} // namespace sdfkit
