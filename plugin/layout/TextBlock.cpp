#include "plugin/layout/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace text {

TextBlock::TextBlock(LayoutResult laidOut, int mainFaceId) : layout(std::move(laidOut)), faceId(mainFaceId) {
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        const LaidGlyph& glyph = layout.glyphs[i];
        if (i % kStretchGlyphs == 0)
            stretches.push_back({.first = i, .origins = {glyph.x, glyph.y, glyph.x, glyph.y}});
        Stretch& stretch = stretches.back();
        Box& box = stretch.origins;
        box = {std::min(box.x0, glyph.x), std::min(box.y0, glyph.y), std::max(box.x1, glyph.x),
               std::max(box.y1, glyph.y)};
        stretch.inkRadius = std::max(stretch.inkRadius, inkRadius(glyph));
        ++stretch.count;

        const auto peer =
            std::find_if(smallestGlyphs.begin(), smallestGlyphs.end(), [&](const LaidGlyph& other) {
                return other.style == glyph.style && other.column == glyph.column;
            });
        if (peer == smallestGlyphs.end())
            smallestGlyphs.push_back(glyph);
        else if (glyph.scale < peer->scale)
            *peer = glyph;
    }

    std::vector<ReachTree::Reach> reaches;
    reaches.reserve(stretches.size());
    for (const Stretch& stretch : stretches)
        reaches.push_back({stretch.origins, stretch.inkRadius});
    stretchReach = ReachTree(std::move(reaches));

    reaches.clear();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const LineBox& line = layout.lines[i];
        if (line.count == 0)
            continue;
        inkedLines.push_back(i);
        widestLine = std::max(widestLine, line.right - line.left);
        tallestLine = std::max(tallestLine, line.bottom - line.top);
        reaches.push_back({{line.left, line.top, line.right, line.bottom}, 0});
        inkedArea = inkedArea ? Box{std::min(inkedArea->x0, line.left), inkedArea->y0,
                                    std::max(inkedArea->x1, line.right), line.bottom}
                              : Box{line.left, line.top, line.right, line.bottom};
    }
    lineReach = ReachTree(std::move(reaches));
}

float TextBlock::inkRadius(const LaidGlyph& glyph) const {
    // Swashes and stacked marks reach well past the advance and the ascender.
    constexpr float kOverhangEm = 3;
    return std::abs(glyph.advance) + kOverhangEm * layout.fontSize * glyph.scale;
}

std::span<const AnimItem> TextBlock::items(float pad) {
    if (cachedPad != pad) {
        cachedItems = glyphItems(layout.glyphs, layout.lines, pad);
        cachedPad = pad;
    }
    return cachedItems;
}

} // namespace text
