/*
 * Builds the alphabets at compile time and hands out spans over these static arrays, so callers
 * own and free nothing.
 */
#include "typeset/motion/Charset.h"

#include <algorithm>
#include <array>

namespace text {
namespace {

// `Size` counts the literal's closing zero, which must not become a code point: "01" has size 3
// and gives two.
template <std::size_t Size>
constexpr std::array<std::uint32_t, Size - 1> codePointsOf(const char (&ascii)[Size]) {
    std::array<std::uint32_t, Size - 1> codePoints{};
    std::copy_n(ascii, codePoints.size(), codePoints.begin());
    return codePoints;
}

constexpr auto kLetters = codePointsOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
constexpr auto kDigits = codePointsOf("0123456789");
constexpr auto kSymbols = codePointsOf("!#$%&*+-=?@^~<>/\\|[]{}");
constexpr auto kBinary = codePointsOf("01");

} // namespace

std::span<const std::uint32_t> charsetCodepoints(Charset charset) {
    switch (charset) {
    case Charset::Digits: return kDigits;
    case Charset::Symbols: return kSymbols;
    case Charset::Binary: return kBinary;
    case Charset::SameAsText: return {};
    // Serves `Letters` and any value outside the enum.
    default: return kLetters;
    }
}

} // namespace text
