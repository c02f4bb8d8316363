#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace text {

/// The longest name that time templates and live placeholders look for between braces, in bytes.
inline constexpr std::size_t kMaxTokenName = 199;

/// Walks a template from one `{name}` to the next, in time linear in its length.
///
/// A name runs to the first closing brace. `{{` is passed over as a pair, and stays doubled for the colour
/// markup to resolve. A name that the caller does not `take` is plain text, in which the search goes on.
class BraceScanner {
public:
    BraceScanner(std::string_view templateText, std::size_t maxNameLength)
        : text(templateText), maxName(maxNameLength) {}

    /// The next name, or nothing at the end.
    std::optional<std::string_view> next();

    /// Consumes the current name with its braces, and returns the plain text before it.
    std::string_view take();

    /// The text after the last name taken.
    std::string_view rest() const { return text.substr(plainStart); }

private:
    std::string_view text;
    std::size_t maxName;
    std::size_t plainStart = 0;
    std::size_t position = 0;
    std::size_t open = 0;
    /// Kept between calls, so that opening braces which share it do not each search for it.
    std::size_t close = 0;
};

} // namespace text
