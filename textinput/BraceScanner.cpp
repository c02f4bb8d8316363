/*
 * Finds names in braces with two positions that only move forward; take relies on those that the
 * last successful next left behind.
 */
#include "textinput/BraceScanner.h"

namespace text {

std::optional<std::string_view> BraceScanner::next() {
    while ((open = text.find('{', position)) != std::string_view::npos) {
        if (close <= open)
            close = text.find('}', open);
        if (close == std::string_view::npos)
            break;
        position = open + 1;
        // In bounds, as the closing brace lies at or after position.
        if (text[position] == '{')
            ++position;
        else if (close - position <= maxName)
            return text.substr(position, close - position);
    }
    return std::nullopt;
}

std::string_view BraceScanner::take() {
    const std::string_view plain = text.substr(plainStart, open - plainStart);
    plainStart = position = close + 1;
    return plain;
}

} // namespace text
