/*
 * Checks which copies of a scrolling text are in sight at a given travel, and the number of the
 * copy that enters. Copy k stands at the travel less k times the spacing, so 1150 with a spacing
 * of 400 gives 1150, 750, 350 and -50.
 */
#include "typeset/motion/Scroll.h"

#include <gtest/gtest.h>

#include <cmath>

namespace text {
namespace {

TEST(Scroll, ListsTheCopiesInSight) {
    // Copies of length 100 pass a span from -50 to 1050.
    const struct {
        double travel, spacing;
        bool repeat;
        // -1 sets no last copy. With 2, a travel of 1950 leaves copy 2 alone, at 1950 - 2 * 400 =
        // 1150, and one px more finishes the scroll.
        std::int64_t lastCopy;
        std::vector<double> offsets;
        bool finished;
    } cases[] = {
        {-51, 400, false, -1, {}, false},
        {-50, 400, false, -1, {-50}, false},
        {1150, 400, false, -1, {1150}, false},
        {1151, 0, true, -1, {}, true},
        {1150, 400, true, -1, {1150, 750, 350, -50}, false},
        {4000400, 400, true, -1, {800, 400, 0}, false},
        {1150, 400, true, 2, {1150, 750, 350}, false},
        {1950, 400, true, 2, {1150}, false},
        {1951, 400, true, 2, {}, true},
    };
    for (const auto& c : cases) {
        const ScrollCopies copies = scrollCopies(c.travel, 100, c.spacing, 1000, 50, c.repeat, c.lastCopy);
        EXPECT_EQ(copies.offsets, c.offsets) << c.travel;
        EXPECT_EQ(copies.finished, c.finished) << c.travel;
    }
}

TEST(Scroll, StaysBoundedWhateverTheNumbers) {
    EXPECT_EQ(scrollCopies(500, 100, 1e-6, 1000, 50, true, -1).offsets.size(), 400u);
    const double wild[] = {NAN, INFINITY, -INFINITY, 1e30, -1e30, 1e-300, 100};
    for (const double travel : wild)
        for (const double length : wild)
            for (const double spacing : wild)
                for (const double margin : wild)
                    EXPECT_LE(scrollCopies(travel, length, spacing, 1000, margin, true, -1).offsets.size(),
                              400u);
}

TEST(Scroll, NumbersTheEnteringCopy) {
    EXPECT_EQ(enteringCopy(250, 100), 2);
    EXPECT_EQ(enteringCopy(-250, 100), 0);
    EXPECT_EQ(enteringCopy(250, 0), 0);
    EXPECT_EQ(enteringCopy(INFINITY, INFINITY), 0);
    // The number for a huge travel must leave room for adding 1 without overflow.
    EXPECT_GT(enteringCopy(1e30, 1) + 1, 0);
}

} // namespace
} // namespace text
