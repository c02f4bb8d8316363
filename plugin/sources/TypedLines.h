#pragma once

#include "plugin/params/Parameters.h"
#include "plugin/sources/SharedText.h"

namespace text {

/// "Text" and the extra lines below it.
class TypedLines {
public:
    /// How many of the extra lines are shown.
    int shownLines() const { return shown; }
    void showLines(int count);
    /// Empties and hides the last extra line.
    void removeLine(Parameters& params);
    /// Notes that the host changed `line`; typing into a hidden one reveals it.
    void lineChanged(const Parameters& params, Param line);

    /// The shown lines, up to the last that holds something.
    const SharedText& text(const Parameters& params);

private:
    int shown = 0;
    /// Null after a change.
    SharedText joined;
};

} // namespace text
