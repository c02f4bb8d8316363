/*
 * Checks how text with tabs is laid out in columns: widths, trimming, alignment, centring, styles,
 * and the exemption from wrapping and fitting. The fixture gives each test two columns that fit
 * their content, 10 px apart; a test changes params and then calls lay, or xs for the x positions
 * alone. Each character is 60 px wide at scale 1, so positions can be added up by hand.
 */
#include "tests/typeset/TestFonts.h"

namespace text {
namespace {

using namespace support;
using testing::ElementsAre;

class Table : public testing::Test {
protected:
    Table() {
        params.columnCount = 2;
        params.columnGap = 10;
        params.equalWidths = false;
    }

    LayoutResult lay(std::string content) {
        params.text = std::move(content);
        return layoutText(faceOf(kLiberationMono), params);
    }

    std::vector<float> xs(std::string content) { return each(lay(std::move(content)).glyphs, &LaidGlyph::x); }

    LayoutParams params = plainParams("");
};

TEST_F(Table, ColumnsFitTheirContentOrAreEqual) {
    // The widest first cell, cc, takes 120 px, so the second column starts at 130. A backslash
    // followed by t separates cells just as a real tab does.
    EXPECT_THAT(xs("a\tbbb|cc\\td"), areAt({0, 130, 190, 250, 0, 60, 130}));
    params.equalWidths = true;
    EXPECT_THAT(xs("a\tbbb|cc\\td"), areAt({0, 190, 250, 310, 0, 60, 190}));
    params.columnGap = -50;
    params.columnCount = 3;
    // The negative gap counts as 0: bbb starts at 180 and ends at 360.
    EXPECT_NEAR(lay("a\tbbb").textRight, 360, kPxTolerance);
}

TEST_F(Table, CellsAreTrimmedAndTheLastTakesTheRest) {
    const LayoutResult layout = lay(" a \t {#f00}b\tc \t|\td");
    // With two columns the second tab no longer separates cells but is as wide as a space, so c
    // stands at 70 + 120 = 190.
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::x), areAt({0, 70, 190, 70}));
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::column), ElementsAre(0, 1, 1, 1));
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::word), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::line), ElementsAre(0, 0, 0, 1));
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::color), ElementsAre(-1, 0, 0, 0));
    EXPECT_THAT(each(layout.lines, &LineBox::count), ElementsAre(3, 1));
}

TEST_F(Table, CellsAlignInTheirColumns) {
    params.columnStyles[0].align = Align::Right;
    params.columnStyles[1].align = Align::Center;
    const LayoutResult layout = lay("a\tb|cc\tddd");
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::x), areAt({60, 190, 0, 60, 130, 190, 250}));
    EXPECT_THAT(each(layout.lines, &LineBox::left), areAt({60, 0}));
    EXPECT_THAT(each(layout.lines, &LineBox::right), areAt({250, 310}));
}

TEST_F(Table, IsCentredUnderAWiderTitleOrInTheBox) {
    // The table is 130 px wide, so it starts at (180 - 130) / 2 = 25 under the title. In the box
    // it starts at (330 - 130) / 2 = 100, although the title goes to the right.
    EXPECT_THAT(xs("ttt|a\tb"), areAt({0, 60, 120, 25, 95}));
    params.boxWidth = 330;
    params.align = Align::Right;
    EXPECT_THAT(xs("t|a\tb"), areAt({270, 100, 170}));
    EXPECT_EQ(lay("t|a\tb").glyphs[0].column, -1);
}

TEST_F(Table, ColumnStylesBuildOnTheLinesAndTheLargestCellSetsTheRow) {
    params.tracking = 10;
    params.lineStyles[1] = {true, nullptr, 50, 20, 25, std::nullopt, TextCase::Upper};
    params.columnStyles[1] = {nullptr, 400, 70, Align::Left, TextCase::Lower};
    const LayoutResult layout = lay("t|a\tBB|c\t");

    EXPECT_THAT(linesOf(layout, faceOf(kLiberationMono)), ElementsAre("t", "Abb", "C"));
    // The line's 50 and the column's 400 are percentages that multiply: 0.5 * 4 = 2.
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::scale), ElementsAre(1, 0.5f, 2, 2, 0.5f));
    EXPECT_NEAR(layout.glyphs[3].x - layout.glyphs[2].x, 2 * (kMonoAdvance + 0.1f * kMonoSize), kPxTolerance);
    EXPECT_THAT(each(layout.lines, &LineBox::baseline), areAt({0, 2.25f * kMonoSize, 4.25f * kMonoSize}));
    EXPECT_NEAR(layout.lines[1].top, 2.25f * kMonoSize - 2 * kMonoAscent, kPxTolerance);
    EXPECT_NEAR(layout.textBottom, 4.25f * kMonoSize + 2 * kMonoDescent, kPxTolerance);
}

TEST_F(Table, AColumnsOwnFaceIsNamedOnItsGlyphs) {
    params.columnStyles[1].face = &faceOf(kCantarell);
    EXPECT_THAT(each(lay("a\tb").glyphs, &LaidGlyph::face), ElementsAre(nullptr, &faceOf(kCantarell)));
}

TEST_F(Table, IsNeitherWrappedNorFitted) {
    params.fit = Fit::ShrinkToBox;
    params.boxWidth = params.boxHeight = 50;
    const LayoutResult layout = lay("a a\tb");
    EXPECT_EQ(layout.fontSize, kMonoSize);
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_TRUE(layout.overflow);
    // Without a tab the same settings do shrink the text.
    EXPECT_LT(lay("no tab").fontSize, kMonoSize);
}

} // namespace
} // namespace text
