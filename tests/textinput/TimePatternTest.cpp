/*
 * Formats fixed times and dates and splits language suffixes off patterns, comparing the text
 * exactly so that padding, truncation and fallbacks are pinned.
 */
#include "textinput/TimePattern.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(TimePattern, EveryFieldOfATimeOfDayWraps) {
    EXPECT_EQ(formatTimePattern("HH:MM", 45000.7), "12:30");
    EXPECT_EQ(formatTimePattern("H:MM:SS.fff", 45000.7), "12:30:00.700");
    EXPECT_EQ(formatTimePattern("MM'SS", 45007), "30'07");
    // Fractions are cut, not rounded, and stop at thousandths: 1.089 gives 0, then 08, and five f
    // still give 089.
    EXPECT_EQ(formatTimePattern("f ff fffff", 1.089), "0 08 089");
    // The sign is dropped before the wrap: 90000 s is 25 h, which shows as hour 1, not as the 23
    // that flooring a negative time would give.
    EXPECT_EQ(formatTimePattern("D HHH h", -90000), "0 001 h");
    EXPECT_EQ(formatTimePattern("HHhMM Uhr", 76025), "21h07 Uhr");
}

TEST(TimePattern, TheLengthOfADateFieldChoosesItsForm) {
    const LocalTime date{.year = 2005, .month = 3, .day = 9, .weekday = 3};
    EXPECT_EQ(formatDatePattern("Y YY YYY YYYYY", date, ""), "2005 05 2005 2005");
    EXPECT_EQ(formatDatePattern("M MM MMM MMMM MMMMM", date, ""), "3 03 Mar March March");
    EXPECT_EQ(formatDatePattern("D DD DDD DDDD, hh", date, "de"), "9 09 Mi Mittwoch, hh");
    EXPECT_EQ(formatDatePattern("D MMMM", date, "xx"), "9 ");
}

TEST(TimePattern, OnlyAKnownLanguageIsSplitOff) {
    // The language must be the last piece and in lower case; otherwise both strings stay as they
    // were.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"DD:MM:de", "DD:MM", "de"}, {"fr", "", "fr"},      {"HH:MM", "HH:MM", "old"},
        {"x:DE", "x:DE", "old"},     {"de:", "de:", "old"},
    };
    for (const auto& [whole, expectedPattern, expectedLanguage] : cases) {
        std::string pattern = whole, language = "old";
        splitLanguage(pattern, language);
        EXPECT_EQ(pattern, expectedPattern);
        EXPECT_EQ(language, expectedLanguage);
    }
}

} // namespace
} // namespace text
