/*
 * Drives whole plugin instances through their sources and displays, and judges them by the
 * picture. A test puts settings on a Deck under their shown names, lets frames or beats pass, and
 * compares the result with a picture of the expected words typed in, where | stands for a line
 * break. A Deck keeps its settings and playback from step to step, so the steps of a test build on
 * each other and their order matters.
 */
#include "tests/plugin/Show.h"
#include "tests/support/OscClient.h"
#include "tests/support/Sandbox.h"

#include <ctime>
#include <filesystem>
#include <set>

namespace support {
namespace {

using host::Image;

class Sources : public Show {
protected:
    Settings fromFile(const std::string& name, const std::string& contents) const {
        return {{"Source", "File"}, {"Text File", folder.write(name, contents)}};
    }

    // GoogleTest builds a new fixture for each test, so no two tests share this object.
    TempDir folder;
};

constexpr const char* kGuests = "name,role\nAda,Host\nBo Li,Guest\nCy,Band\n";

/// The timer always sets its digits on one width.
const Settings kTabular = {{"Tabular Figures", "on"}};

TEST_F(Sources, TypedLinesAreJoinedUpToTheLastThatHoldsSomething) {
    Deck deck(module, {{"Text", "A"}, {"Text 3", "C"}, {"+ Line", "1"}});
    EXPECT_THAT(deck.still(), Shows(typed("A\n\nC")));
    // Two lines fewer leave only the first, and the text of the third is cleared, not just hidden.
    EXPECT_THAT(deck.with({{"- Line", "1"}, {"- Line", "1"}}), Shows(typed("A")));
    EXPECT_EQ(deck.text("Text 3"), "");
}

TEST_F(Sources, AFileIsFollowedThroughEditsAndAbsences) {
    const std::string path = folder.path() / "lyrics.txt";
    Deck deck(module, {{"Source", "File"},
                       {"Text File", path},
                       {"Display", "Slides: Blocks (|| or empty line)"},
                       {"Slide", "1"}});
    // The file is not looked at on every frame; 21 frames are enough to include a look.
    const auto afterAPoll = [&] {
        for (int frame = 0; frame < 21; ++frame)
            deck.frame();
        return deck.still();
    };
    EXPECT_THAT(afterAPoll(), IsBlank());
    // The lone byte E9 is not valid UTF-8, yet it is shown as an e with an acute accent, and each
    // CRLF counts as one line break. With the slider at 1 the last block is shown.
    folder.write("lyrics.txt", "Verse\r\n\r\nCaf\xE9\r\nsong\r\n");
    EXPECT_THAT(afterAPoll(), Shows(typed("Caf\u00E9|song")));
    folder.write("lyrics.txt", "Verse\n\nChorus\n\nThe end\n");
    // The slider is still at 1, which now means the third of three blocks.
    EXPECT_THAT(afterAPoll(), Shows(typed("The end")));
    EXPECT_EQ(deck.display("Slide"), "3 / 3");
    std::filesystem::remove(path);
    EXPECT_THAT(afterAPoll(), IsBlank());
    folder.write("lyrics.txt", "Encore");
    EXPECT_THAT(afterAPoll(), Shows(typed("Encore")));
    EXPECT_THAT(deck.with({{"Text File", folder.write("other.txt", "Next")}}), Shows(typed("Next")))
        << "at once";
}

TEST_F(Sources, ATableBecomesLowerThirdsThroughARowTemplate) {
    const Settings look = {{"Look", "Lower Third"}};
    // {name} goes by the header and {2} by the column's number. The header itself is no record, so
    // {slides} is 3.
    Deck deck(module, look + fromFile("guests.csv", kGuests) +
                          Settings{{"Row Template", "{name}|{2} {slide}/{slides}"}});
    EXPECT_THAT(deck.frame(), testing::IsSupersetOf({testing::Key("Display"), testing::Key("Slide"),
                                                     testing::Key("Row Template")}));
    EXPECT_THAT(deck.still(), Shows(typed("Ada|Host 1/3", look)));
    EXPECT_THAT(deck.with({{"Next Slide", "1"}}), Shows(typed("Bo Li|Guest 2/3", look)));
    // From record 2 the first press goes back to 1 and the second wraps round to 3.
    deck.with({{"Previous Slide", "1"}});
    EXPECT_THAT(deck.with({{"Previous Slide", "1"}}), Shows(typed("Cy|Band 3/3", look)));

    // An empty template puts each cell on a line of its own. 0.4 lies in the second third of the
    // slider, so record 2 is shown.
    deck.apply({{"Row Template", ""}, {"Look", "Clean"}, {"Size", "80"}, {"Slide", "0.4"}});
    EXPECT_THAT(deck.still(), Shows(typed("Bo Li|Guest", {{"Size", "80"}})));
    // These three records shuffle to the order 1, 2, 0.
    EXPECT_THAT(deck.with({{"Slide Order", "Shuffle"}}), Shows(typed("Cy|Band", {{"Size", "80"}})));
    deck.set("Slide Order", "In Order");
    // The three records hold seven words, and 0.4 * 7 = 2.8 lands in the third, "Bo".
    EXPECT_THAT(deck.with({{"Display", "Slides: Words"}}), Shows(typed("Bo", {{"Size", "80"}})));
    EXPECT_THAT(deck.with({{"Display", "Static"}}),
                Shows(typed("Ada|Host||Bo Li|Guest||Cy|Band", {{"Size", "80"}})));
    // With columns on, the cells of a record stay on one line, divided by tabs, and the header row
    // returns as a record.
    EXPECT_THAT(deck.with({{"Columns", "2 Columns"}, {"CSV: Skip First Row", "off"}}),
                Shows(typed("name\trole|Ada\tHost|Bo Li\tGuest|Cy\tBand",
                            {{"Size", "80"}, {"Columns", "2 Columns"}})));
}

TEST_F(Sources, AShuffleShowsEverySlideOnce) {
    const std::string letters = "ABCDEF";
    Deck deck(module, {{"Text", "A B C D E F"}, {"Display", "Slides: Words"}, {"Slide Order", "Shuffle"}});
    Deck plain(module, {});
    std::string shown;
    for (std::size_t step = 0; step < letters.size(); ++step) {
        // Finds which plain letter the picture matches and notes it. A slide shown twice or
        // skipped would leave a letter doubled or absent at the end.
        const Image picture = deck.still();
        for (const char letter : letters)
            if (difference(picture, plain.with({{"Text", {letter}}})) <= kRounding)
                shown += letter;
        deck.set("Next Slide", "1");
    }
    // Showing the letters in typed order would pass the next check too, so this one rules out a
    // shuffle that does nothing.
    EXPECT_NE(shown, letters);
    EXPECT_THAT(shown, testing::UnorderedElementsAreArray(letters));
}

TEST_F(Sources, ASlideLeavesBeforeTheNextEntersAndEndsByItself) {
    const Image first = typed("Ada|Host");
    const Image second = typed("Bo Li|Guest");
    // The beats below follow from the replay length of 2: leaving from beat 2, the first slide is
    // half gone at 3 and gone at 4; the second is 0.5 / 2 = 0.25 in at 4.5 and whole at 6. A fade
    // halfway out looks like one halfway in, so a fixed progress of 0.5 serves as reference.
    const Image firstHalfGone = typed("Ada|Host", {{"A1 Preset", "Fade In"}, {"A1 Progress", "0.5"}});
    const Image secondBegun = typed("Bo Li|Guest", {{"A1 Preset", "Fade In"}, {"A1 Progress", "0.25"}});
    Deck deck(module, fromFile("guests.csv", kGuests) + Settings{{"A1 Preset", "Fade In"},
                                                                 {"Replay on Slide Change", "2"},
                                                                 {"Replay", "Out, then In"}});
    EXPECT_THAT(deck.atBeat(0), IsBlank());
    EXPECT_THAT(deck.atBeat(2), Shows(first));
    EXPECT_THAT(deck.with({{"Next Slide", "1"}}), Shows(first));
    EXPECT_THAT(deck.atBeat(3), Shows(firstHalfGone));
    EXPECT_THAT(deck.atBeat(4), IsBlank());
    EXPECT_THAT(deck.atBeat(4.5), Shows(secondBegun));
    EXPECT_THAT(deck.atBeat(6), Shows(second));

    deck.set("Auto Out", "1");
    EXPECT_TRUE(deck.playUntil([&] { return difference(deck.picture(), second) > kRounding; }));
    EXPECT_THAT(deck.picture(), testing::Not(IsBlank())) << "it plays out";
    // The deck runs at two beats a second until its tempo is set below.
    const double beats = deck.time * 2;
    EXPECT_THAT(deck.atBeat(beats + 2), IsBlank());
    // Once gone it stays gone; it neither returns nor gives way to the next record.
    EXPECT_THAT(deck.atBeat(beats + 20), IsBlank());
    // Nothing is on screen that would have to leave first, so the slide asked for is whole two
    // beats later, not four.
    deck.with({{"Auto Out", "0"}, {"Previous Slide", "1"}});
    EXPECT_THAT(deck.atBeat(beats + 22), Shows(first));

    // Jumping back restarts the clip, and the host's tempo then takes over.
    deck.tempo = 60;
    deck.time = 0;
    EXPECT_THAT(deck.still(), IsBlank());
    // At 60 beats a minute this second is one beat, half of the two-beat entrance; at the former
    // two beats a second the slide would already be whole.
    deck.time = 1;
    EXPECT_THAT(deck.still(), Shows(firstHalfGone));
}

TEST_F(Sources, ACountdownRunsThroughZero) {
    Deck deck(module, {{"Source", "Clock & Timer"}, {"Timer Mode", "Countdown"}, {"Duration", "1:30"}});
    EXPECT_THAT(deck.still(), Shows(typed("1:30", kTabular)));
    EXPECT_THAT(deck.with({{"Duration", "soon"}}), Shows(typed("--:--")));
    // A rest below one second is rounded up, so 0:00 appears only when the time is over.
    EXPECT_THAT(deck.with({{"Duration", "0.1"}}), Shows(typed("0:01", kTabular)));
    deck.set("Start", "1");
    EXPECT_TRUE(deck.playUntilShowing(typed("0:00", kTabular)));
    EXPECT_THAT(deck.with({{"At Zero", "Hide"}}), IsBlank());
    // The timer runs on while it is hidden, so it can now go on into negative time.
    deck.set("At Zero", "Count Up");
    EXPECT_TRUE(deck.playUntilShowing(typed("-0:01", kTabular)));
    // Reset goes back to the full 0.1 seconds, which again reads 0:01.
    EXPECT_THAT(deck.with({{"Stop", "1"}, {"Reset", "1"}}), Shows(typed("0:01", kTabular)));

    deck.apply({{"Timer Mode", "Countdown to Time"},
                {"Target Time", "1.1.2001"},
                {"At Zero", "Count Up"},
                {"Size", "90"}});
    // 978307200 is the start of 2001 in UTC, in seconds since 1970, and a day has 86400. Local
    // midnight lies some hours to either side, which moves the number of whole days by at most
    // one.
    const auto days = static_cast<int>((std::time(nullptr) - 978307200) / 86400);
    const Image overdue = deck.with({{"Text", "{D}"}});
    Deck plain(module, kTabular + Settings{{"Size", "90"}});
    const auto daysOver = [&](int count) {
        return Shows(plain.with({{"Text", "-" + std::to_string(count)}}));
    };
    EXPECT_THAT(overdue, testing::AnyOf(daysOver(days - 1), daysOver(days), daysOver(days + 1)))
        << "in any time zone";
}

TEST_F(Sources, AStopwatchACounterAndAClockFillTheirTemplates) {
    Deck deck(module, {{"Source", "Clock & Timer"}, {"Timer Mode", "Stopwatch"}, {"Text", "Lap {MM:SS.ff}"}});
    const Image zero = typed("Lap 00:00.00", kTabular);
    EXPECT_THAT(deck.still(), Shows(zero));
    // The jump back restarts the clip, and the stopwatch runs with it although Start is not
    // pressed.
    deck.time = -1;
    EXPECT_TRUE(deck.playUntil([&] { return difference(deck.picture(), zero) > kRounding; }))
        << "it starts with the clip";
    const Image stopped = deck.with({{"Stop", "1"}});
    EXPECT_THAT(deck.still(), Shows(stopped));

    deck.tempo = 128;
    // A quarter of the way from 1000 to 2000 is 1250; one decimal and the chosen format make it
    // 1.250,0. {bpm} gives the tempo set above.
    EXPECT_THAT(deck.with({{"Timer Mode", "Counter"},
                           {"Text", "{timer} at {bpm}"},
                           {"Count From", "1000"},
                           {"Count To", "2000"},
                           {"Count", "0.25"},
                           {"Decimals", "1"},
                           {"Number Format", "1.234,5"}}),
                Shows(typed("1.250,0 at 128", kTabular)));

    Deck plain(module, kTabular);
    deck.apply({{"Timer Mode", "Clock"}, {"Text", "{HH}h{MM} {year}"}});
    // The minute may turn between taking the time and drawing, so a mismatch is tried again later.
    EXPECT_TRUE(deck.playUntil([&] {
        const std::time_t now = std::time(nullptr);
        char expected[32];
        std::strftime(expected, sizeof expected, "%Hh%M %Y", std::localtime(&now));
        return difference(deck.still(), plain.with({{"Text", expected}})) <= kRounding;
    }));
}

TEST_F(Sources, ATickerLoopsWithoutAJumpAtTheJoint) {
    const Settings still = {{"Display", "Ticker"}, {"Edge Fade", "0"}, {"Separator", " + "}};
    // The tab becomes the column separator and the blank middle line is left out, so the strip
    // repeats "One:1 + Two".
    Deck deck(module, still + Settings{{"Text", "One\t1| |Two"}, {"Column Separator", ":"}});
    const Settings flushLeft = {{"Anchor H", "Left"}, {"Position X", "-960"}};
    EXPECT_THAT(deck.still(), Shows(typed("One:1 + Two + One:1 + Two + One:1", flushLeft)));
    // Almost a full turn on, the strip must look as it did at 0, or the loop would jump where it
    // starts again.
    EXPECT_THAT(deck.with({{"Scroll Position", "0.99999"}}),
                Shows(typed("One:1 + Two + One:1 + Two + One:1", flushLeft)));

    // Once through, it enters from the right and is gone for good.
    deck.apply({{"Scroll Position", "0"}, {"Roll Loop", "off"}, {"Text", "HH"}});
    EXPECT_THAT(deck.still(), IsBlank());
    EXPECT_THAT(deck.with({{"Scroll Position", "0.5"}}), Shows(typed("HH")));
    deck.set("Scroll Speed", "2000");
    EXPECT_TRUE(deck.playUntil([&] { return inkBounds(deck.picture()).left < 150; }));
    EXPECT_TRUE(deck.playUntil([&] { return isEmpty(deck.picture()); }));
}

TEST_F(Sources, CreditsRollThroughTheirWindow) {
    const std::string credits = "Light\tAda|Sound\tBo|Stage\tCy";
    const Settings table = {{"Columns", "2 Columns"}, {"Plate", "Lines"}};
    Deck deck(module, table + Settings{{"Text", credits},
                                       {"Display", "Roll"},
                                       {"Edge Fade", "0"},
                                       {"Roll Loop", "off"},
                                       {"Scroll Position", "0.5"}});
    EXPECT_THAT(deck.still(), Shows(typed(credits, table)));
    // A Box Height of 200 makes a window of 50 picture rows, 110 to 160; what rolls outside it is
    // cut.
    const Bounds boxed = inkBounds(deck.with({{"Wrap", "Box"}, {"Box Height", "200"}}));
    EXPECT_EQ(boxed.top, 110);
    EXPECT_EQ(boxed.bottom, 160);

    // The start is measured with the box off, since a cut edge would stay in place while the text
    // moves.
    const int top = inkBounds(deck.with({{"Wrap", "Off"}})).top;
    deck.set("Scroll Speed", "-400");
    EXPECT_TRUE(deck.playUntil([&] { return inkBounds(deck.picture()).top > top + 20; }))
        << "backwards is downwards";
}

/// Glyphs outside the window are passed over, which must never show.
TEST_F(Sources, OnlyItsRealEndFinishesASinglePassAndOtherDisplaysStillShow) {
    std::string credits;
    for (int line = 0; line < 60; ++line)
        credits += "And on|";
    for (const std::string display : {"Ticker", "Roll"}) {
        Deck deck(module, {{"Roll Loop", "off"}, {"Scroll Position", "0.4"}, {"Display", display}});
        deck.apply({{"Text", credits}, {"Scroll Speed", "2000"}});
        // 400 px, which is far enough for a text without any size to have left.
        for (int step = 0; step < 20; ++step)
            deck.atBeat(0.08 * (step + 1));
        const host::Image midway = deck.with({{"Scroll Speed", "0"}});
        // For one frame the text has no usable size. The pass must not count as finished by that,
        // so with a proper size the same picture has to return.
        for (const float wild : {NAN, -1e30f}) {
            deck.setValue("Size", wild);
            deck.frame();
            EXPECT_THAT(deck.with({{"Size", "160"}}), Shows(midway)) << display;
        }

        deck.with({{"Scroll Position", "1"}, {"Text", "Next"}});
        EXPECT_THAT(deck.with({{"Scroll Position", "0"}}), IsBlank());
        EXPECT_THAT(deck.with({{"Display", "Static"}}), Shows(typed("Next")));
    }
}

TEST_F(Sources, ALongScrollLooksLikeTheSameTextStandingStill) {
    std::string lines = "Title|tiny";
    std::string line;
    // Both texts become far longer than the picture, so a glyph wrongly passed over shows up as a
    // difference.
    for (int i = 0; i < 150; ++i) {
        lines += "|line " + std::to_string(i);
        line += "word " + std::to_string(i) + " ";
    }
    // The tiny second line is far off screen, yet it limits the glow of all.
    const Settings glow = {{"Glow", "Outer"}, {"L2 Style", "Own"}, {"L2 Size", "10"}, {"L3 Style", "Own"}};
    // These settings draw glyphs far from their places in the layout, so the place alone cannot
    // tell whether a glyph is in the window.
    const Settings swept = {{"A1 Mode", "Constant"},
                            {"A1 Offset X", "-2000"},
                            {"A1 Spacing", "-20"},
                            {"A1 Wipe", "40"},
                            {"A1 Scale", "150"}};
    for (const auto& [display, text, settings] : {std::tuple{"Roll", lines, glow},
                                                  {"Roll", lines, glow + Settings{{"A1 Preset", "Wave"}}},
                                                  {"Ticker", line + "end", swept}}) {
        Deck deck(module, settings + Settings{{"Text", text}});
        const Image standing = deck.still();
        const Image scrolled = deck.with(
            {{"Display", display}, {"Edge Fade", "0"}, {"Roll Loop", "off"}, {"Scroll Position", "0.5"}});
        EXPECT_THAT(scrolled, Shows(standing)) << display << settings.size();
    }
}

/// A ticker's separator repeated over thousands of paragraphs, or a row template over thousands of rows, can
/// make a text of many megabytes.
TEST_F(Sources, ALayoutTakesNoMoreThanTheFirstMebibyteOfItsText) {
    constexpr std::size_t kMebibyte = 1 << 20;
    // Colour tags take room in the text and none on screen.
    std::string tags;
    // Ends at 1,048,575 bytes, which is 349,525 tags of three bytes, and so leaves room for a
    // single byte.
    while (tags.size() + 1 < kMebibyte)
        tags += "{/}";
    ASSERT_EQ(tags.size() + 1, kMebibyte);
    EXPECT_THAT(typed(tags + "X"), Shows(typed("X")));
    // The space takes the last byte, so X falls outside.
    EXPECT_THAT(typed(tags + " X"), IsBlank());
    EXPECT_THAT(typed(tags + "\u20AC"), IsBlank()) << "a character is left out whole";

    // What the ticker joins is cut too: past the separator after X, nothing remains of Y.
    const Settings ticker = {{"Display", "Ticker"}, {"Separator", tags}, {"Scroll Position", "0.5"}};
    EXPECT_THAT(typed("X|Y", ticker), Shows(typed("X", ticker)));
}

} // namespace
} // namespace support
