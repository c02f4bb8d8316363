/*
 * Decides whether two sets of layout settings are interchangeable, and which style slot a
 * paragraph takes.
 */
#include "typeset/layout/LayoutParams.h"

#include <tuple>

namespace text {

bool LayoutParams::operator==(const LayoutParams& other) const {
    const auto general = [](const LayoutParams& p) {
        // A setting missing from these lists would not count as a change. A NaN in one makes the
        // settings unequal even to themselves.
        return std::tie(p.size, p.tracking, p.lineSpacing, p.boxWidth, p.boxHeight, p.align, p.anchorX,
                        p.anchorY, p.verticalAlign, p.fit, p.kerning, p.ligatures, p.tabularDigits,
                        p.pipeIsNewLine, p.colorTags, p.features, p.textCase, p.lineStyles[1],
                        p.lineStyles[2], p.columnCount, p.text);
    };
    const auto table = [](const LayoutParams& p) {
        return std::tie(p.columnGap, p.equalWidths, p.columnStyles);
    };
    return general(*this) == general(other) && (columnCount <= 0 || table(*this) == table(other));
}

// Paragraphs count from 0. If slot 2 is off, the later ones fall back to slot 1, then to 0.
int lineStyleOf(int paragraph, const LineStyles& styles) {
    if (paragraph >= 2 && styles[2].enabled)
        return 2;
    return paragraph >= 1 && styles[1].enabled ? 1 : 0;
}

} // namespace text
