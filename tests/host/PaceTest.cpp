#include "host/Pace.h"

#include <gmock/gmock.h>

namespace host {
namespace {

TEST(Pace, TellsHowFarASequenceFellBehindTheClock) {
    for (
        const auto& [frames, fps, lastDrawn, told] : {
            std::tuple{90, 30.0, 12.967,
                       "Fell 10.0 s behind the clock: the last of 90 frames, due 3.0 s after the first, came "
                       "13.0 s after it, so a clock or timer in them runs 4.37 times as fast as it should"},
            // Two seconds of clock in the frames took four and a half.
            {3, 1.0, 4.5,
             "Fell 2.5 s behind the clock: the last of 3 frames, due 2.0 s after the first, came 4.5 s after "
             "it, so a clock or timer in them runs 2.25 times as fast as it should"},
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
