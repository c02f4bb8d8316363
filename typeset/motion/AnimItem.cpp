/*
 * Prepares laid glyphs for animation by giving each its own box, the boxes of its word and line,
 * and its distance in glyphs from the middle of its row. The character boxes come first, as the
 * later steps are computed from them. Grouping looks at neighbours only, so the glyphs must arrive
 * in layout order.
 */
#include "typeset/motion/AnimItem.h"

#include <algorithm>

namespace text {
namespace {

/// A glyph that starts more than this many px left of the one before it begins a new row.
constexpr float kRowStepBack = 0.001f;

// The height is that of the line, not of the glyph's shape, and is carried over relative to the
// baseline. With a line top of 10, a baseline of 40 and a glyph at 50, the top is 20 before
// padding. Without a valid line only the padding gives the box height.
Box charBox(const LaidGlyph& glyph, std::span<const LineBox> lines, float pad) {
    float top = glyph.y;
    float bottom = glyph.y;
    if (glyph.line >= 0 && glyph.line < std::ssize(lines)) {
        const LineBox& line = lines[glyph.line];
        top += line.top - line.baseline;
        bottom += line.bottom - line.baseline;
    }
    return {glyph.x - pad, top - pad, glyph.x + std::max(glyph.advance, 0.0f) + pad, bottom + pad};
}

/// Cuts `items` wherever `continues(previous, next)` fails and hands each run to `visit`.
template <class Continues, class Visit>
void forEachRun(std::span<AnimItem> items, Continues continues, Visit visit) {
    std::size_t first = 0;
    for (std::size_t end = 1; end <= items.size(); ++end) {
        // The end test comes first, which closes the last run without reading past the items. An
        // empty span never enters the loop.
        if (end == items.size() || !continues(items[end - 1], items[end])) {
            visit(items.subspan(first, end - first));
            first = end;
        }
    }
}

// `index` names the member that tells units apart and `box` the one that receives the union of
// their character boxes.
void uniteBoxes(std::span<AnimItem> items, int AnimItem::*index, Box AnimItem::*box) {
    const auto sameUnit = [&](const AnimItem& a, const AnimItem& b) { return a.*index == b.*index; };
    forEachRun(items, sameUnit, [&](std::span<AnimItem> run) {
        Box all = run.front().charBox;
        for (const AnimItem& item : run)
            all = {std::min(all.x0, item.charBox.x0), std::min(all.y0, item.charBox.y0),
                   std::max(all.x1, item.charBox.x1), std::max(all.y1, item.charBox.y1)};
        for (AnimItem& item : run)
            item.*box = all;
    });
}

// Offsets lie evenly around 0: three glyphs get -1, 0 and 1, four get -1.5, -0.5, 0.5 and 1.5. A
// step back to the left starts a new row even within one line index.
void countFromRowCenters(std::span<AnimItem> items) {
    const auto sameRow = [](const AnimItem& a, const AnimItem& b) {
        return a.lineIndex == b.lineIndex && !(b.charBox.x0 < a.charBox.x0 - kRowStepBack);
    };
    forEachRun(items, sameRow, [](std::span<AnimItem> row) {
        const float middle = static_cast<float>(row.size() - 1) * 0.5f;
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i].centerOffset = static_cast<float>(i) - middle;
    });
}

} // namespace

std::vector<AnimItem> glyphItems(std::span<const LaidGlyph> glyphs, std::span<const LineBox> lines,
                                 float pad) {
    std::vector<AnimItem> items;
    items.reserve(glyphs.size());
    for (const LaidGlyph& glyph : glyphs)
        items.push_back({glyph.index, glyph.word, glyph.line, charBox(glyph, lines, pad), {}, {}, 0});
    uniteBoxes(items, &AnimItem::wordIndex, &AnimItem::wordBox);
    uniteBoxes(items, &AnimItem::lineIndex, &AnimItem::lineBox);
    countFromRowCenters(items);
    return items;
}

// An empty layout still counts as one unit of each kind, so the counts are never 0.
UnitCounts unitCounts(const LayoutResult& layout) {
    return {std::max(layout.glyphCount, 1), std::max(layout.wordCount, 1), std::max(layout.lineCount, 1)};
}

} // namespace text
