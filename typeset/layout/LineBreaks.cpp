/*
 * Fills lines greedily, word by word, and measures each line as it closes. A Breaker serves one
 * paragraph: `wrap` feeds it words and closes lines as they fill, then `closeLine` with `last` set
 * must follow to close what is still open. The resulting lines point into the paragraphs, which
 * must therefore outlive them and keep their glyph vectors unchanged.
 */
#include "typeset/layout/LineBreaks.h"

#include <algorithm>

namespace text {
namespace {

/// Cuts one paragraph into lines.
class Breaker {
public:
    Breaker(const ShapedPara& paragraph, float fontSize, LineBreaks& result)
        : para(paragraph), glyphs(paragraph.glyphs), size(fontSize), breaks(result) {}

    /// Closes every line but the last.
    void wrap(double limit) {
        for (std::size_t first = 0; first < glyphs.size();) {
            std::size_t end = first + 1;
            while (end < glyphs.size() && !glyphs[end - 1].breakAfter)
                ++end;
            addWord(first, end, limit);
            first = end;
        }
    }

    void closeLine(std::size_t end, bool last = false) {
        const std::span<const ShapedGlyph> line = glyphs.subspan(lineStart, end - lineStart);
        const float width = std::max(0.0f, static_cast<float>(visibleWidth(line)));
        breaks.lines.push_back({&para, line, width, last});
        breaks.widest = std::max(breaks.widest, width);
        lineStart = end;
        pen = 0;
    }

private:
    // A word carries its trailing space, but `width` leaves it out, so the space may hang over the
    // edge. With a limit of 100, a pen at 60 and a word of 40 plus a space of 5, the word stays
    // and the pen moves to 105; the next word then opens a new line.
    void addWord(std::size_t first, std::size_t end, double limit) {
        const double width = visibleWidth(glyphs.subspan(first, end - first));
        if (lineStart < first && pen + width > limit)
            closeLine(first);
        const bool tooWide = width > limit;
        breaks.overflow |= tooWide;
        for (std::size_t i = first; i < end; ++i) {
            const double step = para.stepOf(glyphs[i], size);
            // Splits a word inside itself only when it is wider than a whole line. `lineStart < i`
            // leaves at least one glyph on each line, so even a tiny limit makes progress.
            if (tooWide && lineStart < i && !glyphs[i].space && pen + step - para.tracking * size > limit)
                closeLine(i);
            pen += step;
        }
    }

    double visibleWidth(std::span<const ShapedGlyph> stretch) const {
        const std::span<const ShapedGlyph> visible = withoutTrailingSpaces(stretch);
        double width = 0;
        for (const ShapedGlyph& glyph : visible)
            width += para.stepOf(glyph, size);
        return visible.empty() ? 0 : width - para.tracking * size;
    }

    const ShapedPara& para;
    std::span<const ShapedGlyph> glyphs;
    float size;
    LineBreaks& breaks;
    std::size_t lineStart = 0;
    double pen = 0;
};

} // namespace

std::span<const ShapedGlyph> withoutTrailingSpaces(std::span<const ShapedGlyph> glyphs) {
    std::size_t count = glyphs.size();
    while (count > 0 && glyphs[count - 1].space)
        --count;
    return glyphs.first(count);
}

LineBreaks breakLines(std::span<const ShapedPara> paras, float size, float maxWidth) {
    LineBreaks breaks;
    breaks.lines.reserve(paras.size());
    for (const ShapedPara& para : paras) {
        Breaker breaker(para, size, breaks);
        if (maxWidth > 0)
            breaker.wrap(static_cast<double>(maxWidth) + kBoxTolerance);
        // Runs for an empty paragraph too, which thus still yields one line, of width 0.
        breaker.closeLine(para.glyphs.size(), true);
    }
    return breaks;
}

} // namespace text
