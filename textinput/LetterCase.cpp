/*
 * Changes letter case by looking code points up in two range tables, one per direction.
 * `applyCase` walks a text: markup found by `markupLength` is copied as it is, and any other
 * character is decoded and passed to `appendInCase`, which picks the table and encodes the result.
 * Case is decided character by character, without regard to neighbours or language.
 */
#include "textinput/LetterCase.h"

#include "textinput/Utf8.h"

#include <span>

namespace text {
namespace {

/// Which code points of a range move. Many blocks hold capitals and small letters by turns.
enum Members { All, Even, Odd };

// Both ends are included, and `shift` is added to each member. With `Odd` and -1 over 0x0100 to
// 0x012F, 0x0101 becomes 0x0100, while 0x0100 stays.
struct CaseRange {
    std::uint32_t first;
    std::uint32_t last;
    Members members;
    int shift;
};

constexpr CaseRange single(std::uint32_t from, std::uint32_t to) {
    return {from, from, All, static_cast<int>(to) - static_cast<int>(from)};
}

// Both tables ascend, and their ranges do not overlap.
// clang-format off
constexpr CaseRange kToUpper[] = {
    // Latin
    {0x0061, 0x007A, All, -0x20}, single(0x00B5, 0x039C),       {0x00E0, 0x00F6, All, -0x20},
    {0x00F8, 0x00FE, All, -0x20}, single(0x00FF, 0x0178),       {0x0100, 0x012F, Odd, -1},
    single(0x0131, 0x0049),       {0x0132, 0x0137, Odd, -1},    {0x0139, 0x0148, Even, -1},
    {0x014A, 0x0177, Odd, -1},    {0x0179, 0x017E, Even, -1},   single(0x017F, 0x0053),
    single(0x0180, 0x0243),       {0x01CD, 0x01DC, Even, -1},   {0x01DE, 0x01EF, Odd, -1},
    {0x01F8, 0x021F, Odd, -1},    {0x0222, 0x0233, Odd, -1},
    // Greek
    single(0x03AC, 0x0386),       {0x03AD, 0x03AF, All, -0x25}, {0x03B1, 0x03C1, All, -0x20},
    single(0x03C2, 0x03A3),       {0x03C3, 0x03CB, All, -0x20}, single(0x03CC, 0x038C),
    {0x03CD, 0x03CE, All, -0x3F},
    // Cyrillic
    {0x0430, 0x044F, All, -0x20}, {0x0450, 0x045F, All, -0x50}, {0x0460, 0x0481, Odd, -1},
    {0x048A, 0x04BF, Odd, -1},    {0x04C1, 0x04CE, Even, -1},   single(0x04CF, 0x04C0),
    {0x04D0, 0x04FF, Odd, -1},
    // Armenian
    {0x0561, 0x0586, All, -0x30},
    // Latin Extended Additional
    {0x1E00, 0x1E95, Odd, -1},    {0x1EA0, 0x1EFF, Odd, -1},
};

// Not the reverse of the table above: 0x03C2 and 0x03C3 both have the capital 0x03A3, which comes
// back as 0x03C3, and 0x1E9E has a small letter, 0x00DF, that `toUpper` leaves as it is.
constexpr CaseRange kToLower[] = {
    // Latin
    {0x0041, 0x005A, All, 0x20},  {0x00C0, 0x00D6, All, 0x20},  {0x00D8, 0x00DE, All, 0x20},
    {0x0100, 0x012F, Even, 1},    single(0x0130, 0x0069),       {0x0132, 0x0137, Even, 1},
    {0x0139, 0x0148, Odd, 1},     {0x014A, 0x0177, Even, 1},    single(0x0178, 0x00FF),
    {0x0179, 0x017E, Odd, 1},     {0x01CD, 0x01DC, Odd, 1},     {0x01DE, 0x01EF, Even, 1},
    {0x01F8, 0x021F, Even, 1},    {0x0222, 0x0233, Even, 1},    single(0x0243, 0x0180),
    // Greek
    single(0x0386, 0x03AC),       {0x0388, 0x038A, All, 0x25},  single(0x038C, 0x03CC),
    {0x038E, 0x038F, All, 0x3F},  {0x0391, 0x03A1, All, 0x20},  {0x03A3, 0x03AB, All, 0x20},
    // Cyrillic
    {0x0400, 0x040F, All, 0x50},  {0x0410, 0x042F, All, 0x20},  {0x0460, 0x0481, Even, 1},
    {0x048A, 0x04BF, Even, 1},    single(0x04C0, 0x04CF),       {0x04C1, 0x04CE, Odd, 1},
    {0x04D0, 0x04FF, Even, 1},
    // Armenian
    {0x0531, 0x0556, All, 0x30},
    // Latin Extended Additional
    {0x1E00, 0x1E95, Even, 1},    single(0x1E9E, 0x00DF),       {0x1EA0, 0x1EFF, Even, 1},
};
// clang-format on

std::uint32_t mapped(std::span<const CaseRange> table, std::uint32_t codePoint) {
    for (const CaseRange& range : table) {
        // The first range that does not end before the code point decides, even when it starts
        // after it. That is right only while the table ascends, so a new range must go in its
        // place by number.
        if (codePoint > range.last)
            continue;
        const Members parity = codePoint % 2 == 0 ? Even : Odd;
        const bool moves = codePoint >= range.first && (range.members == All || range.members == parity);
        // A negative shift wraps in unsigned arithmetic, which amounts to subtracting.
        return moves ? codePoint + static_cast<std::uint32_t>(range.shift) : codePoint;
    }
    return codePoint;
}

/// The length of the escape or colour tag that `rest` starts with, or 0.
std::size_t markupLength(std::string_view rest) {
    constexpr std::size_t kLongestTag = 10;
    // Taking the escaped character along keeps the n of a typed line break from becoming a capital
    // N, which would no longer break the line. A backslash at the very end is no escape and goes
    // through as a character.
    if (rest.size() > 1 && rest.front() == '\\') {
        std::size_t escaped = 0;
        decodeUtf8At(rest, 1, &escaped);
        return 1 + escaped;
    }
    if (!rest.starts_with("{/") && !rest.starts_with("{#"))
        return 0;
    // `{#ff8800}` closes at index 8 and gives 9. What stands between the braces is not checked;
    // without a closing one in the first 10 bytes the opening brace is ordinary text.
    const std::size_t close = rest.substr(0, kLongestTag).find('}');
    return close == std::string_view::npos ? 0 : close + 1;
}

} // namespace

std::uint32_t toUpper(std::uint32_t codePoint) {
    return mapped(kToUpper, codePoint);
}

std::uint32_t toLower(std::uint32_t codePoint) {
    return mapped(kToLower, codePoint);
}

void appendInCase(std::string& text, std::uint32_t codePoint, TextCase mode) {
    constexpr std::uint32_t kSharpS = 0x00DF;
    if (mode == TextCase::AsTyped)
        appendUtf8(text, codePoint);
    else if (mode != TextCase::Upper)
        appendUtf8(text, toLower(codePoint));
    else if (codePoint == kSharpS)
        text += "SS";
    else
        appendUtf8(text, toUpper(codePoint));
}

std::string applyCase(std::string_view text, TextCase mode) {
    if (mode == TextCase::AsTyped)
        return std::string(text);

    std::string result;
    result.reserve(text.size() + kCaseGrowthBytes);
    while (!text.empty()) {
        std::size_t length = markupLength(text);
        if (length > 0)
            result += text.substr(0, length);
        else
            appendInCase(result, decodeUtf8At(text, 0, &length), mode);
        text.remove_prefix(length);
    }
    return result;
}

} // namespace text
