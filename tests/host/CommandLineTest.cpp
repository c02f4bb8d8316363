#include "host/Image.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace host {
namespace {

using testing::HasSubstr;

class CommandLine : public testing::Test {
protected:
    /// Runs the host in the folder, small unless told otherwise; true when it succeeds.
    bool run(const std::string& options) {
        const std::string size = options.find("--size") == std::string::npos ? "--size 96x54 " : "";
        const std::string command = "cd '" + folder.path().string() + "' && '" LETTERPOUR_HOST "' " + size +
                                    options + " >printed 2>&1";
        const bool succeeded = std::system(command.c_str()) == 0;
        printed = support::contentsOf(folder.path() / "printed");
        return succeeded;
    }

    Pixel centreOf(const std::string& name) const { return readPng(folder.path() / name).at(48, 27); }

    support::TempDir folder;
    std::string printed;
    /// One white block in the middle of the picture.
    const std::string block = "--set 'Font=DejaVu Sans' --set 'Text=\u2588' --set Size=500 ";
};

TEST_F(CommandLine, ListsTheParameters) {
    ASSERT_TRUE(run("--list"));
    EXPECT_THAT(printed, testing::StartsWith("index  name  "));
    EXPECT_THAT(printed, testing::ContainsRegex("\nFont\n +48  Family  "));
    EXPECT_THAT(printed, testing::ContainsRegex("50  Size +number +4 to 2000, default 160\n"));
    // The label a host shows, where it differs from the name; a colour's parts show, and hide, with it.
    EXPECT_THAT(printed, testing::ContainsRegex("36  Replay on Slide Change +Animate Time +integer "));
    EXPECT_THAT(printed, testing::ContainsRegex("59  L2 Size +Size +number .*  \\(hidden\\)\n"));
    EXPECT_THAT(printed, testing::ContainsRegex(
                             "63  L2 Color_Alpha +Color_Alpha +alpha +0 to 1, default 0  \\(hidden\\)\n"));
    EXPECT_THAT(printed, HasSubstr("'Off', 'Over', 'Fill Text' (default), 'Knockout'"));
    EXPECT_THAT(printed, HasSubstr("'DejaVu Sans'"));
    EXPECT_THAT(printed,
                testing::ContainsRegex("47  Composition Format +number .*default 1  \\(hidden\\)\n"));
    EXPECT_THAT(printed, testing::ContainsRegex("14  Text File +file .*  \\(hidden\\)\n"));
}

TEST_F(CommandLine, PrintsThePlugInsLog) {
    ASSERT_TRUE(run("--set 'Font=No Such Face' -o still.png"));
    EXPECT_THAT(printed, HasSubstr("Text: font 'No Such Face' not found, using "));
}

TEST_F(CommandLine, TheHelpCountsFrames) {
    ASSERT_TRUE(run("--help"));
    EXPECT_THAT(printed, HasSubstr("--frames COUNT "));
    EXPECT_THAT(printed, testing::Not(HasSubstr("INT:INT")));
}

TEST_F(CommandLine, WritesACompleteStillOverTheGivenClip) {
    writePng(folder.path() / "clip.png", Image(2, 2, {10, 20, 30, 255}));
    ASSERT_TRUE(run(block + "--input clip.png --set '| = New Line=off' --set Look=Comic -o still.png"))
        << printed;
    EXPECT_EQ(printed, "Wrote still.png\n");
    EXPECT_EQ(centreOf("still.png"), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(readPng(folder.path() / "still.png").at(0, 0), Pixel{});
}

TEST_F(CommandLine, SetsWhatTheListShows) {
    // Labels, alone where no other parameter shows the same one and with their group where several do, and
    // spaces around the "=".
    ASSERT_TRUE(
        run("--set 'Font = DejaVu Sans' --set 'Text=\u2588' --set 'Font/Size = 500' --set 'Video =Off' "
            "--set ' Fill/Color_Alpha =  0.2 ' --set 'Loop = off' -o still.png"))
        << printed;
    EXPECT_EQ(centreOf("still.png").a, 51);
}

TEST_F(CommandLine, KeepsAPictureThatDiffersOnlyByNoise) {
    const std::string still = (folder.path() / "still.png").string();
    ASSERT_TRUE(run(block + "-o still.png --keep-alike")) << printed;
    EXPECT_EQ(printed, "Wrote still.png\n");
    const Image drawn = readPng(still);
    for (const auto& [levels, kept] : {std::pair{2, true}, {40, false}}) {
        Image noisy = drawn;
        noisy.at(1, 1) = {0, 0, 0, static_cast<std::uint8_t>(levels)};
        writePng(still, noisy);
        ASSERT_TRUE(run(block + "-o still.png --keep-alike")) << printed;
        EXPECT_EQ(printed, kept ? "Kept still.png, which the new picture matches but for noise\n"
                                : "Wrote still.png\n");
        EXPECT_EQ(readPng(still), kept ? noisy : drawn);
    }
}

TEST_F(CommandLine, SweepsANumberOverASequence) {
    for (const std::string pace : {"", " --realtime"}) {
        ASSERT_TRUE(
            run(block + "--set Video=Off --frames 3 --sweep 'Fill Color_Alpha=0:0.4' -o take.png" + pace))
            << printed;
        EXPECT_THAT(printed, HasSubstr("Frame 3 of 3"));
        EXPECT_EQ(centreOf("take-0000.png").a, 0);
        EXPECT_EQ(centreOf("take-0001.png").a, 51);
        EXPECT_EQ(centreOf("take-0002.png").a, 102);
    }
}

TEST_F(CommandLine, TheClipStartsOnceTheSettingsAreIn) {
    // A countdown of two seconds that hides at zero, drawn at 0, 1 and 2 seconds of the wall clock, which
    // timers follow. It starts with the clip, so it runs only if the clip starts after "Timer Mode" is set.
    ASSERT_TRUE(run("--set 'Font=DejaVu Sans' --set 'Text={H?}{/?}\u2588' --set Size=500 --set Video=Off "
                    "--set 'Source=Clock & Timer' --set 'Timer Mode=Countdown' --set Duration=0:02 "
                    "--set 'At Zero=Hide' --frames 3 --fps 1 --realtime -o take.png"))
        << printed;
    EXPECT_EQ(centreOf("take-0000.png").a, 255);
    EXPECT_EQ(centreOf("take-0002.png").a, 0);
}

TEST_F(CommandLine, ALowFrameRateKeepsTheScrollSpeed) {
    // At 54 lines this is 20 px a second, from the right edge: 40 px after two seconds, where one step a
    // frame (at most 0.1 s) would have gone 4 px. A frame that takes the effect over a quarter second of wall
    // time steps by its frame period instead, so a busy machine may move the edge by a pixel or two.
    ASSERT_TRUE(run(block + "--set Video=Off --set 'Roll Loop=off' --set 'Edge Fade=0' --set Display=Ticker "
                            "--set 'Scroll Speed=400' --frames 3 --fps 1 -o take.png"));
    const Image last = readPng(folder.path() / "take-0002.png");
    EXPECT_EQ(last.at(96 - 40 - 6, 27).a, 0);
    EXPECT_EQ(last.at(96 - 40 + 6, 27).a, 255);
}

TEST_F(CommandLine, AMistakeGivesOneClearLineAndNoPicture) {
    std::filesystem::create_directory(folder.path() / "taken.png");
    for (const auto& [options, message] : {
             std::pair{"--set Sixe=3", "there is no parameter 'Sixe'; nearest: 'Size'"},
             {"--set Look=neon", "'Look' has no choice 'neon'; nearest: 'Neon'"},
             {"--set Size=1", "'Size' takes a number from 4 to 2000, not '1'"},
             {"--set 'Fill Color=red'",
              "'Fill Color' takes a number from 0 to 1, not 'red': a colour's hue, 0 red, "
              "0.33 green, 0.67 blue, with 'Fill Color_Sat', 'Fill Color_Bri' and "
              "'Fill Color_Alpha' beside it"},
             {"--set Kerning=maybe", "'Kerning' takes on or off"},
             {"--set Size 100",
              "--set: takes NAME=VALUE as one argument, as in --set 'Size=100', not 'Size'"},
             {"--frames 2 --sweep Size 4:9", "--sweep: takes NAME=FROM:TO as one argument"},
             {"--set Color=0.5", "'Color' is shown by 14 parameters, so give the group, as 'Line 2/Color', "},
             {"--set 'Animate Tme=2'", "there is no parameter 'Animate Tme'; nearest: 'Animate Time'"},
             {"--set 'Sixe = 3'", "there is no parameter 'Sixe'; nearest: 'Size'"},
             {"--set 'Text File=missing.txt'", "cannot read missing.txt: No such file or directory"},
             {"--set 'Text File=.'", "cannot read .: Is a directory"},
             {"--input missing.png", "cannot read missing.png"},
             {"--input .", "cannot read .: Is a directory"},
             {"--size abc", "--size: takes WIDTHxHEIGHT, such as 1920x1080, each from 1 to 8192, not 'abc'"},
             {"--size 640X360", "--size: takes WIDTHxHEIGHT, such as 1920x1080"},
             {"--size 640x360x2", "--size: takes WIDTHxHEIGHT, such as 1920x1080"},
             {"--size 9000x90", "--size: takes WIDTHxHEIGHT, such as 1920x1080, each from 1 to 8192"},
             {"--frames 2.5", "--frames: takes a whole number from 1 to 1000000, not '2.5'"},
             {"--frames abc", "--frames: takes a whole number from 1 to 1000000, not 'abc'"},
             {"--plugin missing.so", "cannot load"},
             {"--frames 2 --sweep Look=0:1", "cannot be swept"},
             {"--tempo nan", "takes a number from 1 to 1000"},
             {"--sweep Size=4:9", "--sweep requires --frames"},
             // Every option that takes one value, given more often.
             {"--size 96x54 --size 96x54", "--size is given twice; give it once"},
             {"--tempo 100 --tempo 90 --tempo 80", "--tempo is given 3 times; give it once"},
             {"--input a.png --input b.png", "--input is given twice; give it once"},
             {"-o a.png --output b.png", "-o or --output is given twice; give it once"},
             {"--frames 2 --frames 3", "--frames is given twice; give it once"},
             {"--frames 2 --fps 30 --fps 60", "--fps is given twice; give it once"},
             {"--plugin a.so --plugin b.so", "--plugin is given twice; give it once"},
             // Found before the settings, and so before anything is drawn.
             {"--set 'Text File=missing.txt' -o no/such/folder.png",
              "cannot write no/such/folder.png: there is no folder no/such"},
             {"--set 'Text File=missing.txt' -o picture.jpg",
              "cannot write picture.jpg: the pictures are PNG, so the name must end in .png"},
             {"-o .", "cannot write .: the pictures are PNG"},
             {"-o taken.png", "cannot write taken.png: Is a directory"},
         }) {
        EXPECT_FALSE(run(options)) << options;
        EXPECT_THAT(printed, HasSubstr(message));
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "letterpour.png"));
}

} // namespace
} // namespace host
