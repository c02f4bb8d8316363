#pragma once

#include "typeset/layout/Paragraphs.h"

#include <span>

namespace text {

/// By so many px a text may pass the edge of its box and still count as inside.
inline constexpr float kBoxTolerance = 0.01f;

/// The maximum width with which each paragraph stays one line.
inline constexpr float kNoWrap = 0;

/// A stretch of a paragraph's glyphs that stands on one line.
struct Line {
    const ShapedPara* para = nullptr;
    std::span<const ShapedGlyph> glyphs;
    /// px, without trailing spaces and the tracking after the last glyph; never negative.
    float width = 0;
    /// It ends its paragraph.
    bool last = false;
};

/// Paragraphs cut into lines, which point into them.
struct LineBreaks {
    std::vector<Line> lines;
    /// A word was too wide even for a line of its own.
    bool overflow = false;
    float widest = 0;
};

/// `glyphs` up to the last one that is not a space.
std::span<const ShapedGlyph> withoutTrailingSpaces(std::span<const ShapedGlyph> glyphs);

/// Fills each line with as many words as fit `maxWidth`; with 0 or less each paragraph is one line.
LineBreaks breakLines(std::span<const ShapedPara> paras, float size, float maxWidth);

} // namespace text
