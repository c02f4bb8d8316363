/*
 * Checks how a parsed CSV table becomes slides, one for a row, either from its cells line by line
 * or through a row template, and how it becomes rows with tabs between cells.
 */
#include "textinput/CsvSlides.h"

#include <gmock/gmock.h>

namespace text {
namespace {

using testing::ElementsAre;

TEST(CsvSlides, BlankCellsAndRowsAreLeftOut) {
    const CsvTable table = parseCsv("Name,Age\n\n,Ann,\" \",\" 41\"\n\"\v\",\nBo");
    EXPECT_THAT(csvSlides(table, false), ElementsAre("Name\nAge", "Ann\n 41", "Bo"));
    EXPECT_THAT(csvSlides(table, true), ElementsAre("Ann\n 41", "Bo"));
    EXPECT_THAT(csvSlides(table, true, " \t"), ElementsAre("Ann\n 41", "Bo"));
    // Blank rows go before the template is filled, but its result may be blank: Ann's third cell
    // is a space, and Bo has no third or ninth cell.
    EXPECT_THAT(csvSlides(table, true, "{3}{9}"), ElementsAre(" ", ""));
}

TEST(CsvSlides, ATableWithoutTextGivesOneEmptySlide) {
    for (const char* text : {"", "header", "header\n,,\n"}) {
        const CsvTable table = parseCsv(text);
        EXPECT_THAT(csvSlides(table, true), ElementsAre(""));
        EXPECT_THAT(csvSlides(table, true, "x{1}"), ElementsAre(""));
        EXPECT_THAT(csvColumnRows(table, true), ElementsAre(""));
    }
}

// A number wins over a header: {1} is Ann, not the "one" under the header 1. Of two equal headers
// the first counts. The huge numbers are 2^32 + 1 and 2^64 + 1, which would wrap round to column
// 1. Inserted text is not expanded again.
TEST(CsvSlides, ARowTemplateNamesColumnsByNumberOrHeader) {
    const CsvTable table = parseCsv("Name,\" Age\t\",,name,0,1,a{b\nAnn,41,{1},second,zero,one,brace");
    const std::pair<const char*, const char*> cases[] = {
        {"{name} is {2}", "Ann is 41"},
        {"{NAME }{\tage}{ 02 }", "Ann4141"},
        {"{}{ }", "{1}{1}"},
        {"{1}", "Ann"},
        {"{a{b}", "brace"},
        {"[{8}{4294967297}{18446744073709551617}]", "[]"},
        {"{0}{age2}{-1}{1x}{name", "{0}{age2}{-1}{1x}{name"},
        {"{{1}{{{1}}", "{{1}{{Ann}"},
        {"{x {y {age  }{#f00}", "{x {y 41{#f00}"},
    };
    for (const auto& [rowTemplate, slide] : cases)
        EXPECT_THAT(csvSlides(table, true, rowTemplate), ElementsAre(slide)) << rowTemplate;
    EXPECT_THAT(csvSlides(table, false, "{name}={1}"), ElementsAre("{name}=Name", "{name}=Ann"));
}

TEST(CsvSlides, ColumnRowsHaveTabsOnlyBetweenCells) {
    const CsvTable table = {{"head"}, {"", "a\tb\nc\rd", " ", "e", " ", ""}, {" "}, {"f"}};
    EXPECT_THAT(csvColumnRows(table, true), ElementsAre("\ta b c d\t \te", "f"));
}

} // namespace
} // namespace text
