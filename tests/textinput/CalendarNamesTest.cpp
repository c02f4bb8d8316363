/*
 * Checks the weekday and month names of six languages, long and short, and how the lookups treat
 * codes and numbers outside their range. Weekdays count from 0 for Sunday and months from 1 for
 * January. One test compares whole lists, so that a missing, misspelt or misplaced name shows up,
 * while the others probe the edges.
 */
#include "textinput/CalendarNames.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace text {
namespace {

// An empty code gives English names, yet isLanguage denies that it is a language. Codes must match
// exactly: "DE" and "en-GB" find nothing, so four empty names leave just the three blanks put
// between them.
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

// The four lists of a language stand in the order long weekdays, short weekdays, long months,
// short months, and the loops below fill `listed` in the same order.
TEST(CalendarNames, EveryNameOfEveryLanguage) {
    const struct {
        const char* code;
        std::array<const char*, 4> names;
    } languages[] = {
        {"en",
         {"Sunday Monday Tuesday Wednesday Thursday Friday Saturday", "Sun Mon Tue Wed Thu Fri Sat",
          "January February March April May June July August September October November December",
          "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"}},
        {"de",
         {"Sonntag Montag Dienstag Mittwoch Donnerstag Freitag Samstag", "So Mo Di Mi Do Fr Sa",
          "Januar Februar M\u00E4rz April Mai Juni Juli August September Oktober November Dezember",
          "Jan Feb M\u00E4r Apr Mai Jun Jul Aug Sep Okt Nov Dez"}},
        {"fr",
         {"dimanche lundi mardi mercredi jeudi vendredi samedi", "dim. lun. mar. mer. jeu. ven. sam.",
          "janvier f\u00E9vrier mars avril mai juin juillet ao\u00FBt septembre octobre novembre "
          "d\u00E9cembre",
          "janv. f\u00E9vr. mars avr. mai juin juil. ao\u00FBt sept. oct. nov. d\u00E9c."}},
        {"es",
         {"domingo lunes martes mi\u00E9rcoles jueves viernes s\u00E1bado",
          "dom lun mar mi\u00E9 jue vie s\u00E1b",
          "enero febrero marzo abril mayo junio julio agosto septiembre octubre noviembre diciembre",
          "ene feb mar abr may jun jul ago sept oct nov dic"}},
        {"it",
         {"domenica luned\u00EC marted\u00EC mercoled\u00EC gioved\u00EC venerd\u00EC sabato",
          "dom lun mar mer gio ven sab",
          "gennaio febbraio marzo aprile maggio giugno luglio agosto settembre ottobre novembre dicembre",
          "gen feb mar apr mag giu lug ago set ott nov dic"}},
        {"nl",
         {"zondag maandag dinsdag woensdag donderdag vrijdag zaterdag", "zo ma di wo do vr za",
          "januari februari maart april mei juni juli augustus september oktober november december",
          "jan feb mrt apr mei jun jul aug sep okt nov dec"}},
    };
    // Names are joined with single blanks and compared as one string, so a stray blank or an empty
    // name fails as well as a wrong one.
    for (const auto& [code, names] : languages) {
        std::array<std::string, 4> listed;
        for (int day = 0; day < 7; ++day) {
            listed[0] += (day > 0 ? " " : "") + weekdayName(day, code, false);
            listed[1] += (day > 0 ? " " : "") + weekdayName(day, code, true);
        }
        for (int month = 1; month <= 12; ++month) {
            listed[2] += (month > 1 ? " " : "") + monthName(month, code, false);
            listed[3] += (month > 1 ? " " : "") + monthName(month, code, true);
        }
        for (std::size_t list = 0; list < names.size(); ++list)
            EXPECT_EQ(listed[list], names[list]) << code;
    }
}

// A weekday is taken modulo 7 in both directions: -1 is Saturday, as 6 is, and 7 is Sunday, as 0
// is. A month outside 1 to 12 has an empty name instead.
TEST(CalendarNames, WeekdaysWrapAndMonthsDoNot) {
    EXPECT_EQ(weekdayName(-1, "en", false), "Saturday");
    EXPECT_EQ(weekdayName(7, "de", true), "So");
    EXPECT_EQ(monthName(0, "en", false), "");
    EXPECT_EQ(monthName(12, "en", false), "December");
    EXPECT_EQ(monthName(13, "en", false), "");
}

} // namespace
} // namespace text
