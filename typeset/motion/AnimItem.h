#pragma once

#include "typeset/layout/LayoutResult.h"

#include <span>
#include <vector>

namespace text {

/// A rectangle in layout px, y down.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool operator==(const Box&) const = default;
};

/// A laid glyph as the animators see it: the units it belongs to, and their boxes.
struct AnimItem {
    int charIndex = 0;
    int wordIndex = 0;
    int lineIndex = 0;
    Box charBox;
    Box wordBox;
    Box lineBox;
    /// How many glyphs it stands to the right of the middle of its row.
    float centerOffset = 0;
};

/// How many units of each kind a text has.
struct UnitCounts {
    int characters = 1;
    int words = 1;
    int lines = 1;
};

/// One item for each glyph, its boxes grown by `pad` all round. Word boxes, line boxes and centre offsets
/// come from the neighbours, so pass whole lines.
std::vector<AnimItem> glyphItems(std::span<const LaidGlyph> glyphs, std::span<const LineBox> lines,
                                 float pad);

/// The layout's counts, each at least 1.
UnitCounts unitCounts(const LayoutResult& layout);

} // namespace text
