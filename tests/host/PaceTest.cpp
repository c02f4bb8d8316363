#include "host/Pace.h"

#include <gmock/gmock.h>

namespace host {
namespace {

TEST(Pace, TellsHowFarASequenceFellBehindTheClock) {
    for (const auto& [frames, fps, lastDrawn, told] : {
             std::tuple{
                 90, 30.0, 12.967,
                 "Fell 10.00 s behind the clock: the last of 90 frames, due 2.97 s after the first, came "
                 "12.97 s after it, so a clock or timer in them runs 4.37 times as fast as it should"},
             // Figures that add up as printed: 3.22 - 2.97 is 0.25, though 3.224 - 89 / 30 is nearer 0.26.
             {90, 30.0, 3.224,
              "Fell 0.25 s behind the clock: the last of 90 frames, due 2.97 s after the first, came 3.22 s "
              "after it, so a clock or timer in them runs 1.09 times as fast as it should"},
             // Due a few milliseconds on, which prints as none.
             {2, 240.0, 0.03,
              "Fell 0.03 s behind the clock: the last of 2 frames, due 0.00 s after the first, came 0.03 s "
              "after it, so a clock or timer in them runs 7.20 times as fast as it should"},
             // Two seconds of clock in the frames took four and a half.
             {3, 1.0, 4.5,
              "Fell 2.50 s behind the clock: the last of 3 frames, due 2.00 s after the first, came 4.50 s "
              "after it, so a clock or timer in them runs 2.25 times as fast as it should"},
             // Within a frame of the clock, it kept pace.
             {90, 30.0, 2.99, ""},
             {3, 1.0, 2.9, ""},
             // A single frame's clock cannot run fast.
             {1, 30.0, 0.5, ""},
         })
        EXPECT_EQ(lagReport(frames, fps, lastDrawn), told) << frames << " " << lastDrawn;
}

} // namespace
} // namespace host
