#pragma once

#include <string>
#include <string_view>

// Byte-wise text helpers. Unlike <cctype> they ignore the process locale, which belongs to the host.
namespace base {

/// TAB, LF, CR and space.
inline constexpr std::string_view kBlanks = "\t\n\r ";

/// What `isspace` accepts in the "C" locale.
inline constexpr std::string_view kWhiteSpace = "\t\n\v\f\r ";

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = toLower(c);
    return result;
}

/// `text` without the bytes of `blanks` at either end.
constexpr std::string_view trimmed(std::string_view text, std::string_view blanks = kBlanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

constexpr bool isBlank(std::string_view text) {
    return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

} // namespace base
