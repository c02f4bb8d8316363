/*
 * Checks how typed text turns into paragraphs that carry a colour index for every byte.
 * splitParagraphs and parseMarkedText must agree on breaks and escapes, so one table drives both.
 * Colours are appended to a list owned by the caller, and paragraphs refer to it by index, with -1
 * for text that has no colour.
 */
#include "textinput/MarkedText.h"

#include <gmock/gmock.h>

namespace text {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

Texts contents(std::string_view text, bool pipe, bool tags, bool tabs) {
    std::vector<Rgb> colors;
    Texts result;
    for (const MarkedParagraph& paragraph : parseMarkedText(text, pipe, tags, colors, tabs)) {
        EXPECT_EQ(paragraph.colors.size(), paragraph.content.size());
        result.push_back(paragraph.content);
    }
    return result;
}

TEST(MarkedText, BothParsersBreakAndUnescapeAlike) {
    // A carriage return with its line feed is one break, the reverse order is two, and a trailing
    // break leaves an empty last paragraph. An escaped backslash is consumed as a pair before the
    // next character is looked at, so two backslashes and an n are no break. A backslash does not
    // protect the pipe.
    const struct {
        const char* text;
        bool pipe;
        Texts paragraphs;
    } cases[] = {
        {"", true, {""}},
        {"\n", true, {"", ""}},
        {"a\r\nb\rc\n\rd\r\n", true, {"a", "b", "c", "", "d", ""}},
        {"a|b", true, {"a", "b"}},
        {"a|b", false, {"a|b"}},
        {R"(a\nb\\nc\\\nd)", false, {"a", R"(b\nc\)", "d"}},
        {R"(\t\x\|\)", true, {R"(\t\x\)", R"(\)"}},
        {"{{{#f00}{/}", true, {"{{{#f00}{/}"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitParagraphs(c.text, c.pipe), c.paragraphs) << c.text;
        EXPECT_EQ(contents(c.text, c.pipe, false, false), c.paragraphs) << c.text;
    }
    EXPECT_THAT(contents(R"(a\tb\\t)", false, false, true), ElementsAre("a\tb\\t"));
}

TEST(MarkedText, AColourRunsOnAcrossParagraphsUntilItIsClosed) {
    std::vector<Rgb> colors = {{0, 0, 1}};
    // The list already holds a colour, so the first tag gets index 1. The short form doubles its
    // digits, making A into AA, which is 170. The é takes two bytes and therefore two indices. Of
    // three braces, the first two yield one literal brace, still in colour 1, and the third opens
    // the tag.
    const auto paragraphs = parseMarkedText(R"(a{#f0A}é\t|{{{#FF8001}c{/}d)", true, true, colors, true);
    EXPECT_THAT(colors, ElementsAre(Rgb{0, 0, 1}, Rgb{1, 0, 170 / 255.0f}, Rgb{1, 128 / 255.0f, 1 / 255.0f}));
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].content, "aé\t");
    EXPECT_THAT(paragraphs[0].colors, ElementsAre(-1, 1, 1, 1));
    EXPECT_EQ(paragraphs[1].content, "{cd");
    EXPECT_THAT(paragraphs[1].colors, ElementsAre(1, 2, -1));
}

TEST(MarkedText, WhatIsNoColourTagStaysAsTyped) {
    for (const char* text :
         {"{#ff80}", "{#12345g}", "{#f00", "{", "{}", "{/ }", "{#-12}", "{#0x1}", "{#1234567}"})
        EXPECT_THAT(contents(text, true, true, false), ElementsAre(text));
    EXPECT_THAT(contents("{{#f00}", true, true, false), ElementsAre("{#f00}"));
    EXPECT_THAT(contents("{a|{#f00}b}", true, true, false), ElementsAre("{a", "b}"));
}

TEST(MarkedText, AFullColourListTakesNoMoreButStillCloses) {
    // One place is left below the limit of 32000: the first tag takes index 31999, and the second
    // stays as six visible bytes in that same colour.
    std::vector<Rgb> colors(31999);
    const MarkedParagraph paragraph = parseMarkedText("{#111}{#222}{/}x", true, true, colors, false).at(0);
    EXPECT_EQ(colors.size(), 32000u);
    EXPECT_EQ(paragraph.content, "{#222}x");
    EXPECT_THAT(paragraph.colors, ElementsAre(31999, 31999, 31999, 31999, 31999, 31999, -1));
}

TEST(MarkedText, ColoursFollowTheirCharactersThroughACaseChange) {
    // The seven bytes have only six indices, so z comes out as -1. In upper case ı shrinks from
    // two bytes to one, ß becomes two letters, and the invalid byte becomes a three-byte
    // replacement character; the colour is repeated or dropped to match.
    MarkedParagraph paragraph{"aıß\xFFz", {0, 5, 5, 2, 2, 3}};
    applyCase(paragraph, TextCase::AsTyped);
    EXPECT_EQ(paragraph.content, "aıß\xFFz");
    applyCase(paragraph, TextCase::Upper);
    EXPECT_EQ(paragraph.content, "AISS\uFFFDZ");
    EXPECT_THAT(paragraph.colors, ElementsAre(0, 5, 2, 2, 3, 3, 3, -1));
}

} // namespace
} // namespace text
