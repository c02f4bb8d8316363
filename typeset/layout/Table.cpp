/*
 * Sets table cells in columns, with one line box per row. The cells are first measured unwrapped,
 * and the column widths and positions are fixed from that before any glyph is laid, since a later
 * row can still widen a column. Then the rows are taken off the front of the list one at a time,
 * each a step below the one before, and finally the block is framed and anchored.
 */
#include "typeset/layout/Table.h"

#include <algorithm>
#include <limits>

namespace text {
namespace {

/// A stretch across the table, in px.
struct Column {
    float left = 0;
    float width = 0;
};

struct Columns {
    std::array<Column, kMaxColumns> each;
    /// What a paragraph without cells spans.
    Column whole;

    const Column& of(const ShapedPara& para) const { return para.column < 0 ? whole : each[para.column]; }
};

// Takes the widths in one pass and the positions in a second. Columns of 100 and 50 with a gap of
// 10 start at 0 and 110 and make a table of 160; in a box of 200 both move right by 20 to stand
// centred.
Columns measureColumns(const LayoutParams& params, std::span<const Line> cells) {
    Columns columns;
    int usedCount = 0;
    float widestCell = 0;
    float widestSpanning = 0;
    for (const Line& cell : cells) {
        const int column = cell.para->column;
        if (column < 0) {
            widestSpanning = std::max(widestSpanning, cell.width);
            continue;
        }
        columns.each[column].width = std::max(columns.each[column].width, cell.width);
        widestCell = std::max(widestCell, cell.width);
        usedCount = std::max(usedCount, column + 1);
    }

    const std::span<Column> used = std::span(columns.each).first(usedCount);
    const float gap = std::max(0.0f, params.columnGap);
    float tableWidth = 0;
    for (Column& column : used) {
        // The gap stands between columns only, so the first one gets none.
        column.left = &column == used.data() ? 0 : tableWidth + gap;
        column.width = params.equalWidths ? widestCell : column.width;
        tableWidth = column.left + column.width;
    }
    // A table or spanning paragraph wider than the box widens the whole, so the shift below never
    // turns negative.
    columns.whole.width = std::max({tableWidth, widestSpanning, params.boxWidth});
    for (Column& column : used)
        column.left += alignedLeft(Align::Center, columns.whole.width, tableWidth);
    return columns;
}

/// The leading cells that come from one paragraph.
std::span<const Line> firstRow(std::span<const Line> cells) {
    // `cells` must not be empty. Counting from 1 makes sure that the caller's loop moves on with
    // each row.
    std::size_t count = 1;
    while (count < cells.size() && cells[count].para->paragraph == cells.front().para->paragraph)
        ++count;
    return cells.first(count);
}

float largestScale(std::span<const Line> row) {
    float largest = 0;
    for (const Line& cell : row)
        largest = std::max(largest, cell.para->scale);
    return largest;
}

// The row's box is the union of its cells. `left` starts at the largest float so that the first
// cell sets it, while top and bottom start at the baseline and grow outward with each cell's face
// and scale.
void layRow(LayoutResult& block, std::span<const Line> row, const Columns& columns, float baseline) {
    LineBox& box = block.lines.emplace_back();
    box.left = std::numeric_limits<float>::max();
    box.top = box.bottom = box.baseline = baseline;
    box.style = row.front().para->style;
    box.first = block.glyphCount;
    for (const Line& cell : row) {
        const ShapedPara& para = *cell.para;
        const Column& column = columns.of(para);
        const float x = column.left + alignedLeft(para.align, column.width, cell.width);
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x + cell.width);
        box.penEnd = std::max(box.penEnd, layGlyphs(block, cell, x));
        box.top = std::min(box.top, baseline - para.face->metrics().ascender * para.scale * block.fontSize);
        box.bottom =
            std::max(box.bottom, baseline - para.face->metrics().descender * para.scale * block.fontSize);
    }
}

} // namespace

LayoutResult placeColumns(const LayoutParams& params, std::span<const ShapedPara> paras, float size) {
    // Unwrapped, each cell gives exactly one line, so the lines keep the order of `paras` and the
    // cells of a row stay adjacent.
    const LineBreaks natural = breakLines(paras, size, kNoWrap);
    const Columns columns = measureColumns(params, natural.lines);

    LayoutResult block = startBlock(paras, size);
    const ShapedPara* above = nullptr;
    double baseline = 0;
    for (std::span<const Line> rest = natural.lines; !rest.empty();) {
        const std::span<const Line> row = firstRow(rest);
        // The first cell can speak for its row: the space before and the paragraph number come
        // from the line and are the same in its cells. The scale may differ by column, so the
        // largest one is passed.
        if (above)
            baseline += baselineStep(params, size, *above, *row.front().para, largestScale(row));
        layRow(block, row, columns, static_cast<float>(baseline));
        above = row.front().para;
        rest = rest.subspan(row.size());
    }
    frameAndAnchor(params, block, columns.whole.width);
    return block;
}

} // namespace text
