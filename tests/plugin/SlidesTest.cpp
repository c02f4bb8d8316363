/*
 * Checks how a text is cut into slides, how the slides are shuffled, and how one of them is chosen
 * from the parameters. The first two tests call plain functions. The others keep one Slides object
 * over several calls, since what it logs, steps or lets leave depends on the calls before; they
 * set parameters, call choose, and then look at the slide, the log or the Playback.
 */
#include "plugin/sources/Slides.h"
#include "plugin/playback/Playback.h"
#include "tests/plugin/Panel.h"

#include <cmath>

namespace text {
namespace {

using SlidesTest = Panel;
using Texts = std::vector<std::string>;

// Two bars cut blocks even where a single bar is plain text. Of three bars the first two cut and
// the third begins the next slide. Pieces of nothing but white space are dropped, yet a text with
// nothing else still yields one empty slide.
TEST(SlideList, CutsLinesWordsAndBlocks) {
    const struct {
        Display display;
        bool pipeIsNewLine;
        const char* text;
        Texts slides;
    } cases[] = {
        {Display::SlideLines, true, "a|b\nc", {"a", "b", "c"}},
        {Display::SlideLines, false, "a|b\r\n c \r\td\\ne\\f\\", {"a|b", " c ", "\td", "e\\f\\"}},
        {Display::SlideWords, true, "one  two\tthree|four", {"one", "two", "three", "four"}},
        {Display::SlideBlocks, false, "a\nb\n \t\n\n  c||d|e", {"a\nb", "c", "d|e"}},
        {Display::SlideBlocks, true, "a\r\n b\r\rc|||d|| ||", {"a\n b", "c", "|d"}},
        // A line of its own takes its line breaks with it, as an empty line does.
        {Display::SlideBlocks, false, "One\nTwo\n||\nThree\nFour", {"One\nTwo", "Three\nFour"}},
        {Display::SlideBlocks, false, "||\r\n a\n \t|| \r\n\n b\n\n||\nc\n||", {"a", "b", "c"}},
        {Display::SlideBlocks, false, "a\n|||\nb\n|| ||\nc ||\nd", {"a\n", "|\nb\n", "\nc ", "\nd"}},
        {Display::SlideLines, true, " \n\t", {""}},
        {Display::SlideBlocks, true, "", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitSlides(c.text, c.display, c.pipeIsNewLine), c.slides) << c.text;
}

// The numbers are indices into the list in the order of showing, so "eight", at index 6, comes
// first.
TEST(SlideList, AShuffleIsFixedByTheText) {
    EXPECT_THAT(shuffledOrder({"one", "two", "three", "f\u00FCnf", "six", "seven", "eight"}),
                testing::ElementsAre(6, 4, 0, 1, 5, 3, 2));
}

TEST_F(SlidesTest, APlaceholderThatNamesNoColumnIsLoggedOnceWithTheColumnsThatExist) {
    params.set(Param::Display, Display::SlideLines);
    Slides slides;
    Playback playback;
    const std::string columns = " no column; the columns are {name}, {role} or {1} to {3}";
    const struct {
        const char* rowTemplate;
        bool skipHeader;
        std::vector<std::string> told;
    } cases[] = {
        {"{nmae} is {role}", true, {"Text: Row Template {nmae} names" + columns}},
        {"{Name} is { 4 }", true, {"Text: Row Template {4} names" + columns}},
        {"{0}{name}{x}{0}", true, {"Text: Row Template {0} and {x} name" + columns}},
        {"{name}",
         false,
         {"Text: Row Template {name} names no column; the columns are {1} to {3}, and take their names from "
          "the "
          "first row only with \"Skip Header\" on"}},
        // Colour tags, live placeholders and doubled braces are filled in later.
        {"{#f80}{name}{/} {{role} at {time} of {slide}", true, {}},
        {"{3}", false, {}},
    };
    for (const auto& c : cases) {
        params.storeText(Param::RowTemplate, c.rowTemplate);
        params.set(Param::CsvSkipFirstRow, c.skipHeader);
        slides.choose(params, shareText("name,role\nAda,Host,x\nBo,Guest\n"), true, playback, 0);
        // The rows differ but the header is the same, so both calls together log one complaint.
        // The header names two columns, yet a row has three cells, hence {1} to {3}.
        slides.choose(params, shareText("name,role\nAda,Host,y\n"), true, playback, 0);
        EXPECT_EQ(takeLog(), c.told) << c.rowTemplate;
    }
}

TEST_F(SlidesTest, ALoneSmallMoveOfTheSliderStepsOneSlide) {
    params.set(Param::Display, Display::SlideWords);
    params.set(Param::Slide, 0.5f);
    Slides slides;
    Playback playback;
    const SharedText words = shareText("a b c d e");
    EXPECT_EQ(*slides.choose(params, words, false, playback, 0), "c");

    // Each of the five slides has a fifth of the slider. A move of 0.01 from 0.5 steps from "c" to
    // "d" and puts the slider at 0.7, the middle of the fourth fifth (3.5 / 5).
    EXPECT_TRUE(slides.nudge(params, 0.5f, 0.51f, 10));
    EXPECT_EQ(params[Param::Slide], 0.7f);
    EXPECT_FALSE(slides.nudge(params, 0.7f, 0.71f, 10.1)) << "a drag";
    // These come well after the last move, so it is their size, 0.02 and 0.003, that rules them
    // out.
    EXPECT_FALSE(slides.nudge(params, 0.7f, 0.72f, 11));
    EXPECT_FALSE(slides.nudge(params, 0.7f, 0.703f, 12));
    EXPECT_FALSE(slides.nudge(params, NAN, 0.7f, 13));
    // From the first slide a step back wraps round to the last, "e".
    EXPECT_TRUE(slides.nudge(params, 0.1f, 0.09f, 14));
    EXPECT_EQ(*slides.choose(params, words, false, playback, 0), "e");
}

TEST_F(SlidesTest, ASlideThatIsGoneOrAskedForAgainDoesNotLeave) {
    params.set(Param::Display, Display::SlideWords);
    params.set(Param::ReplayOnSlideChange, 2);
    params.set(Param::Replay, ReplayMode::OutThenIn);
    Slides slides;
    Playback playback;
    const auto shown = [&](const char* text, float position) {
        params.set(Param::Slide, position);
        const std::string slide = *slides.choose(params, shareText(text), false, playback, 0);
        slides.noteChanges(params);
        return slide + (playback.leaving ? " leaving" : "");
    };
    EXPECT_EQ(shown("a b c", 1), "c");
    // The slider asks for "a", but "c" stays while it leaves; asking for "c" again then cancels
    // the leaving.
    EXPECT_EQ(shown("a b c", 0), "c leaving");
    EXPECT_EQ(shown("a b c", 1), "c");
    // The new text has no "c" that could leave, so "a" comes at once.
    EXPECT_EQ(shown("a b", 0), "a");
}

} // namespace
} // namespace text
