#pragma once

#include "render/Device.h"
#include "render/Frame.h"
#include "render/Program.h"

namespace sdfkit {

/// Lays the dashed outline of the layout box over the picture. Draws nothing if its program did not link.
class GuidePass {
public:
    explicit GuidePass(const Device& shared);

    void draw(const Screen& screen, const BlockTransform& transform, const Rect& box) const;

private:
    const Device& device;
    Program program;
    Uniform uOrigin = program.uniform("uOrigin");
    Uniform uRotInv = program.uniform("uRotInv");
    Uniform uRect = program.uniform("uRect");
};

} // namespace sdfkit
