/*
 * Reads glyph outlines through FreeType and scales them to pixels. `outlineOf` takes a face from
 * the list that `open` keeps in order of use, loads the glyph, and has FreeType replay it through
 * `kCallbacks` into a `Pen`. A failure at any of these steps gives an empty outline.
 */
#include "typeset/fields/ThreadFreeType.h"

#include FT_OUTLINE_H

#include <algorithm>

namespace text {
namespace {

/// FreeType's coordinates have six binary places.
constexpr int kFixedOne = 64;
/// At this resolution a point is a pixel.
constexpr int kDotsPerInch = 72;

struct Pen {
    field::Outline outline;
    double scale;
};

/// A callback for `FT_Outline_Decompose` that draws with the member function `draw`.
template <auto draw, class... Points>
int drawWith(Points... points, void* user) noexcept {
    Pen& pen = *static_cast<Pen*>(user);
    try {
        (pen.outline.*draw)(field::Vec2{static_cast<double>(points->x), static_cast<double>(points->y)} *
                            pen.scale...);
        return FT_Err_Ok;
    } catch (const std::bad_alloc&) {
        // An exception must not pass through FreeType's C code. The error code stops the
        // decomposition instead, and `outlineOf` drops what was drawn so far.
        return FT_Err_Out_Of_Memory;
    }
}

using Point = const FT_Vector*;

constexpr FT_Outline_Funcs kCallbacks{
    .move_to = drawWith<&field::Outline::moveTo, Point>,
    .line_to = drawWith<&field::Outline::lineTo, Point>,
    .conic_to = drawWith<&field::Outline::quadraticTo, Point, Point>,
    .cubic_to = drawWith<&field::Outline::cubicTo, Point, Point, Point>,
    .shift = 0,
    .delta = 0,
};

} // namespace

FT_Face ThreadFreeType::open(const std::shared_ptr<FontFace>& face) {
    const auto known =
        std::find_if(faces.begin(), faces.end(), [&](const Face& f) { return f.owner == face; });
    if (known != faces.end()) {
        faces.splice(faces.begin(), faces, known);
        return known->ftFace.get();
    }

    // This may close a face that an earlier call returned, so such a pointer must not be kept
    // across calls.
    if (faces.size() == kMaxOpenFaces)
        faces.pop_back();
    const FontEntry& entry = face->entry();
    FtFace opened = openFtFace(library.get(), face->bytes(), ftFaceIndex(entry.faceIndex, entry.instance));
    // With a pixel to each font unit, scaling loses nothing.
    if (opened &&
        FT_Set_Char_Size(opened.get(), 0, face->unitsPerEm() * kFixedOne, kDotsPerInch, kDotsPerInch))
        opened.reset();
    faces.push_front({face, std::move(opened)});
    return faces.front().ftFace.get();
}

field::Outline ThreadFreeType::outlineOf(const std::shared_ptr<FontFace>& face, unsigned glyph, int emPx) {
    const FT_Face ftFace = open(face);
    if (!ftFace || FT_Load_Glyph(ftFace, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != FT_Err_Ok ||
        ftFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return {};

    // Points arrive in 64ths of a font unit. With 1000 units to the em and `emPx` 50, the scale is
    // 50 / 1000 / 64, and x = 500 units arrives as 32000 and becomes 25 pixels.
    Pen pen{{}, static_cast<double>(emPx) / face->unitsPerEm() / kFixedOne};
    if (FT_Outline_Decompose(&ftFace->glyph->outline, &kCallbacks, &pen) != FT_Err_Ok)
        return {};
    return std::move(pen.outline);
}

} // namespace text
