/*
 * Makes a glyph's bitmap, or only its extent, from the outline at the size its level prescribes.
 * Both functions take the row and the margin in the same way and convert the box with the same
 * helper, so their bounds match. The bitmap's texels are also mapped from pixel distances to the
 * stored range and packed as half floats.
 */
#include "typeset/fields/GenerateGlyphBitmap.h"

#include "typeset/fields/DistanceField.h"
#include "typeset/fields/Half.h"

namespace text {
namespace {

/// The field's bounds in em from where its texels lie in field pixels.
std::array<float, 4> boundsOf(const field::FieldBox& box, const FieldLevel& row) {
    const auto inEm = [&](int pixels) { return static_cast<float>(pixels) / static_cast<float>(row.emPx); };
    return {inEm(box.left), inEm(box.bottom), inEm(box.left + box.width), inEm(box.bottom + box.height)};
}

/// Texels beyond the outline on each side.
int marginOf(const FieldLevel& row) {
    // The extra texel puts the centres of the outermost texels at least rangePx + 0.5 pixels from
    // the outline. At level 0 the true distance there is -8.5 or less, which is stored as -0.03125
    // or less, so the field has passed 0 before it ends.
    return row.rangePx + 1;
}

} // namespace

std::shared_ptr<const GlyphBitmap> generateGlyphBitmap(ThreadFreeType& freeType,
                                                       const std::shared_ptr<FontFace>& face, unsigned glyph,
                                                       int level, const std::atomic<bool>* stop) {
    const auto bitmap = std::make_shared<GlyphBitmap>();
    // Keeps the level as asked, while the row comes from the clamped one: level 7 uses the last
    // row but is still reported as 7.
    bitmap->level = level;
    const FieldLevel& row = spreadLevel(level);
    const auto made =
        field::makeDistanceField(freeType.outlineOf(face, glyph, row.emPx), marginOf(row), stop);
    if (!made)
        return bitmap;

    bitmap->width = made->texels.width;
    bitmap->height = made->texels.height;
    bitmap->pixels.resize(made->texels.values.size() * 4);
    // At a range of 8 a pixel counts 0.0625, so distances of -8, 0 and 4 become 0, 0.5 and 0.75.
    const float perPixel = 0.5f / static_cast<float>(row.rangePx);
    std::uint16_t* out = bitmap->pixels.data();
    for (const field::Texel& texel : made->texels.values) {
        field::Texel mapped;
        for (int channel = 0; channel < 4; ++channel)
            mapped[channel] = 0.5f + texel[channel] * perPixel;
        floatsToHalves(mapped.data(), out);
        out += 4;
    }

    bitmap->bounds = boundsOf({made->left, made->bottom, bitmap->width, bitmap->height}, row);
    bitmap->empty = false;
    return bitmap;
}

GlyphExtent measureGlyph(ThreadFreeType& freeType, const std::shared_ptr<FontFace>& face, unsigned glyph,
                         int level, const std::atomic<bool>* stop) {
    const FieldLevel& row = spreadLevel(level);
    const auto box =
        field::measureDistanceField(freeType.outlineOf(face, glyph, row.emPx), marginOf(row), stop);
    // The other members keep their defaults, which makes this equal to `extentOf` an empty bitmap
    // of the same level.
    if (!box)
        return {.level = level};
    return {boundsOf(*box, row), level, false};
}

} // namespace text
