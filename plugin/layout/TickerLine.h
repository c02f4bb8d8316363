#pragma once

#include "plugin/params/Parameters.h"
#include "plugin/sources/SharedText.h"
#include "typeset/layout/LayoutParams.h"

namespace text {

/// Turns a text into the one line that a ticker shows, and keeps the result for as long as it holds.
class TickerLine {
public:
    /// Joins the paragraphs of `text` into the line to lay out, and switches off in `layout` whatever would
    /// break or fit it. The same line for as long as the text and the settings stay.
    const SharedText& apply(const Parameters& params, LayoutParams& layout, const SharedText& text);

private:
    struct Inputs {
        /// Known by its identity: whoever hands on the same words hands on the same text.
        SharedText text;
        std::string separator;
        std::string columnSeparator;
        bool pipeIsNewLine = false;
        bool columnsOn = false;
        bool loop = false;

        bool operator==(const Inputs&) const = default;
    };

    static std::string join(const Inputs& inputs);

    Inputs joinedFrom;
    MadeText joined;
};

} // namespace text
