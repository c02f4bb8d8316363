/*
 * Packs each plate into a texture row, together with the fillets towards the next plate in the
 * list. Only neighbours in list order can melt. `anyMelt` and `upload` cut the list at the same
 * limit, so that they judge the same pairs.
 */
#include "render/PlateData.h"

#include "render/PlateGeometry.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstddef>

namespace sdfkit {
namespace {

constexpr int kTexelsPerRow = 7;
constexpr int kFewestRows = 16;

// Rows are uploaded as raw floats, so the struct must have no padding: 7 texels of 16 bytes are
// 112 bytes.
static_assert(sizeof(PlateRow) == kTexelsPerRow * 4 * sizeof(float));

PlateRow rowOf(const ShapeInstance& plate, const Melt& melt) {
    return {
        .placement = plate.iPosScaleRot,
        .box = plate.iBox,
        .skew = plate.iExtra.skew,
        .weight = plate.iExtra.weight,
        .restX = plate.iRest.x,
        .restY = plate.iRest.y,
        .restScale = plate.iRest.scale,
        .clipped = plate.clipped() ? 1.0f : 0.0f,
        .meltRadius = melt.radius,
        .filletCount = static_cast<float>(melt.count),
        .clip = plate.iClip,
        .filletCentres = melt.centres,
    };
}

} // namespace

bool anyMelt(std::span<const ShapeInstance> plates, float meltRadius) {
    plates = plates.first(std::min(plates.size(), kShapeIds));
    // `i + 1 < size` also holds up for an empty list, where `size - 1` would wrap around.
    for (std::size_t i = 0; i + 1 < plates.size(); ++i)
        if (meltPair(plates[i], plates[i + 1], meltRadius).radius > 0)
            return true;
    return false;
}

GLuint PlateData::upload(std::span<const ShapeInstance> plates, float meltRadius,
                         std::optional<bool> melting) {
    plates = plates.first(std::min(plates.size(), kShapeIds));
    rows.clear();
    bool melts = false;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const Melt melt = i + 1 < plates.size() ? meltPair(plates[i], plates[i + 1], meltRadius) : Melt{};
        melts = melts || melt.radius > 0;
        rows.push_back(rowOf(plates[i], melt));
    }
    // A known answer outranks the one found here: a part without melting pairs still gets its
    // texture if the whole list melts.
    if (!melting.value_or(melts))
        return 0;

    const int count = static_cast<int>(rows.size());
    // The texture only ever grows, so it may have more rows than the list: 5 plates get 16 rows,
    // and rows past the count hold nothing current.
    if (rowCapacity < count) {
        rowCapacity = std::max(kFewestRows, count);
        texture = makeTexture({kTexelsPerRow, rowCapacity}, kRgba32F, GL_NEAREST);
    }
    uploadTexels(texture, {0, 0, {kTexelsPerRow, count}}, kRgba32F, rows.data());
    return texture.get();
}

} // namespace sdfkit
