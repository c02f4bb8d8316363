/*
 * Joins the paragraphs of a text into one line and sets the layout up for it, without box width,
 * fit or columns. The joined text is kept until the text or a setting that shapes it changes.
 */
#include "plugin/layout/TickerLine.h"

#include "base/Ascii.h"
#include "plugin/layout/LayoutCache.h"
#include "textinput/MarkedText.h"

namespace text {

const SharedText& TickerLine::apply(const Parameters& params, LayoutParams& layout, const SharedText& text) {
    // Must be read before the settings below are overwritten, since the join depends on the
    // layout's original pipe and column settings.
    Inputs inputs{text,
                  params.text(Param::Separator),
                  params.text(Param::ColumnSeparator),
                  layout.pipeIsNewLine,
                  layout.columnCount > 0,
                  params.on(Param::RollLoop)};
    if (inputs != joinedFrom) {
        joined.keep(join(inputs));
        joinedFrom = std::move(inputs);
    }
    layout.pipeIsNewLine = false;
    layout.boxWidth = 0;
    layout.fit = Fit::Off;
    layout.align = Align::Left;
    layout.anchorX = AnchorX::Left;
    layout.columnCount = 0;
    return joined.text();
}

std::string TickerLine::join(const Inputs& inputs) {
    std::string line;
    forEachParagraph(*inputs.text, inputs.pipeIsNewLine, [&](std::string_view paragraph) {
        // A long separator between many short paragraphs multiplies the text; what the layout leaves out
        // need not be joined, nor copied every frame.
        std::string_view rest = base::trimmed(paragraph);
        // Blank paragraphs add no separator. The size is checked before a paragraph is added, so
        // the line can end up past the limit.
        if (rest.empty() || line.size() > kLongestLaidText)
            return;
        if (!line.empty())
            line += inputs.separator;
        while (true) {
            const std::size_t next = rest.find_first_of(inputs.columnsOn ? "\t\\" : "\t");
            line += rest.substr(0, next);
            if (next == std::string_view::npos)
                break;
            rest.remove_prefix(next);
            // With columns on, a typed backslash and t count as a tab: `a\tb` becomes a, the
            // column separator, b. Any other backslash is copied as it is.
            const bool escapedTab = inputs.columnsOn && rest.starts_with("\\t");
            if (escapedTab || rest.front() == '\t')
                line += inputs.columnSeparator;
            else
                line += rest.front();
            rest.remove_prefix(escapedTab ? 2 : 1);
        }
    });
    // The joint between two copies needs one too.
    if (!line.empty() && inputs.loop)
        line += inputs.separator;
    return line;
}

} // namespace text
