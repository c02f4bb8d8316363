/*
 * Checks the expansion of names in braces against one fixed context, and that hasPlaceholders
 * agrees on which texts contain any.
 */
#include "textinput/Placeholders.h"

#include <gtest/gtest.h>

namespace text {
namespace {

// 34259.5 seconds is 09:30:59.5, and weekday 0 is Sunday. No receiver is set, so a well-formed osc
// placeholder expands to nothing.
const PlaceholderContext kContext{
    .now = {.secondsOfDay = 34259.5, .year = 2025, .month = 3, .day = 9, .weekday = 0},
    .slide = 2,
    .slides = 12,
    .bpm = 127.6,
};

TEST(Placeholders, EachNameHasItsValue) {
    // {timer} counts as a placeholder although expansion leaves it standing. A doubled brace is
    // passed over with both braces kept, so in three braces the last one opens the name. With 194
    // dashes there are 199 characters between the braces, the most that is accepted.
    const std::pair<std::string, std::string> cases[] = {
        {"{time} {time:H:MM:SS.f}", "09:30 9:30:59.5"},
        {"{date} {date:fr} {date:DDDD D MMM} {date:D. MMMM:de}",
         "09.03.2025 09.03.2025 Sunday 9 Mar 9. März"},
        {"{day} {month} {year}", "09 03 2025"},
        {"{weekday} {weekday:de} {month:en}", "Sunday Sonntag March"},
        {"{slide}/{slides} at {bpm}", "2/12 at 128"},
        {"[{osc:/no/receiver}]", "[]"},
        {"{timer}", "{timer}"},
        {"{x{time}} {{{day}", "{x09:30} {{09"},
        {"{time:" + std::string(194, '-') + "}", std::string(194, '-')},
    };
    for (const auto& [text, expanded] : cases) {
        EXPECT_EQ(expandPlaceholders(text, kContext), expanded);
        EXPECT_TRUE(hasPlaceholders(text)) << text;
    }
}

TEST(Placeholders, AnythingElseStaysAsTyped) {
    // Names must match exactly, case and spaces included, and a colon needs a valid argument after
    // it. The last entry has 200 characters between its braces, one too many.
    const std::string cases[] = {
        "",
        "no braces \xFF",
        "{{time}",
        "{{timer}",
        "{Time}{ time}{times}",
        "{time:}{date:}{osc:}{osc}",
        "{weekday:xx}{month:}{day:de}",
        "}{time",
        "{",
        "{#f00}{/}",
        "{time:" + std::string(195, '-') + "}",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(expandPlaceholders(text, kContext), text);
        EXPECT_FALSE(hasPlaceholders(text)) << text;
    }
}

} // namespace
} // namespace text
