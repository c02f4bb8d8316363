#pragma once

#include "typeset/layout/Shaper.h"

namespace text {

/// One shaped paragraph, or one cell of a table, with the settings that hold for it.
struct ShapedPara {
    std::vector<ShapedGlyph> glyphs;
    /// Slot of its line style.
    int style = 0;
    const FontFace* face = nullptr;
    /// The face is its column's, which the line style does not tell.
    bool ownFace = false;
    float scale = 1;
    /// In em of the layout's size, `scale` included.
    float tracking = 0;
    float spaceBefore = 0;
    Align align = Align::Left;
    /// Number of the paragraph in the text; the cells of a row share it.
    int paragraph = 0;
    /// -1 outside a table.
    int column = -1;

    /// How far a glyph moves the pen, in px at the layout's `size`. Sums of these are kept as doubles: in a
    /// long ticker a float would gather a visible error.
    double stepOf(const ShapedGlyph& glyph, float size) const {
        return static_cast<double>(glyph.advance * (scale * size)) + tracking * size;
    }
};

/// Parses the text, cuts its rows into cells and shapes it all. There is at least one result.
/// The colours of the tags are appended to `colors`.
std::vector<ShapedPara> shapeParagraphs(const FontFace& face, const LayoutParams& params,
                                        std::vector<Rgb>& colors);

} // namespace text
