/*
 * Rounds a rectangle outwards to whole pixels, so that partly covered ones count, and clamps it to
 * an area.
 */
#include "render/Geometry.h"

#include "base/Numeric.h"

namespace sdfkit {

PixelBox pixelsTouched(const Rect& rect, const PixelBox& area) {
    const int left = base::toIntIn(std::floor(rect.left), 0, area.size.width);
    const int right = base::toIntIn(std::ceil(rect.right), 0, area.size.width);
    const int top = base::toIntIn(std::floor(rect.top), 0, area.size.height);
    const int bottom = base::toIntIn(std::ceil(rect.bottom), 0, area.size.height);
    if (left >= right || top >= bottom)
        return {area.x, area.y, {}};
    // GL counts from below: in an area 100 high, rows 10 to 30 from the top start at y 70.
    return {area.x + left, area.y + area.size.height - bottom, {right - left, bottom - top}};
}

} // namespace sdfkit
