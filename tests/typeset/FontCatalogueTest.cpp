/*
 * Builds small catalogues from made-up faces and checks how names are normalised, listed and
 * matched. face makes an entry and nameOf turns a lookup's optional result into text, so finding
 * nothing can stand in the same table as a hit. The tests go from key and weight parsing through
 * listing to matching and the default font, which choose a family first and then its closest
 * style.
 */
#include "typeset/fonts/FontCatalogue.h"

#include "tests/support/CommaLocale.h"

#include <gmock/gmock.h>

namespace text {
namespace {

using testing::ElementsAre;

FontEntry face(std::string family, std::string style = "Regular", int weight = 400, bool italic = false) {
    FontEntry entry;
    entry.family = std::move(family);
    entry.style = std::move(style);
    entry.weight = weight;
    entry.italic = italic;
    return entry;
}

std::string nameOf(const std::optional<FontEntry>& entry) {
    return entry ? entry->displayName() : "nothing";
}

TEST(FontNames, KeysDropSeparatorsAndLowerOnlyAscii) {
    // Lower-casing by a Latin-1 locale would turn the byte C3 into E3 and break the two-byte É, so
    // the bytes beyond ASCII must pass unchanged.
    const support::CommaLocale latin1;
    EXPECT_EQ(normalizeFontName("Segoe UI_Symbol-\tBold"), "segoeuisymbolbold");
    EXPECT_EQ(normalizeFontName("\xC3\x89TOILE"), "\xC3\x89toile");
}

TEST(FontNames, TheLongerWeightNameWins) {
    // "extrabold" contains "bold" and "ultrabold" contains "ultra", so testing the short names
    // first would give 700 and 900 instead of 800. An empty style counts as 400.
    const std::pair<const char*, int> cases[] = {
        {"extrabold", 800},  {"semibold", 600},  {"bolditalic", 700}, {"semilight", 300}, {"ultralight", 200},
        {"ultrablack", 900}, {"ultrabold", 800}, {"ultra", 900},      {"hairline", 100},  {"", 400}};
    for (const auto& [style, weight] : cases)
        EXPECT_EQ(weightFromStyleName(style), weight) << style;
}

TEST(FontCatalogue, HidesSystemFamiliesAndKeepsTheFirstOfDuplicates) {
    // Empty names, names with a leading dot and the exact "LastResort" are hidden; "lastresort"
    // differs in case and stays. The second bold Arial differs only in case and weight, so the
    // first is kept, with its 700.
    const FontCatalogue catalogue({face("Zapf"), face(""), face(".SF NS"), face("LastResort"),
                                   face("lastresort"), face("Arial", "Bold", 700), face("arial", "bold", 701),
                                   face("ARIAL", "Light")});
    EXPECT_THAT(catalogue.families(), ElementsAre("Arial", "lastresort", "Zapf"));
    EXPECT_THAT(catalogue.stylesOf("Arial"), ElementsAre(face("Arial", "Bold", 700)));
    // Unlike match, stylesOf takes the family name exactly as families() lists it.
    EXPECT_THAT(catalogue.stylesOf("arial"), ElementsAre());
}

TEST(FontCatalogue, ListsStylesByWeightThenSlantThenName) {
    const std::vector<FontEntry> sorted = {face("A", "Z Light", 300), face("A", "Book"), face("A", "Roman"),
                                           face("A", "Italic", 400, true), face("A", "Bold", 700)};
    // The faces go in backwards, so the result can't come out right by keeping the input order.
    EXPECT_EQ(FontCatalogue({sorted.rbegin(), sorted.rend()}).stylesOf("A"), sorted);
}

TEST(FontCatalogue, MatchesLooselyTypedNames) {
    const FontCatalogue catalogue(
        {face("Arial"), face("Arial", "Italic", 400, true), face("Arial", "Bold", 700),
         face("Arial", "Bold Italic", 700, true), face("Helvetica"), face("Helvetica Neue"),
         face("Helvetica Neue", "UltraLight", 200), face("Helvetica Neue", "Condensed Bold", 700),
         face("Helvetica Neue", "Bold", 701), face("Neuer Markt Display"), face("Old Tica"),
         face("Script", "Thin", 100, true), face("Script", "Medium", 500, true)});
    // The nearest weight wins: Semibold, 600, is closer to Bold than to Regular. Light, 300, lies
    // midway between 200 and 400 and goes to the lighter. A style's exact name beats its weight,
    // so "bold" finds the 701 face and not Condensed Bold at 700. A family that begins with the
    // typed text beats one that contains it, hence Neuer Markt for "Neue". A style without a
    // family finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"ARIAL", "Arial / Regular"},
        {"\v arial \f/\n bolditalic\r", "Arial / Bold Italic"},
        {"Arial Bold", "Arial / Bold"},
        {"Arial Bold / Italic", "Arial / Bold Italic"},
        {"Arial / Semibold", "Arial / Bold"},
        {"Arial / Oblique", "Arial / Italic"},
        {"Arial / Black Italic", "Arial / Bold Italic"},
        {"helvetica-neue bold", "Helvetica Neue / Bold"},
        {"Helvetica Neue Light", "Helvetica Neue / UltraLight"},
        {"Helv", "Helvetica / Regular"},
        {"Neue", "Neuer Markt Display / Regular"},
        {"tica", "Old Tica / Regular"},
        {"Script", "Script / Medium"},
        {"Courier", "nothing"},
        {"/Bold", "nothing"},
        {" \t", "nothing"},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(nameOf(catalogue.match(typed)), expected) << typed;
}

TEST(FontCatalogue, DefaultsToTheRegularOfTheMostPreferredFamily) {
    const auto defaultOf = [](std::vector<FontEntry> faces) {
        return nameOf(FontCatalogue(std::move(faces)).defaultFont());
    };
    EXPECT_EQ(defaultOf({face("DejaVu Sans"), face("Arial", "Light", 300), face("Arial")}),
              "Arial / Regular");
    // Without a regular face the nearest weight is taken: 300 is 100 away from 400, and 700 is 300
    // away.
    EXPECT_EQ(defaultOf({face("Noto Sans"), face("Arial", "Bold", 700), face("Arial", "Light", 300)}),
              "Arial / Light");
    // With no preferred family present, the first face as given is used, although Abel sorts
    // before Zapf.
    EXPECT_EQ(defaultOf({face("Zapf", "Bold", 700), face("Abel")}), "Zapf / Bold");
    EXPECT_EQ(defaultOf({}), "nothing");
}

TEST(FontCatalogue, BearsTheWeightsOfADamagedIndex) {
    // 400 minus the smallest int doesn't fit into an int, so the distance between weights needs a
    // wider type; wrapped round, it could make the odd face look nearest.
    const FontCatalogue catalogue(
        {face("A", "Odd", std::numeric_limits<int>::min()), face("A", "Bold", 700)});
    EXPECT_EQ(nameOf(catalogue.match("A")), "A / Bold");
}

} // namespace
} // namespace text
