/*
 * Parses the marked text and shapes it into paragraphs or table cells, each with its settings
 * resolved. The layout's parameters come first, the line style is laid over them, and in a row
 * with TABs the column style over that. Results keep the text's order, with the cells of a row
 * side by side under one paragraph number, which the table placement uses to find its rows.
 */
#include "typeset/layout/Paragraphs.h"

#include "base/Ascii.h"

#include <algorithm>

namespace text {
namespace {

constexpr float kLeastScale = 0.01f;
constexpr LineStyle kPlainStyle{};

// The floor keeps a percentage of 0 or less from giving a scale that is zero or negative.
float scaleOf(float sizePercent) {
    return std::max(kLeastScale, sizePercent / 100);
}

/// A paragraph's or cell's settings while the styles are laid over each other.
struct Setting {
    ShapedPara para;
    TextCase textCase;
    /// 1/1000 em of its own size.
    float tracking;
};

// Slot 0 stands for no line style: the plain one leaves case and alignment to `params`. Tracking
// is added to that of the layout, not put in its place.
Setting lineSetting(const FontFace& face, const LayoutParams& params, int paragraph) {
    const int slot = lineStyleOf(paragraph, params.lineStyles);
    const LineStyle& style = slot > 0 ? params.lineStyles[slot] : kPlainStyle;
    Setting line{{}, style.textCase.value_or(params.textCase), params.tracking + style.tracking};
    line.para.style = slot;
    line.para.face = style.face ? style.face : &face;
    line.para.scale = scaleOf(style.sizePercent);
    line.para.spaceBefore = style.spaceBefore / 100;
    line.para.align = style.align.value_or(params.align);
    line.para.paragraph = paragraph;
    return line;
}

// Scales multiply, so a line at 150% with a column at 50% gives 0.75, while trackings add up.
// Alignment comes from the column alone; the line's is dropped.
Setting cellSetting(const Setting& line, const ColumnStyle& style, int column) {
    Setting cell{line.para, style.textCase.value_or(line.textCase), line.tracking + style.tracking};
    cell.para.face = style.face ? style.face : line.para.face;
    cell.para.ownFace = style.face != nullptr;
    cell.para.scale *= scaleOf(style.sizePercent);
    cell.para.align = style.align;
    cell.para.column = column;
    return cell;
}

/// The bytes from `start` to `end` as a cell: TABs turned into spaces, and no spaces at the ends.
MarkedParagraph cellOf(const MarkedParagraph& row, std::size_t start, std::size_t end) {
    const std::string_view bytes =
        base::trimmed(std::string_view(row.content).substr(start, end - start), " \t");
    if (bytes.empty())
        return {};
    // `colors` runs parallel to the bytes of the content, and the trimmed view still points into
    // the row, so the pointer difference is the offset of the cell's first colour.
    const auto colors = row.colors.begin() + (bytes.data() - row.content.data());
    MarkedParagraph cell{std::string(bytes), {colors, colors + std::ssize(bytes)}};
    // One byte replaces one byte, which keeps the colours in step.
    std::replace(cell.content.begin(), cell.content.end(), '\t', ' ');
    return cell;
}

/// The last cell takes all that is left.
std::vector<MarkedParagraph> cutIntoCells(const MarkedParagraph& row, int columnCount) {
    // Stops cutting one cell short of `columnCount`: with two columns, "a", "b" and "c" parted by
    // TABs become "a" and "b c".
    std::vector<MarkedParagraph> cells;
    std::size_t start = 0;
    for (std::size_t tab = row.content.find('\t');
         tab != std::string::npos && std::ssize(cells) + 1 < columnCount;
         tab = row.content.find('\t', start)) {
        cells.push_back(cellOf(row, start, tab));
        start = tab + 1;
    }
    cells.push_back(cellOf(row, start, row.content.size()));
    return cells;
}

ShapedPara shaped(Shaper& shaper, MarkedParagraph& content, Setting setting) {
    applyCase(content, setting.textCase);
    // From 1/1000 em of the paragraph's own size to em of the layout's size: 50 at scale 2 becomes
    // 0.1.
    setting.para.tracking = setting.tracking / 1000 * setting.para.scale;
    setting.para.glyphs = shaper.shape(content, *setting.para.face);
    return std::move(setting.para);
}

} // namespace

std::vector<ShapedPara> shapeParagraphs(const FontFace& face, const LayoutParams& params,
                                        std::vector<Rgb>& colors) {
    // Bounds the column numbers given out below, with which the table placement indexes arrays of
    // `kMaxColumns`.
    const int columnCount = std::clamp(params.columnCount, 0, kMaxColumns);
    std::vector<MarkedParagraph> paragraphs =
        parseMarkedText(params.text, params.pipeIsNewLine, params.colorTags, colors, columnCount > 0);

    Shaper shaper(params);
    std::vector<ShapedPara> paras;
    paras.reserve(paragraphs.size());
    for (int i = 0; i < std::ssize(paragraphs); ++i) {
        const Setting line = lineSetting(face, params, i);
        if (columnCount == 0 || paragraphs[i].content.find('\t') == std::string::npos) {
            paras.push_back(shaped(shaper, paragraphs[i], line));
            continue;
        }
        std::vector<MarkedParagraph> cells = cutIntoCells(paragraphs[i], columnCount);
        for (int column = 0; column < std::ssize(cells); ++column)
            paras.push_back(
                shaped(shaper, cells[column], cellSetting(line, params.columnStyles[column], column)));
    }
    return paras;
}

} // namespace text
