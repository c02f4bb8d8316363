#include "host/Progress.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace host {
namespace {

/// All that is written over a sequence whose frames each take `seconds`.
std::string toldOver(int frames, bool terminal, double seconds) {
    Progress progress(frames, terminal);
    std::string told;
    for (int done = 1; done <= frames; ++done)
        told += progress.after(done, done * seconds);
    return told + progress.end();
}

TEST(Progress, ATerminalRewritesOneLineAndALogGetsAWholeLineNowAndThen) {
    EXPECT_EQ(toldOver(3, true, 0.01), "\rFrame 1 of 3\rFrame 2 of 3\rFrame 3 of 3\n");
    // Quick frames in a log: each tenth, and the last.
    EXPECT_EQ(toldOver(100, false, 0.01),
              "Frame 10 of 100\nFrame 20 of 100\nFrame 30 of 100\nFrame 40 of 100\n"
              "Frame 50 of 100\nFrame 60 of 100\nFrame 70 of 100\nFrame 80 of 100\n"
              "Frame 90 of 100\nFrame 100 of 100\n");
    // A tenth that is no whole number of frames still comes once.
    EXPECT_EQ(toldOver(25, false, 0.01), "Frame 3 of 25\nFrame 5 of 25\nFrame 8 of 25\nFrame 10 of 25\n"
                                         "Frame 13 of 25\nFrame 15 of 25\nFrame 18 of 25\nFrame 20 of 25\n"
                                         "Frame 23 of 25\nFrame 25 of 25\n");
    EXPECT_EQ(toldOver(1, false, 0.01), "Frame 1 of 1\n");
}

TEST(Progress, ASlowSequenceInALogTellsAtLeastOnceInEachInterval) {
    Progress progress(1000, false);
    std::vector<std::pair<int, double>> lines;
    double lastLine = 0;
    for (int done = 1; done <= 1000; ++done) {
        const double elapsed = done * 3.0;
        const std::string told = progress.after(done, elapsed);
        if (told.empty()) {
            EXPECT_LT(elapsed - lastLine, Progress::kLogInterval) << "frame " << done;
            continue;
        }
        EXPECT_EQ(told, "Frame " + std::to_string(done) + " of 1000\n");
        lines.emplace_back(done, elapsed);
        lastLine = elapsed;
    }
    // A line every 4 frames, 12 s, is a line in each interval but no more than one.
    EXPECT_EQ(lines.size(), 250u);
    EXPECT_EQ(lines.back().first, 1000);
    EXPECT_FALSE(progress.lineOpen());
}

} // namespace
} // namespace host
