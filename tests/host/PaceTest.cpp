#include "host/Pace.h"

#include <gmock/gmock.h>

namespace host {
namespace {

TEST(Pace, TellsHowFarASequenceFellBehindTheClock) {
    for (const auto& [frames, fps, lastDrawn, told] : {
             std::tuple{90, 30.0, 12.967,
                        "Fell 10.0 s behind the clock: 90 frames that last 3.0 s took 13.0 s to "
                        "draw, so a clock or timer in them runs 4.3 times as fast as it should"},
             {3, 1.0, 4.5,
              "Fell 2.5 s behind the clock: 3 frames that last 3.0 s took 5.5 s to draw, so a clock "
              "or timer in them runs 1.8 times as fast as it should"},
             // Within a frame of the clock, it kept pace.
             {90, 30.0, 2.99, ""},
             {3, 1.0, 2.9, ""},
             {1, 30.0, 0.01, ""},
         })
        EXPECT_EQ(lagReport(frames, fps, lastDrawn), told) << frames << " " << lastDrawn;
}

} // namespace
} // namespace host
