/*
 * Tells from a shape's clip and resting layout whether a clip is set and whether it leaves any of
 * a box visible.
 */
#include "render/ShapeInstance.h"

#include <algorithm>

namespace sdfkit {
namespace {

constexpr float kOpenSide = 1e8f;
constexpr float kThinnestVisiblePx = 0.01f;

} // namespace

bool ShapeInstance::clipped() const {
    return iClip.x0 > -kOpenSide || iClip.y0 > -kOpenSide || iClip.x1 < kOpenSide || iClip.y1 < kOpenSide;
}

bool ShapeInstance::boxCutAway() const {
    if (!clipped())
        return false;
    const float scale = std::max(0.0f, iRest.scale);
    const float halfWidth = iBox.halfWidth * scale;
    const float halfHeight = iBox.halfHeight * scale;
    if (halfWidth <= 0 || halfHeight <= 0)
        return true;

    const float top = std::max(iRest.y - halfHeight, iClip.y0);
    const float bottom = std::min(iRest.y + halfHeight, iClip.y1);
    if (bottom - top <= kThinnestVisiblePx)
        return true;

    // Taken at the clipped top and bottom, so that only the visible strip counts. With a slant of
    // 0.2 and a strip from 10 px above the origin to 10 px below, the shifts are 2 and -2.
    const float topShift = (iRest.y - top) * iBox.slant;
    const float bottomShift = (iRest.y - bottom) * iBox.slant;
    const float left = iRest.x - halfWidth + std::min(topShift, bottomShift);
    const float right = iRest.x + halfWidth + std::max(topShift, bottomShift);
    return std::min(right, iClip.x1) - std::max(left, iClip.x0) <= kThinnestVisiblePx;
}

} // namespace sdfkit
