/*
 * Checks the UTF-8 helpers at the edges of the encoding: round trips at each length, decoding of
 * broken bytes, the set of breaking spaces, cutting to a byte limit, and repair of text in another
 * encoding. The decoder is lenient about surrogates, overlong forms and values past U+10FFFF, and
 * repair follows it in part. The last test takes iconv as its reference instead of a table.
 */
#include "textinput/Utf8.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <set>

namespace text {
namespace {

TEST(Utf8, EncodesAndDecodesEachLengthAtItsEnds) {
    const std::pair<std::uint32_t, std::string> cases[] = {
        {0x7F, "\x7F"},           {0x80, "\u0080"},   {0x7FF, "\u07FF"},       {0x800, "\u0800"},
        {0xD800, "\xED\xA0\x80"}, {0xFFFF, "\uFFFF"}, {0x10000, "\U00010000"}, {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
    };
    for (const auto& [codePoint, bytes] : cases) {
        // The leading "x" shows that encoding appends, and makes decoding start at an offset other
        // than 0.
        std::string text = "x";
        appendUtf8(text, codePoint);
        EXPECT_EQ(text, "x" + bytes);
        std::size_t length = 0;
        EXPECT_EQ(decodeUtf8At(text, 1, &length), codePoint);
        EXPECT_EQ(length, bytes.size());
    }
    EXPECT_EQ(decodeUtf8At("\xC0\x80", 0, nullptr), 0u);
}

TEST(Utf8, ABadByteIsOneReplacementCharacter) {
    // The length is 1 even for a truncated sequence or an empty string, so a loop that steps by it
    // moves on after bad input.
    for (const char* bytes :
         {"", "\xC3", "\xE2\x82\x41", "\x80\x80", "\xF8\x80\x80\x80\x80", "\xF0\x9F\x98"}) {
        std::size_t length = 0;
        EXPECT_EQ(decodeUtf8At(bytes, 0, &length), 0xFFFDu) << bytes;
        EXPECT_EQ(length, 1u);
    }
    EXPECT_EQ(decodeUtf8At("a", 7), 0xFFFDu);
}

TEST(Utf8, BreakingSpacesLeaveOutTheNoBreakOnes) {
    // Collecting the whole range catches extra members as well: U+00A0, U+2007, U+202F and the
    // line feed must stay out.
    std::set<std::uint32_t> found;
    for (std::uint32_t codePoint = 0; codePoint < 0x10000; ++codePoint)
        if (isBreakingSpace(codePoint))
            found.insert(codePoint);
    EXPECT_EQ(found, (std::set<std::uint32_t>{0x09, 0x20, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                              0x2005, 0x2006, 0x2008, 0x2009, 0x200A, 0x205F, 0x3000}));
}

TEST(Utf8, APrefixEndsBeforeACharacterThatItWouldCut) {
    // The euro sign takes three bytes, so "a€b" needs a limit of 4 to keep it; at 2 or 3 the
    // prefix falls back to "a".
    const struct {
        std::string_view text;
        std::size_t most;
        std::string_view prefix;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abc", 9, "abc"},
        {"abc", 0, ""},
        {"a€b", 4, "a€"},
        {"a€b", 3, "a"},
        {"a€b", 2, "a"},
        {"😀x", 3, ""},
        {"é😀", 5, "é"},
        // Each bad byte is a character of its own, and may end a prefix.
        {"a\x80\x80\x80\x80", 3, "a\x80\x80"},
        {"\xE2\x82x", 1, "\xE2"},
        {"\xFF\xFEz", 2, "\xFF\xFE"},
    };
    for (const auto& [text, most, prefix] : cases)
        EXPECT_EQ(utf8Prefix(text, most), prefix) << text << " to " << most;
}

TEST(Utf8, RepairKeepsGoodTextAndConvertsAllOfBadText) {
    EXPECT_EQ(toUtf8("\xEF\xBB\xBFGrüße 😀"), "Grüße 😀");
    EXPECT_EQ(toUtf8("\xEF\xBB\xBF"), "");
    EXPECT_EQ(toUtf8("\uFFFD\xED\xA0\x80\xE0\x80\x80"), "\uFFFD\xED\xA0\x80\xE0\x80\x80");
    // One bad byte makes the whole text be read as Windows-1252, so the valid two bytes of "ü"
    // turn into "Ã¼" as well.
    EXPECT_EQ(toUtf8("ü \xE9"), "Ã¼ é");
    EXPECT_EQ(toUtf8("\xC0\x80"), "À€");
}

TEST(Utf8, RepairReadsWindows1252AsIconvDoes) {
    iconv_t converter = iconv_open("UTF-8", "CP1252");
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // The zeroed buffer ends the converted character with a null, so it can be compared as a C
        // string.
        char in = static_cast<char>(byte), out[8] = {};
        char *from = &in, *to = out;
        std::size_t fromLeft = 1, toLeft = sizeof out;
        // iconv fails for bytes that the code page leaves unassigned; for those a replacement
        // character is expected.
        const bool assigned = iconv(converter, &from, &fromLeft, &to, &toLeft) == 0;
        EXPECT_EQ(toUtf8({&in, 1}), assigned ? out : "\uFFFD") << byte;
    }
    iconv_close(converter);
}

} // namespace
} // namespace text
