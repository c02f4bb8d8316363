/*
 * Checks when a frame's text, a ticker line or a layout is made anew and when the earlier one is
 * handed out again, and how often mistakes in the settings are logged. The fixture keeps one feed,
 * one playback and the last text through a test, so the outcome of each `next` depends on the
 * calls before it. The feature, ticker and layout tests drive their own objects directly. Being
 * the same means being the same shared object, since equal words alone would not show that work
 * was saved.
 */
#include "plugin/TextFeed.h"
#include "plugin/layout/FeatureText.h"
#include "plugin/layout/LayoutCache.h"
#include "plugin/layout/TickerLine.h"
#include "tests/plugin/Panel.h"
#include "tests/support/Fonts.h"
#include "tests/support/Sandbox.h"
#include "typeset/fonts/FontDatabase.h"

namespace text {
namespace {

/// One frame's text, and whether it is the very text of the frame before.
struct Frame {
    std::string words;
    bool same;

    // Lets one `EXPECT_EQ` check the words and whether they were handed out again.
    bool operator==(const Frame&) const = default;
    // The test library prints a failed comparison with this, for instance as "Act one" anew.
    friend std::ostream& operator<<(std::ostream& out, const Frame& frame) {
        return out << '"' << frame.words << '"' << (frame.same ? " again" : " anew");
    }
};

class FrameText : public Panel {
protected:
    // Asks the feed for one frame's text at this tempo and compares it with that of the call
    // before. The exchange stores the new text and yields the old one in a single step, so `last`
    // is up to date for the next call. The first call in a test finds `last` empty and reports
    // false.
    Frame next(float tempo = 120) {
        const SharedText text = feed.frameText(params, playback, {0, 0, tempo, {}});
        return {*text, std::exchange(last, text) == text};
    }
    // The feed keeps `lines` of its own, so it is told of the change, and only after the parameter
    // holds the new words.
    void type(const char* words) {
        params.storeText(Param::Text, words);
        feed.lines.lineChanged(params, Param::Text);
    }

    TextFeed feed;
    Playback playback;
    // Holding the earlier text keeps it alive while the next is made, so a new text cannot take
    // its address and pass for the same one.
    SharedText last;
};

TEST_F(FrameText, StaysTheSameTextUntilItsWordsChange) {
    type("Doors {{open}} at {bpm}");
    // Double braces stay as typed, while `{bpm}` gives way to the tempo.
    EXPECT_EQ(next(), (Frame{"Doors {{open}} at 120", false}));
    EXPECT_EQ(next(), (Frame{"Doors {{open}} at 120", true})) << "a placeholder that keeps its value";
    EXPECT_EQ(next(128), (Frame{"Doors {{open}} at 128", false}));
    type("Doors {{open}}");
    EXPECT_EQ(next(), (Frame{"Doors {{open}}", false}));
    // Without a placeholder the tempo has no part in the words, so changing it makes no new text.
    EXPECT_EQ(next(128), (Frame{"Doors {{open}}", true}));

    params.set(Param::Display, Display::SlideLines);
    type("Act one|Act two");
    EXPECT_EQ(next(), (Frame{"Act one", false}));
    // Slides count from 0 and the bar parts them, so 1 shows the second. The typed words stay as
    // they are; the setting alone brings the new text.
    params.set(Param::Slide, 1);
    EXPECT_EQ(next(), (Frame{"Act two", false}));
    EXPECT_EQ(next(), (Frame{"Act two", true}));
}

TEST_F(FrameText, AFileIsTheSameTextUntilItIsEdited) {
    const support::TempDir folder;
    const std::string path = folder.write("order.txt", "Overture");
    params.set(Param::Source, Source::File);
    feed.file = TextFile(path);
    EXPECT_EQ(next(), (Frame{"Overture", false}));
    for (int frame = 0; frame < 21; ++frame)
        EXPECT_EQ(next(), (Frame{"Overture", true}));
    // The edit changes the file's size as well as its words, from 8 to 16 characters.
    folder.write("order.txt", "Overture, longer");
    Frame frame = next();
    // The edit need not show in the very next frame. The loop ends at the first new text, or after
    // 22 frames in all, so that a change never noticed fails the test instead of hanging it.
    for (int poll = 0; poll < 21 && frame.same; ++poll)
        frame = next();
    EXPECT_EQ(frame, (Frame{"Overture, longer", false}));
}

TEST_F(FrameText, ATimeThatIsNoTimeOrJoinsDigitsIsLoggedOnceForEachTextTyped) {
    params.set(Param::Source, Source::ClockAndTimer);
    const std::string target =
        " is no time, so the countdown shows --:--; give a time of day such as 20:00, or a "
        "date and time such as 2027-12-24 20:00 or 24.12.2027 20:00";
    const std::string duration =
        " is no duration, so the countdown shows --:--; give one such as 5:00, 90 or 1h 30m";
    // Builds the message for digits joined across white space: "1 30" is read as 130 seconds,
    // which is 2:10, and "1:30 15" as 1 minute and 3015 seconds, which is 3075 seconds or 51:15.
    const auto joined = [](const char* seconds, const char* shown, const char* advice) {
        return std::string(" is read as ") + seconds + " seconds (" + shown +
               "), since digits that white space alone parts are one number; " + advice;
    };
    // The rows share one feed, so their order counts: "tomorrow" is told in three rows because
    // another mode or target came between. Only the field that the mode reads is judged, so a bad
    // duration says nothing in a countdown to a time, and the clock minds neither.
    const struct {
        TimerMode mode;
        const char* targetTime;
        const char* duration;
        std::vector<std::string> told;
    } cases[] = {
        {TimerMode::CountdownToTime, "25:99", "5:00", {"Text: Target Time '25:99'" + target}},
        {TimerMode::CountdownToTime, "tomorrow", "5:00", {"Text: Target Time 'tomorrow'" + target}},
        {TimerMode::CountdownToTime, "24.12.2027 20:00", "5 mins", {}},
        {TimerMode::Countdown, "tomorrow", "5 mins", {"Text: Duration '5 mins'" + duration}},
        {TimerMode::Countdown, "tomorrow", "5 min", {}},
        {TimerMode::CountdownToTime, "tomorrow", "5 min", {"Text: Target Time 'tomorrow'" + target}},
        {TimerMode::Clock, "tomorrow", "5 mins", {}},
        // Between colons white space is passed over, so that digits on either side of it join.
        {TimerMode::Countdown,
         "tomorrow",
         "1 30",
         {"Text: Duration '1 30'" + joined("130", "2:10", "for minutes and seconds write 1:30 or 1m 30s")}},
        {TimerMode::Countdown,
         "tomorrow",
         "10 20",
         {"Text: Duration '10 20'" +
          joined("1020", "17:00", "for minutes and seconds write 10:20 or 10m 20s")}},
        {TimerMode::Countdown,
         "tomorrow",
         " 1 30 00",
         {"Text: Duration ' 1 30 00'" +
          joined("13000", "3:36:40", "for hours, minutes and seconds write 1:30:00 or 1h 30m 00s")}},
        {TimerMode::Countdown,
         "tomorrow",
         "1:30 15",
         {"Text: Duration '1:30 15'" +
          joined("3075", "51:15", "for hours, minutes and seconds write 1:30:15")}},
        {TimerMode::Countdown,
         "tomorrow",
         "1 2 3 4",
         {"Text: Duration '1 2 3 4'" +
          joined("1234", "20:34", "write minutes and seconds as 1:30 or 1m 30s")}},
        {TimerMode::CountdownToTime, "tomorrow", "1 30", {"Text: Target Time 'tomorrow'" + target}},
        {TimerMode::Countdown, "tomorrow", " 1 : 30\t", {}},
        {TimerMode::Countdown, "tomorrow", "1 2s", {}},
        {TimerMode::Countdown, "tomorrow", "1h 30m", {}},
    };
    for (const auto& c : cases) {
        params.set(Param::TimerMode, c.mode);
        params.storeText(Param::TargetTime, c.targetTime);
        params.storeText(Param::Duration, c.duration);
        // Three frames with the same settings, so that a message repeated in each frame would show
        // up as extra lines.
        for (int frame = 0; frame < 3; ++frame)
            next();
        EXPECT_EQ(takeLog(), c.told) << c.targetTime << " " << c.duration;
    }
}

TEST_F(FrameText, AFloodOfMistakesCannotFillTheLog) {
    params.set(Param::Source, Source::ClockAndTimer);
    params.set(Param::TimerMode, TimerMode::CountdownToTime);
    // Each round types a different text, so each would earn a line of its own; twice the limit
    // makes sure that it is passed.
    for (int typed = 0; typed < 2 * LogOnce::kMostLines; ++typed) {
        params.storeText(Param::TargetTime, "at " + std::to_string(typed));
        next();
    }
    const std::vector<std::string> told = takeLog();
    ASSERT_EQ(told.size(), LogOnce::kMostLines);
    EXPECT_THAT(told.front(), testing::StartsWith("Text: Target Time 'at 0' is no time"));
    EXPECT_THAT(told.back(), testing::StartsWith("Text: Target Time 'at 49' is no time"));
    // The closing note is part of the last line allowed, not a line beyond the limit.
    EXPECT_THAT(told.back(), testing::EndsWith("20:00; further ones are not told"));
}

TEST_F(FrameText, FeaturesPastTheMostThatALayoutTakesAreToldOnceForEachText) {
    std::string pasted;
    for (int line = 0; line < 90'000; ++line)
        pasted += "line of text\n";
    // The paste has three words a line: 42 lines give 126 features, "line" and "of" make 128, and
    // so the first one left out is "text". The excerpt shows line breaks as question marks and
    // stops after 40 characters.
    const std::string told =
        "Text: OT Features lists more than 128 features, more than a layout takes, so all "
        "from 'text?line of text?line of text?line of t...' on are left out";
    // The paste comes twice with a short list between, and is told again the second time because
    // the text has changed since.
    const struct {
        std::string typed;
        std::size_t read;
        std::vector<std::string> told;
    } cases[] = {
        {"smcp, ss01", 2, {}},
        {pasted, kMostFeatures, {told}},
        {"smcp", 1, {}},
        {pasted, kMostFeatures, {told}},
    };
    FeatureText features;
    for (const auto& c : cases) {
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(features.read(c.typed).list.size(), c.read);
        // The paste is over a million characters long, so a failure prints only its start.
        EXPECT_EQ(takeLog(), c.told) << c.typed.substr(0, 20);
    }
}

TEST_F(FrameText, ATickerLineIsJoinedAgainOnlyWhenItsTextOrASettingChanges) {
    TickerLine line;
    const auto joined = [&](const SharedText& text) {
        LayoutParams layout;
        layout.columnCount = params.columnCount();
        return line.apply(params, layout, text);
    };
    params.storeText(Param::Separator, " + ");
    params.set(Param::RollLoop, 0);
    // The blanks around "b" and the empty line must vanish from the joined line.
    const SharedText text = shareText("a\n b \n\nc");
    const SharedText first = joined(text);
    EXPECT_EQ(*first, "a + b + c");
    EXPECT_EQ(joined(text), first);
    // A different text that joins to the same line gives back the earlier object, so whoever
    // compares by identity sees no change.
    EXPECT_EQ(joined(shareText("a\nb\nc")), first) << "the same line again";
    EXPECT_EQ(*joined(shareText("a\nd")), "a + d");

    params.storeText(Param::Separator, " · ");
    EXPECT_EQ(*joined(text), "a · b · c");
    // A looping roll ends with the separator too, so that the end does not run straight into the
    // beginning.
    params.set(Param::RollLoop, 1);
    EXPECT_EQ(*joined(text), "a · b · c · ");

    params.set(Param::RollLoop, 0);
    params.storeText(Param::ColumnSeparator, ":");
    // Holds real tabs, a typed backslash with t, and the same with the backslash doubled. At first
    // only the real tab between cells becomes the column separator, and the doubled backslash
    // shrinks to one; with two columns the typed forms become separators as well. The tab that
    // leads the second line is trimmed in both cases.
    const SharedText table = shareText(" a\tb\\tc \\\\t|\td\\");
    EXPECT_EQ(*joined(table), "a:b\\tc \\t · d\\");
    params.set(Param::Columns, 2);
    EXPECT_EQ(*joined(table), "a:b:c : · d\\");
}

TEST(LayoutCache, LaysOutAgainOnlyWhenTheWordsTheSettingsOrTheFaceChange) {
    const std::shared_ptr<FontFace> face = FontFace::get(FontDatabase::scanFile(support::kDejaVuSans).at(0));
    ASSERT_NE(face, nullptr);
    LayoutCache cache;
    LayoutParams settings;
    const SharedText text = shareText("Line one\nLine two");
    const std::shared_ptr<TextBlock> first = cache.layOut(*face, settings, text);
    EXPECT_EQ(first->layout.lineCount, 2);
    EXPECT_EQ(cache.layOut(*face, settings, text), first);
    // The cache compares the words, not the object that holds them.
    EXPECT_EQ(cache.layOut(*face, settings, shareText("Line one\nLine two")), first) << "the same words";

    const std::shared_ptr<TextBlock> third =
        cache.layOut(*face, settings, shareText("Line one\nLine 3\nEnd"));
    EXPECT_NE(third, first);
    EXPECT_EQ(third->layout.lineCount, 3);

    settings.size = 80;
    const std::shared_ptr<TextBlock> smaller = cache.layOut(*face, settings, text);
    EXPECT_NE(smaller, third);
    EXPECT_EQ(smaller->layout.fontSize, 80);
    EXPECT_EQ(cache.layOut(*face, settings, text), smaller);
    cache.invalidate();
    // `smaller` is still held here, so the new block cannot lie at its address, and a different
    // pointer proves a new layout.
    EXPECT_NE(cache.layOut(*face, settings, text), smaller);
}

} // namespace
} // namespace text
