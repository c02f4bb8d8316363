/*
 * Joins the main text and its shown extra lines into one string, kept until showLines, which each
 * change passes through, drops it.
 */
#include "plugin/sources/TypedLines.h"

namespace text {

void TypedLines::showLines(int count) {
    shown = std::clamp(count, 0, kExtraLines);
    joined = nullptr;
}

void TypedLines::removeLine(Parameters& params) {
    if (shown == 0)
        return;
    params.storeText(extraLine(shown), "");
    params.announce(extraLine(shown));
    showLines(shown - 1);
}

void TypedLines::lineChanged(const Parameters& params, Param line) {
    // An emptied line stays shown. Calling showLines even with the same count drops the joined
    // text.
    showLines(params.text(line).empty() ? shown : std::max(shown, line - Param::Text));
}

const SharedText& TypedLines::text(const Parameters& params) {
    if (joined)
        return joined;
    int last = shown;
    // Only trailing empty lines go; one between filled lines stays as a blank line.
    while (last > 0 && params.text(extraLine(last)).empty())
        --last;
    std::string lines = params.text(Param::Text);
    for (int line = 1; line <= last; ++line)
        lines.append("\n").append(params.text(extraLine(line)));
    return joined = shareText(std::move(lines));
}

} // namespace text
