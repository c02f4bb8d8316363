/*
 * Measures how shapes differ by comparing them with the first of their list; flags only ever turn
 * on.
 */
#include "render/WholeScene.h"

#include <cmath>

namespace sdfkit {

void VarietyScan::add(const ShapeInstance& shape) {
    if (!started) {
        started = true;
        first = shape;
    }
    found.opacity =
        found.opacity || std::abs(shape.iMisc.alpha - first.iMisc.alpha) > 1e-4f || shape.clipped();
    found.tint = found.tint || shape.iTint != first.iTint || shape.iExtra.blur != first.iExtra.blur;
}

// An early stop can leave tint false although later shapes differ, so read tint only when opacity
// is false.
Variety varietyOf(std::span<const ShapeInstance> shapes) {
    VarietyScan scan;
    for (const ShapeInstance& shape : shapes) {
        scan.add(shape);
        // Varying opacity takes every layer there is.
        if (scan.variety().opacity)
            break;
    }
    return scan.variety();
}

} // namespace sdfkit
