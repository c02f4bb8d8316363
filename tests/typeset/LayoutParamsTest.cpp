/*
 * Checks that two sets of layout parameters compare equal exactly when the settings that differ
 * are not read. Each case applies one change to a copy and compares it with the original. The last
 * test covers the rule that assigns a style slot to a paragraph, which also explains why one slot
 * does not count.
 */
#include "typeset/layout/LayoutParams.h"

#include "tests/typeset/TestFonts.h"

namespace text {
namespace {

using Change = void (*)(LayoutParams&);

// Takes the parameters by value, so a change cannot leak into the next case. The result is true if
// the comparison overlooks the change.
bool staysEqual(LayoutParams params, Change change) {
    const LayoutParams before = params;
    change(params);
    return params == before;
}

TEST(LayoutParams, EverySettingThatIsReadCounts) {
    // Each change must move its setting away from the default, or the comparison would rightly
    // find no difference. A new setting that layout reads needs a line here.
    const Change changes[] = {
        [](LayoutParams& p) { p.text = "x"; },
        [](LayoutParams& p) { p.size = 1; },
        [](LayoutParams& p) { p.tracking = 1; },
        [](LayoutParams& p) { p.lineSpacing = 1; },
        [](LayoutParams& p) { p.boxWidth = 1; },
        [](LayoutParams& p) { p.boxHeight = 1; },
        [](LayoutParams& p) { p.align = Align::Right; },
        [](LayoutParams& p) { p.anchorX = AnchorX::Right; },
        [](LayoutParams& p) { p.anchorY = AnchorY::Top; },
        [](LayoutParams& p) { p.verticalAlign = VerticalAlign::Top; },
        [](LayoutParams& p) { p.fit = Fit::EachLine; },
        [](LayoutParams& p) { p.kerning = false; },
        [](LayoutParams& p) { p.ligatures = false; },
        [](LayoutParams& p) { p.tabularDigits = true; },
        [](LayoutParams& p) { p.pipeIsNewLine = false; },
        [](LayoutParams& p) { p.colorTags = false; },
        [](LayoutParams& p) { p.features = readFeatures("smcp").features; },
        [](LayoutParams& p) { p.textCase = TextCase::Upper; },
        [](LayoutParams& p) { p.lineStyles[1].spaceBefore = 1; },
        [](LayoutParams& p) { p.lineStyles[2].face = &support::faceOf(support::kCantarell); },
        [](LayoutParams& p) { p.columnCount = 3; },
    };
    // Bound by reference, so that the subtraction gives the position in the array, which names the
    // failing case.
    for (const Change& change : changes)
        EXPECT_FALSE(staysEqual({}, change)) << &change - changes;
    // Slot 0 belongs to the first paragraph, which takes the plain settings, so what its style
    // says makes no difference.
    EXPECT_TRUE(staysEqual({}, [](LayoutParams& p) { p.lineStyles[0].enabled = true; }));
}

TEST(LayoutParams, ColumnSettingsCountOnlyWithColumns) {
    LayoutParams table;
    table.columnCount = 2;
    const Change changes[] = {[](LayoutParams& p) { p.columnGap = 1; },
                              [](LayoutParams& p) { p.equalWidths = false; },
                              [](LayoutParams& p) { p.columnStyles[2].tracking = 1; }};
    for (const Change change : changes) {
        // The same change is tried without columns, where it must be overlooked, and with two,
        // where it must count.
        EXPECT_TRUE(staysEqual({}, change));
        EXPECT_FALSE(staysEqual(table, change));
    }
}

TEST(LayoutParams, LaterParagraphsFallBackToTheSecondLinesStyle) {
    const auto slots = [](bool second, bool third) {
        LineStyles styles;
        styles[1].enabled = second;
        styles[2].enabled = third;
        std::string digits;
        // One digit for each paragraph from -1 to 3. With the second slot alone, "00111" means
        // that paragraphs -1 and 0 use slot 0 and the rest slot 1. With the third alone, paragraph
        // 1 drops back to slot 0 and later ones use slot 2.
        for (int paragraph = -1; paragraph <= 3; ++paragraph)
            digits += std::to_string(lineStyleOf(paragraph, styles));
        return digits;
    };
    EXPECT_EQ(slots(true, false), "00111");
    EXPECT_EQ(slots(false, true), "00022");
    EXPECT_EQ(slots(true, true), "00122");
}

} // namespace
} // namespace text
