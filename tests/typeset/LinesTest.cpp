/*
 * Lays out short texts in a monospaced font and compares lines, positions and sizes with values
 * worked out by hand. A glyph is 60 px wide at the standard size, so most expected numbers are
 * multiples of 60. The cases cover wrapping, alignment, line styles, fitting to a box and
 * anchoring, and end with very long texts and extreme numbers. Positions count from the anchor,
 * with y growing downwards.
 */
#include "tests/typeset/TestFonts.h"

#include <cmath>

namespace text {
namespace {

using namespace support;
using testing::ElementsAre;

LayoutResult lay(const LayoutParams& params) {
    return layoutText(faceOf(kLiberationMono), params);
}

// A width of 0 means no wrapping, a height of 0 no limit.
LayoutParams boxed(std::string content, float width, float height = 0) {
    LayoutParams params = plainParams(std::move(content));
    params.boxWidth = width;
    params.boxHeight = height;
    return params;
}

std::vector<float> textRectangle(const LayoutResult& layout) {
    return {layout.textLeft, layout.textTop, layout.textRight, layout.textBottom};
}

std::vector<float> frameRectangle(const LayoutResult& layout) {
    return {layout.frameLeft, layout.frameTop, layout.frameRight, layout.frameBottom};
}

TEST(Lines, AnEmptyTextHasOneLine) {
    const LayoutResult layout = lay(plainParams(""));
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_EQ(layout.glyphCount + layout.wordCount, 0);
    // The line has no width but keeps the font's full height, so an empty text still occupies a
    // place.
    EXPECT_THAT(textRectangle(layout), areAt({0, -kMonoAscent, 0, kMonoDescent}));
}

TEST(Lines, NumbersGlyphsWordsAndLines) {
    const LayoutResult layout = lay(plainParams(" ab  c-d||e\u00A0f"));
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::index), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::word), ElementsAre(0, 0, 1, 1, 1, 2, 3));
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::line), ElementsAre(0, 0, 0, 0, 0, 2, 2));
    EXPECT_THAT(each(layout.lines, &LineBox::first), ElementsAre(0, 5, 5));
    EXPECT_THAT((std::array{layout.glyphCount, layout.wordCount, layout.lineCount}), ElementsAre(7, 4, 3));
}

TEST(Lines, WrapAtSpacesAndDashesAndOnlyThenInsideWords) {
    // "aa bb" takes 5 * 60 = 300 px: a box of 299.995 still holds it, one of 299.98 does not, so
    // rounding is forgiven but a real shortage is not. A trailing space needs no room. A word is
    // cut only if it exceeds the box by itself, which sets overflow, and a line takes at least one
    // glyph however narrow the box.
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
        bool overflow;
    } cases[] = {
        {"aa bb cc", 0, {"aabbcc"}, false},
        {"aa bb cc", 299.995f, {"aabb", "cc"}, false},
        {"aa bb cc", 299.98f, {"aa", "bb", "cc"}, false},
        {"aa bb ", 120, {"aa", "bb"}, false},
        {"aa-bb\u2014cc", 240, {"aa-", "bb?", "cc"}, false},
        {"a b\u00A0cc", 240, {"a", "bcc"}, false},
        {"a bbbbb c", 180, {"a", "bbb", "bb", "c"}, true},
        {"bbbb c", 180, {"bbb", "bc"}, true},
        {"ab c", 10, {"a", "b", "c"}, true},
    };
    for (const auto& c : cases) {
        const LayoutResult layout = lay(boxed(c.text, c.width));
        EXPECT_EQ(linesOf(layout, faceOf(kLiberationMono)), c.lines) << c.text << " in " << c.width;
        EXPECT_EQ(layout.overflow, c.overflow) << c.text << " in " << c.width;
    }
}

TEST(Lines, TrackingAndTrailingSpacesMoveThePenButNotTheEdge) {
    LayoutParams params = boxed("ab c ", 270);
    // Tracking is in thousandths of the font size, so this adds 10 px after each character.
    params.tracking = 10 / kMonoSize * 1000;
    const LayoutResult layout = lay(params);
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::x), areAt({0, 70, 210}));
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::advance), areAt({60, 60, 60}));
    // The last glyph starts at 210 and ends at 270, which just fits the box. The pen goes on over
    // the tracking and the trailing space: 5 characters * 70 = 350.
    EXPECT_THAT(each(layout.lines, &LineBox::right), areAt({270}));
    EXPECT_THAT(each(layout.lines, &LineBox::penEnd), areAt({350}));
}

TEST(Lines, AlignInTheBoxOrAgainstTheWidestLine) {
    const auto lefts = [](Align align, float boxWidth) {
        // The lines are 60 and 180 px wide, as the trailing space does not count. Without a box
        // the short line is centred in the wide one, (180 - 60) / 2 = 60; in a box of 400 it
        // starts at (400 - 60) / 2 = 170.
        LayoutParams params = boxed("a |aaa", boxWidth);
        params.align = align;
        return each(lay(params).lines, &LineBox::left);
    };
    EXPECT_THAT(lefts(Align::Center, 0), areAt({60, 0}));
    EXPECT_THAT(lefts(Align::Right, 0), areAt({120, 0}));
    EXPECT_THAT(lefts(Align::Justify, 0), areAt({0, 0}));
    EXPECT_THAT(lefts(Align::Center, 400), areAt({170, 110}));
    EXPECT_THAT(lefts(Align::Right, 400), areAt({340, 220}));
}

TEST(Lines, JustifyAllButLastAndSingleWordLines) {
    LayoutParams params = boxed("a b\u00A0c ddddd e f", 340);
    params.align = Align::Justify;
    const LayoutResult layout = lay(params);
    // The first line is 300 px wide, and the 40 left over are shared by its two spaces, 20 each.
    // The no-break space forbids a break but stretches like the other. The second line has no
    // space to widen, and the last keeps its natural width.
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::x), areAt({0, 140, 280, 0, 60, 120, 180, 240, 0, 120}));
    EXPECT_THAT(each(layout.lines, &LineBox::right), areAt({340, 300, 180}));
}

TEST(Lines, LineStylesChangeSizeSpacingCaseAndAlignment) {
    LayoutParams params = boxed("aaaa|bbbbb bbbbb|cc|dd", 240);
    params.lineSpacing = 150;
    params.tracking = -20;
    // Tracking adds to the general value, so -20 and 20 cancel out: five glyphs at half size take
    // 150 px and start at 240 - 150 = 90 when set right.
    params.lineStyles[1] = {true, nullptr, 50, 20, 30, Align::Right, TextCase::Upper};
    params.lineStyles[2] = {true, nullptr, 200, 20, 10, std::nullopt, std::nullopt};
    const LayoutResult layout = lay(params);

    EXPECT_THAT(linesOf(layout, faceOf(kLiberationMono)), ElementsAre("aaaa", "BBBBB", "BBBBB", "cc", "dd"));
    EXPECT_THAT(each(layout.lines, &LineBox::style), ElementsAre(0, 1, 1, 2, 2));
    EXPECT_THAT(each(layout.lines, &LineBox::left), areAt({0, 90, 90, 0, 0}));
    // In units of the font size, a line advances by its scale * 1.5. The second paragraph comes at
    // 0.75 + 0.3 of extra space = 1.05, and its wrapped line at 1.8. The third comes at 1.8 + 3 +
    // 0.1 = 4.9. The fourth shares that style and gets no extra space, so it comes at 7.9.
    EXPECT_THAT(each(layout.lines, &LineBox::baseline),
                areAt({0, 1.05f * kMonoSize, 1.8f * kMonoSize, 4.9f * kMonoSize, 7.9f * kMonoSize}));
    EXPECT_NEAR(layout.textBottom, 7.9f * kMonoSize + 2 * kMonoDescent, kPxTolerance);
    EXPECT_EQ(layout.glyphs.back().scale, 2);
}

TEST(Lines, ALineStylesFaceShapesItsParagraphWithoutBeingNamedOnTheGlyphs) {
    LayoutParams params = plainParams("a|a");
    const FontFace& other = faceOf(kCantarell);
    params.lineStyles[1].enabled = true;
    params.lineStyles[1].face = &other;
    const LayoutResult layout = lay(params);
    EXPECT_EQ(layout.glyphs[1].glyph, other.nominalGlyph('a'));
    // A glyph number has meaning only within its own face. Here the glyph names none, so whoever
    // reads the result has to take the face from the line's style.
    EXPECT_EQ(layout.glyphs[1].face, nullptr);
    EXPECT_NEAR(layout.lines[1].top, kMonoSize * (1 - other.metrics().ascender), kPxTolerance);
}

TEST(Fitting, ShrinksToTheLargestSizeThatFits) {
    const auto shrunk = [](const char* content, float width, float height) {
        LayoutParams params = boxed(content, width, height);
        params.fit = Fit::ShrinkToBox;
        return lay(params);
    };
    // The text fits exactly, so its size must come back unchanged and not merely close to it.
    EXPECT_EQ(shrunk("aaaa", 240, 500).fontSize, kMonoSize);
    // Wrapping stays in force while shrinking: at half size each word takes 120 px and has a line
    // of its own. The tolerance allows for a search that stops just short of the exact size.
    EXPECT_NEAR(shrunk("aaaa aaaa", 120, 0).fontSize, kMonoSize / 2, 0.02);
    const LayoutResult lowered = shrunk("a|a", 1000, (kMonoAscent + kMonoSize + kMonoDescent) / 4);
    EXPECT_NEAR(lowered.fontSize, kMonoSize / 4, 0.02);
    EXPECT_FALSE(lowered.overflow);
    const LayoutResult hopeless = shrunk("aaaa", 1, 1);
    // Shrinking ends at 2 % of the size asked for, and what still does not fit is reported as
    // overflow.
    EXPECT_FLOAT_EQ(hopeless.fontSize, kMonoSize * 0.02f);
    EXPECT_TRUE(hopeless.overflow);
}

TEST(Fitting, FillsTheBoxWidthWithoutWrapping) {
    LayoutParams params = boxed("aa aa|a", 150);
    params.fit = Fit::BoxWidth;
    // One size serves all lines: the widest goes from 300 to 150 px, so the single glyph shrinks
    // to 30 with it.
    EXPECT_THAT(each(lay(params).lines, &LineBox::right), areAt({150, 30}));
    EXPECT_NEAR(lay(params).fontSize, kMonoSize / 2, kPxTolerance);
    // A blank text has no width to scale by, so the size stays as it is.
    params.text = " ";
    EXPECT_EQ(lay(params).fontSize, kMonoSize);
}

TEST(Fitting, MakesEachLineAsWideAsTheBoxOrTheWidest) {
    LayoutParams params = boxed("aa aa||a", 150);
    params.fit = Fit::EachLine;
    params.tracking = 10 / kMonoSize * 1000;
    EXPECT_THAT(each(lay(params).lines, &LineBox::right), areAt({150, 0, 150}));
    params.boxWidth = 0;
    // Without a box the widest line sets the goal, 5 * 60 + 4 * 10 = 340. The empty line stays at
    // 0. The scaling belongs to the lines, so the font size of the whole layout does not change.
    EXPECT_THAT(each(lay(params).lines, &LineBox::right), areAt({340, 0, 340}));
    EXPECT_EQ(lay(params).fontSize, kMonoSize);
}

TEST(Anchors, PutTheChosenPointAtTheOrigin) {
    const float height = kMonoAscent + kMonoSize + kMonoDescent;
    // The text is 120 px wide and two lines high. An automatic anchor follows the alignment: left
    // for justified text, the middle for centred, the right edge for right-aligned.
    const struct {
        AnchorX x;
        AnchorY y;
        Align align;
        float left, top;
    } cases[] = {
        {AnchorX::Left, AnchorY::Top, Align::Right, 0, 0},
        {AnchorX::Center, AnchorY::Middle, Align::Left, -60, -height / 2},
        {AnchorX::Right, AnchorY::Bottom, Align::Left, -120, -height},
        {AnchorX::Auto, AnchorY::FirstBaseline, Align::Justify, 0, -kMonoAscent},
        {AnchorX::Auto, AnchorY::LastBaseline, Align::Center, -60, -kMonoAscent - kMonoSize},
        {AnchorX::Auto, AnchorY::Top, Align::Right, -120, 0},
    };
    for (const auto& c : cases) {
        LayoutParams params = plainParams("aa|bb");
        params.anchorX = c.x;
        params.anchorY = c.y;
        params.align = c.align;
        const LayoutResult layout = lay(params);
        EXPECT_THAT(textRectangle(layout), areAt({c.left, c.top, c.left + 120, c.top + height}));
        // Without a box the frame is the text's own rectangle.
        EXPECT_EQ(frameRectangle(layout), textRectangle(layout));
        EXPECT_THAT((std::vector{layout.glyphs[0].x, layout.glyphs[0].y, layout.lines[0].penEnd}),
                    areAt({c.left, c.top + kMonoAscent, c.left + 120}));
    }
}

TEST(Anchors, AWholeBoxIsHeldByItsMiddle) {
    const float height = kMonoAscent + kMonoDescent;
    const std::pair<VerticalAlign, float> cases[] = {{VerticalAlign::Top, -100},
                                                     {VerticalAlign::Middle, -height / 2},
                                                     {VerticalAlign::Bottom, 100 - height}};
    for (const auto& [align, top] : cases) {
        LayoutParams params = boxed("a", 300, 200);
        params.anchorX = AnchorX::Auto;
        params.verticalAlign = align;
        const LayoutResult layout = lay(params);
        // With both a width and a height, the automatic anchor is the box's middle, so a box of
        // 300 by 200 reaches from -150 to 150 and from -100 to 100. The vertical alignment moves
        // the text inside it and leaves the frame alone.
        EXPECT_THAT(frameRectangle(layout), areAt({-150, -100, 150, 100}));
        EXPECT_THAT(textRectangle(layout), areAt({-150, top, 150, top + height}));
        EXPECT_NEAR(layout.glyphs[0].y, top + kMonoAscent, kPxTolerance);
    }
    EXPECT_TRUE(lay(boxed("a|a", 300, 200)).overflow);
}

TEST(Lines, ALongLineGathersNoError) {
    LayoutParams params = plainParams(std::string(100'000, 'a'));
    params.tracking = 0.3f / kMonoSize * 1000;
    // Each step is 60.3 px, which puts the last glyph near 6,030,000. A float is exact to half a
    // pixel there, so a tolerance of 1 leaves no room for errors that add up from glyph to glyph.
    EXPECT_NEAR(lay(params).glyphs.back().x, 99'999 * 60.3, 1);
}

TEST(Lines, WildNumbersLoseNoGlyph) {
    for (const float wild : {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 0.0f}) {
        // Goes through the number fields by pointer to member, so that one of them at a time is
        // wild while the rest stay sensible. However the layout turns out, the five letters must
        // all be there.
        for (float LayoutParams::*number :
             {&LayoutParams::size, &LayoutParams::tracking, &LayoutParams::lineSpacing,
              &LayoutParams::boxWidth, &LayoutParams::boxHeight}) {
            for (const Fit fit : {Fit::Off, Fit::ShrinkToBox, Fit::BoxWidth, Fit::EachLine}) {
                LayoutParams params = boxed("ab cd|e", 100, 100);
                params.align = Align::Justify;
                params.fit = fit;
                params.*number = wild;
                EXPECT_EQ(lay(params).glyphCount, 5);
            }
        }
    }
    LayoutParams params = plainParams("a|a");
    params.size = NAN;
    params.lineStyles[1].enabled = true;
    params.lineStyles[1].sizePercent = 0;
    // Sizes that cannot be used are replaced by small positive ones: NaN ends up as 0.5, and a
    // style of 0 % as a scale of 0.01.
    EXPECT_EQ(lay(params).fontSize, 0.5f);
    EXPECT_EQ(lay(params).glyphs[1].scale, 0.01f);
}

} // namespace
} // namespace text
