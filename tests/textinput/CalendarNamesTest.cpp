#include "textinput/CalendarNames.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(CalendarNames, EachLanguageHasItsOwn) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "Wednesday Sat March Sep"},
        {"en", "Wednesday Sat March Sep"},
        {"de", "Mittwoch Sa März Sep"},
        {"fr", "mercredi sam. mars sept."},
        {"es", "miércoles sáb marzo sept"},
        {"it", "mercoledì sab marzo set"},
        {"nl", "woensdag za maart sep"},
        {"DE", "   "},
        {"en-GB", "   "},
    };
    for (const auto& [code, names] : cases)
        EXPECT_EQ(weekdayName(3, code, false) + ' ' + weekdayName(6, code, true) + ' ' +
                      monthName(3, code, false) + ' ' + monthName(9, code, true),
                  names);
    EXPECT_TRUE(isLanguage("nl"));
    EXPECT_FALSE(isLanguage(""));
}

TEST(CalendarNames, WeekdaysWrapAndMonthsDoNot) {
    EXPECT_EQ(weekdayName(-1, "en", false), "Saturday");
    EXPECT_EQ(weekdayName(7, "de", true), "So");
    EXPECT_EQ(monthName(0, "en", false), "");
    EXPECT_EQ(monthName(12, "en", false), "December");
    EXPECT_EQ(monthName(13, "en", false), "");
}

} // namespace
} // namespace text
