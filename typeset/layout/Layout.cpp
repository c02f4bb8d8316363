/*
 * Shapes the text into paragraphs, then places them as a table if at least one belongs to a column
 * and as plain lines otherwise.
 */
#include "typeset/layout/Layout.h"

#include "typeset/layout/Lines.h"
#include "typeset/layout/Table.h"

#include <algorithm>

namespace text {

LayoutResult layoutText(const FontFace& face, const LayoutParams& params) {
    constexpr float kLeastSize = 0.5f;
    // The order of arguments matters: a NaN size compares false and so yields `kLeastSize`.
    const float size = std::max(kLeastSize, params.size);

    std::vector<Rgb> colors;
    std::vector<ShapedPara> paras = shapeParagraphs(face, params, colors);
    const bool isTable =
        std::any_of(paras.begin(), paras.end(), [](const ShapedPara& para) { return para.column >= 0; });
    LayoutResult result = isTable ? placeColumns(params, paras, size) : placeLines(params, paras, size);
    result.colors = std::move(colors);
    return result;
}

} // namespace text
