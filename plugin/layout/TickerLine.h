#pragma once

#include "plugin/params/Parameters.h"
#include "typeset/layout/LayoutParams.h"

namespace text {

/// Turns a text into the one line that a ticker shows, and keeps the result for as long as it holds.
class TickerLine {
public:
    /// Joins the paragraphs of `layout.text`, and switches off whatever would break or fit the line.
    void apply(const Parameters& params, LayoutParams& layout);

private:
    struct Inputs {
        std::string text;
        std::string separator;
        std::string columnSeparator;
        bool pipeIsNewLine = false;
        bool columnsOn = false;
        bool loop = false;

        bool operator==(const Inputs&) const = default;
    };

    static std::string join(const Inputs& inputs);

    Inputs joinedFrom;
    std::string joined;
};

} // namespace text
