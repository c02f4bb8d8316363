#pragma once

#include "textinput/MarkedText.h"

#include <cstdint>
#include <vector>

// Positions are px from the anchor point, x to the right and y down.
namespace text {

class FontFace;

/// One placed glyph. Spaces are not laid.
struct LaidGlyph {
    std::uint32_t glyph = 0;
    /// The glyph's origin on its baseline.
    float x = 0;
    float y = 0;
    /// Running numbers over the whole layout, from 0. In a table `line` is the row.
    int index = 0;
    int word = 0;
    int line = 0;
    bool visible = true;
    /// Index into the layout's `colors`, or `kDefaultColor`.
    int color = kDefaultColor;
    /// Slot of its paragraph's line style.
    int style = 0;
    /// -1 outside a table.
    int column = -1;
    /// The glyph is drawn at the layout's `fontSize` times this.
    float scale = 1;
    /// Without tracking.
    float advance = 0;
    /// A fallback, emoji or column face; null means the face of its line style.
    const FontFace* face = nullptr;
};

/// One line, or one row of a table.
struct LineBox {
    float left = 0;
    float right = 0;
    /// The pen after the last glyph, trailing spaces and tracking included.
    float penEnd = 0;
    float top = 0;
    float bottom = 0;
    float baseline = 0;
    int style = 0;
    /// Its stretch of the layout's `glyphs`.
    int first = 0;
    int count = 0;
};

/// A text, placed.
struct LayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LineBox> lines;
    /// The colours of the colour tags, in the order met.
    std::vector<Rgb> colors;
    /// After any fitting.
    float fontSize = 0;
    int glyphCount = 0;
    int wordCount = 0;
    int lineCount = 0;
    /// A word was wider than the box, or the text is taller than it.
    bool overflow = false;
    /// The alignment width across, from the first ascender down to the last descender.
    float textLeft = 0, textTop = 0, textRight = 0, textBottom = 0;
    /// The box when it has both width and height, else the text rectangle.
    float frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
};

} // namespace text
