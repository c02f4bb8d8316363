/*
 * Checks the case mapping, first character by character against the C library, then on whole texts
 * with escapes and colour tags.
 */
#include "textinput/LetterCase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>

namespace text {
namespace {

/// Whether the tables are meant to know this character. Latin Extended-B and Greek are covered in part.
bool isCovered(std::uint32_t c) {
    // Both ends of a range belong to it.
    const std::pair<std::uint32_t, std::uint32_t> ranges[] = {
        {0x0000, 0x0180}, {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F8, 0x021F},
        {0x0222, 0x0233}, {0x0243, 0x0243}, {0x0386, 0x03CE}, {0x0400, 0x04FF},
        {0x0531, 0x0586}, {0x1E00, 0x1E95}, {0x1E9E, 0x1EFF},
    };
    for (const auto& [first, last] : ranges)
        if (c >= first && c <= last)
            return true;
    return false;
}

TEST(LetterCase, AgreesWithTheCLibraryOnItsScriptsAndLeavesTheRest) {
    // A locale object of its own serves the comparison, so the process's locale stays as it is.
    locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    ASSERT_TRUE(unicode);
    for (std::uint32_t c = 0; c < 0x11000; ++c) {
        ASSERT_EQ(toUpper(c), isCovered(c) ? towupper_l(c, unicode) : c) << std::hex << c;
        ASSERT_EQ(toLower(c), isCovered(c) ? towlower_l(c, unicode) : c) << std::hex << c;
    }
    freelocale(unicode);
}

TEST(LetterCase, MapsAWholeText) {
    // Upper case may lengthen a text, as ß becomes SS, and an invalid byte becomes U+FFFD. AsTyped
    // returns even that byte unchanged.
    EXPECT_EQ(applyCase("Straße \xFF", TextCase::Upper), "STRASSE \uFFFD");
    EXPECT_EQ(applyCase("STRAẞE ß", TextCase::Lower), "straße ß");
    // A value outside the enumeration acts as Lower.
    EXPECT_EQ(applyCase("Ab", static_cast<TextCase>(7)), "ab");
    EXPECT_EQ(applyCase("Ab\xFF", TextCase::AsTyped), "Ab\xFF");
}

TEST(LetterCase, LeavesEscapesAndColourTagsAlone) {
    EXPECT_EQ(applyCase("a\\n{#ff00aa}b{/}c\\", TextCase::Upper), "A\\n{#ff00aa}B{/}C\\");
    // Seven digits still pass as a colour tag and keep their case; eight are ordinary text, as is
    // {a}.
    EXPECT_EQ(applyCase("{#abcdefa}{#abcdefab}{a}", TextCase::Upper), "{#abcdefa}{#ABCDEFAB}{A}");
    EXPECT_EQ(applyCase("\\éa", TextCase::Upper), "\\éA") << "an escaped character must not be torn apart";
}

} // namespace
} // namespace text
