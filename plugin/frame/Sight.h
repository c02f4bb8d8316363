#pragma once

#include "render/FrameInputs.h"
#include "typeset/motion/AnimItem.h"

namespace text {

/// Whether something that lies within `radius` of `box`, moved by (`dx`, `dy`), can show through the window.
inline bool inSight(const sdfkit::Window& window, const Box& box, double dx, double dy, float radius) {
    return !window.enabled || (box.x1 + dx + radius >= window.x0 && box.x0 + dx - radius <= window.x1 &&
                               box.y1 + dy + radius >= window.y0 && box.y0 + dy - radius <= window.y1);
}

} // namespace text
