/*
 * Decodes, encodes and cuts UTF-8 by byte offset, and converts other input to it. Decoding,
 * checking and cutting all rest on one function that measures the sequence at an offset and gives
 * 0 for anything malformed. Input that fails the check is converted byte by byte as Windows-1252.
 */
#include "textinput/Utf8.h"

#include <array>

namespace text {
namespace {

/// Windows-1252 from 0x80 to 0x9F, the only bytes in which it differs from the first 256 code points.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, //
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

unsigned byteAt(std::string_view text, std::size_t offset) {
    // Plain char may be signed, and without the cast bytes from 0x80 up would widen to huge values
    // and fail the range tests.
    return static_cast<unsigned char>(text[offset]);
}

/// The length of the whole sequence at `offset`, or 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t offset) {
    if (offset >= text.size())
        return 0;
    const unsigned lead = byteAt(text, offset);
    if (lead < 0x80)
        return 1;
    if (lead < 0xC0 || lead >= 0xF8)
        return 0;
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The subtraction cannot wrap, because `offset` was found to be below the size.
    if (length > text.size() - offset)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byteAt(text, offset + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool isWellFormed(std::string_view bytes) {
    for (std::size_t offset = 0; offset < bytes.size();) {
        const unsigned lead = byteAt(bytes, offset);
        const std::size_t length = sequenceLength(bytes, offset);
        // These two leads only spell code points below 0x80 in two bytes: 0xC1 0xBF is 1 << 6 |
        // 0x3F = 0x7F.
        if (length == 0 || lead == 0xC0 || lead == 0xC1)
            return false;
        offset += length;
    }
    return true;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string text;
    // Bytes from 0x80 up grow to two or three, so this leaves some room for them; the string still
    // grows if it needs more.
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const unsigned byte = static_cast<unsigned char>(c);
        appendUtf8(text, byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte);
    }
    return text;
}

} // namespace

std::uint32_t decodeUtf8At(std::string_view text, std::size_t offset, std::size_t* length) {
    const std::size_t count = sequenceLength(text, offset);
    // Never 0, so a loop that advances by this length moves on even over bad bytes.
    if (length)
        *length = count == 0 ? 1 : count;
    if (count == 0)
        return kReplacementCharacter;
    if (count == 1)
        return byteAt(text, offset);

    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. For 0xE2
    // 0x82 0xAC it leaves 2, and the next bytes make that 0x82 and then 0x20AC. A single byte has
    // to return earlier, since its mask would drop a bit.
    std::uint32_t codePoint = byteAt(text, offset) & (0x7Fu >> count);
    for (std::size_t i = 1; i < count; ++i)
        codePoint = codePoint << 6 | (byteAt(text, offset + i) & 0x3F);
    return codePoint;
}

void appendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    constexpr std::array<unsigned, 3> kLeads = {0xC0, 0xE0, 0xF0};
    unsigned following = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    text += static_cast<char>(kLeads[following - 1] | codePoint >> (6 * following));
    // The test lowers the count before the body uses it, so the shifts end at 0. 0x20AC has two
    // following bytes and gives 0xE2, then 0x82 and 0xAC.
    while (following-- > 0)
        text += static_cast<char>(0x80 | (codePoint >> (6 * following) & 0x3F));
}

bool isBreakingSpace(std::uint32_t codePoint) {
    constexpr std::uint32_t kFigureSpace = 0x2007;
    if (codePoint >= 0x2000 && codePoint <= 0x200A)
        return codePoint != kFigureSpace;
    // The no-break spaces U+00A0 and U+202F are not listed and so hold their words together.
    return codePoint == ' ' || codePoint == '\t' || codePoint == 0x1680 || codePoint == 0x205F ||
           codePoint == 0x3000;
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return bytes.starts_with(kMark) ? bytes.substr(kMark.size()) : bytes;
}

std::string_view utf8Prefix(std::string_view text, std::size_t most) {
    if (text.size() <= most)
        return text;
    // A character is at most four bytes long, so its lead lies at most three bytes before the cut.
    std::size_t lead = most;
    while (lead > 0 && most - lead < 3 && (byteAt(text, lead) & 0xC0) == 0x80)
        --lead;
    // Cuts at the lead only if its character crosses the limit. With "a" and a three-byte
    // character, a limit of 2 steps back to offset 1, where 1 + 3 > 2, and keeps just "a".
    // Malformed bytes measure 0 and are cut at the limit itself.
    return text.substr(0, lead + sequenceLength(text, lead) > most ? lead : most);
}

std::string excerpt(std::string_view text, std::size_t most) {
    std::string shown(utf8Prefix(text, most));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    // Each replacement is one byte for one, so the size still shows whether text was cut. The dots
    // come on top of `most`.
    return shown + (shown.size() < text.size() ? "..." : "");
}

std::string toUtf8(std::string_view bytes) {
    // Removed before the check, so the mark does not turn into three stray characters when the
    // rest is read as Windows-1252.
    bytes = withoutByteOrderMark(bytes);
    return isWellFormed(bytes) ? std::string(bytes) : fromWindows1252(bytes);
}

} // namespace text
