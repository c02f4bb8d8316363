#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Letter case for Latin, Greek, Cyrillic and Armenian from built-in tables, the same on every machine.
namespace text {

/// The option "Case". Any other value acts as `Lower`.
enum class TextCase : std::int32_t { AsTyped = 0, Upper = 1, Lower = 2 };

/// Room to reserve for the few letters that get longer in another case.
inline constexpr std::size_t kCaseGrowthBytes = 8;

/// The capital of `codePoint`, or `codePoint` itself when it has none of one character.
std::uint32_t toUpper(std::uint32_t codePoint);

/// The small letter of `codePoint`, or `codePoint` itself.
std::uint32_t toLower(std::uint32_t codePoint);

/// Appends `codePoint` in the case `mode`. Upper case writes the sharp s as "SS".
void appendInCase(std::string& text, std::uint32_t codePoint, TextCase mode);

/// A copy of unparsed `text` in the case `mode`, with its escapes and colour tags left alone.
std::string applyCase(std::string_view text, TextCase mode);

} // namespace text
