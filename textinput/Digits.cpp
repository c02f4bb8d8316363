#include "textinput/Digits.h"

#include "base/Ascii.h"

#include <charconv>
#include <limits>

namespace text {

std::optional<std::int64_t> parseDigits(std::string_view digits) {
    if (digits.empty() || !base::isDigit(digits.front()))
        return std::nullopt;
    // A number out of range is read to its end but leaves the value as it was.
    std::int64_t value = std::numeric_limits<std::int64_t>::max();
    const char* const end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, value).ptr != end)
        return std::nullopt;
    return value;
}

std::string zeroPadded(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(value < 0 ? 1 : 0, width - text.size(), '0');
    return text;
}

} // namespace text
