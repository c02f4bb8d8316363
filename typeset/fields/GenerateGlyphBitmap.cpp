#include "typeset/fields/GenerateGlyphBitmap.h"

#include "typeset/fields/DistanceField.h"
#include "typeset/fields/Half.h"

namespace text {

std::shared_ptr<const GlyphBitmap> generateGlyphBitmap(ThreadFreeType& freeType,
                                                       const std::shared_ptr<FontFace>& face, unsigned glyph,
                                                       int level, const std::atomic<bool>* stop) {
    const auto bitmap = std::make_shared<GlyphBitmap>();
    bitmap->level = level;
    const FieldLevel& row = spreadLevel(level);
    const auto made =
        field::makeDistanceField(freeType.outlineOf(face, glyph, row.emPx), row.rangePx + 1, stop);
    if (!made)
        return bitmap;

    bitmap->width = made->texels.width;
    bitmap->height = made->texels.height;
    bitmap->pixels.resize(made->texels.values.size() * 4);
    const float perPixel = 0.5f / static_cast<float>(row.rangePx);
    std::uint16_t* out = bitmap->pixels.data();
    for (const field::Texel& texel : made->texels.values) {
        field::Texel mapped;
        for (int channel = 0; channel < 4; ++channel)
            mapped[channel] = 0.5f + texel[channel] * perPixel;
        floatsToHalves(mapped.data(), out);
        out += 4;
    }

    const auto inEm = [&](int pixels) { return static_cast<float>(pixels) / static_cast<float>(row.emPx); };
    bitmap->bounds = {inEm(made->left), inEm(made->bottom), inEm(made->left + bitmap->width),
                      inEm(made->bottom + bitmap->height)};
    bitmap->empty = false;
    return bitmap;
}

} // namespace text
