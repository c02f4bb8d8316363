/*
 * Hands one frame's layer textures, their counts and the block's placement to a program's samplers
 * and uniforms.
 */
#include "render/passes/LayerInputs.h"

#include <cstddef>

namespace sdfkit {

void LayerInputs::set(const Device& device, const FrameSetup& setup, const Layers& layers) const {
    const auto bind = [&](std::span<const LayerSamplers> samplers, std::span<const Layer> drawn) {
        for (std::size_t i = 0; i < samplers.size(); ++i) {
            // Units past the drawn layers get texture 0, so that none keeps a texture from an
            // earlier draw: a single text layer leaves the samplers from i = 1 on at 0.
            device.bind(samplers[i].a, i < drawn.size() ? drawn[i].a.get() : 0);
            device.bind(samplers[i].b, i < drawn.size() ? drawn[i].b.get() : 0);
        }
    };
    bind(text, layers.text);
    bind(plates, layers.plates);
    device.bind(uPlateData, layers.plateData);

    uLayers.set(static_cast<int>(layers.text.size()));
    uPlateLayers.set(static_cast<int>(layers.plates.size()));
    uLayerBox.set(setup.layerBox());
    uMelting.set(layers.plateData != 0);
    uBlockOrigin.set(windowPosition(setup.origin, setup.area()));
    uBlockRotInv.set(direction(setup.rotation));
    uBlockScale.set(setup.scale);
}

} // namespace sdfkit
