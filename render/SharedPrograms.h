#pragma once

#include "render/Device.h"
#include "render/Renderer.h"
#include "render/Targets.h"
#include "render/passes/BackdropPass.h"
#include "render/passes/CompositePass.h"
#include "render/passes/FieldPass.h"
#include "render/passes/GuidePass.h"
#include "render/passes/ShadowPass.h"
#include "render/passes/ViewPass.h"

namespace sdfkit {

/// What all renderers of one GL context share: the passes, in the order of a frame, and their targets.
struct Renderer::SharedPrograms {
    Device device;

    FieldPass field{device};
    ShadowPass shadow{device};
    BackdropPass backdrop{device};
    CompositePass composite{device};
    ViewPass view{device};
    GuidePass guide{device};

    Growing<FieldTargets> targets{device.maxTargetSide()};
    Growing<ViewTargets> viewTargets{device.maxTargetSide()};

    /// A show can go on without the guide.
    bool linked() const {
        return field.linked() && shadow.linked() && backdrop.linked() && composite.linked() && view.linked();
    }
};

} // namespace sdfkit
