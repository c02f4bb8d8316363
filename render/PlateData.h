#pragma once

#include "kit/GlName.h"
#include "render/ShapeInstance.h"

#include <array>
#include <span>
#include <vector>

namespace sdfkit {

/// One plate as plates.glsl reads it: seven RGBA texels.
struct PlateRow {
    ShapeInstance::Placement placement;
    ShapeInstance::Box box;
    float skew, weight, restX, restY;
    float restScale, clipped, meltRadius, filletCount;
    ShapeInstance::Clip clip;
    std::array<Vec2, 4> filletCentres;
};

/// The texture that tells the shaders how each plate melts into the next.
class PlateData {
public:
    /// Returns the texture, or 0 when no two plates melt and none is needed.
    GLuint upload(std::span<const ShapeInstance> plates, float meltRadius);

private:
    std::vector<PlateRow> rows;
    ffglkit::GlTexture texture;
    int rowCapacity = 0;
};

} // namespace sdfkit
