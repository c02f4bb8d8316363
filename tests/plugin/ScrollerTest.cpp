/*
 * Checks where a Scroller puts the copies of a text as time passes, in a ticker that moves
 * sideways and a roll that moves upwards. Each step goes through after(), which advances the
 * scroller, places the block and keeps the result in copies, so distance adds up over a test.
 * Offsets are measured from the middle of the window: a ticker runs between 500 and -500, a roll
 * between 540 and -540.
 */
#include "plugin/playback/Scroller.h"
#include "tests/plugin/Panel.h"

#include <cmath>

namespace text {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A window of 1000 by 1080 px, a margin of 50 px, and 100 px a second.
class ScrollerTest : public Panel {
protected:
    ScrollerTest() {
        params.set(Param::Display, Display::Ticker);
        params.set(Param::ScrollSpeed, 100);
        params.set(Param::Leading, 200);
    }

    /// A square block at the origin.
    static std::shared_ptr<TextBlock> blockOf(float side, int faceId = 1) {
        LayoutResult layout;
        layout.fontSize = 50;
        layout.lines = {{.penEnd = side}};
        layout.textBottom = side;
        return std::make_shared<TextBlock>(layout, faceId);
    }

    // Adding both offsets gives the place along the scroll, as long as the other one is zero.
    static std::vector<double> places(const BlockCopies& text) {
        std::vector<double> result;
        for (const CopyOffset offset : text.offsets)
            result.push_back(offset.dx + offset.dy);
        return result;
    }

    // Seconds are counted on from the call before. Zero places again without moving, which shows
    // the effect of a changed parameter or block alone.
    std::vector<double> after(double seconds, NextPass next = NextPass::Same) {
        scroller.advance(params, seconds, 1);
        copies = scroller.place(params, {1000, 1080}, block, 0, next);
        return places(copies.current);
    }

    std::shared_ptr<TextBlock> block = blockOf(400);
    Scroller scroller;
    Copies copies;
};

TEST_F(ScrollerTest, ALoopKeepsItsWindowFullInEitherDirection) {
    EXPECT_THAT(after(0), ElementsAre(-500, -100, 300));
    // The 375 px bring the first copy to -875 with its end still in view at -475, and a fourth
    // copy has come in at 325. Another 50 px take the first one out.
    EXPECT_THAT(after(3.75), ElementsAre(-875, -475, -75, 325));
    EXPECT_THAT(after(0.5), ElementsAre(-525, -125, 275));
    params.set(Param::ScrollSpeed, -100);
    EXPECT_THAT(after(0), ElementsAre(-875, -475, -75, 325));

    params.set(Param::Display, Display::Roll);
    params.set(Param::ScrollSpeed, 100);
    // The copies of a roll are 500 px apart: 400 px of block and a leading of 200 percent of the
    // 50 px font size.
    EXPECT_THAT(after(0.5), ElementsAre(565, 65, -435, -935));

    params.set(Param::Display, Display::Ticker);
    block = blockOf(1.5f);
    // A block of 1.5 px would need some 667 copies to fill 1000 px, but the number stops at 400.
    // At 1 px there is no copy at all.
    EXPECT_EQ(after(0).size(), 400u);
    block = blockOf(1);
    EXPECT_THAT(after(0), IsEmpty());
}

TEST_F(ScrollerTest, OnePassEntersAtOneEdgeAndFinishesPastTheOther) {
    params.set(Param::RollLoop, 0);
    EXPECT_THAT(after(1), ElementsAre(400));
    params.set(Param::ScrollSpeed, -100);
    // The 200 px travelled so far count from the other edge once the sign turns: -900 + 200.
    EXPECT_THAT(after(1), ElementsAre(-700));
    // A travel of 1450 px puts the block at 550, just the margin past the edge, and the pass is
    // not over until it goes beyond that.
    EXPECT_THAT(after(12.5), ElementsAre(550));
    EXPECT_FALSE(copies.finished);
    EXPECT_THAT(after(0.25), IsEmpty());
    EXPECT_TRUE(copies.finished);
}

TEST_F(ScrollerTest, AnUpdatedTickerFollowsTheLastCopyOfTheOldOne) {
    params.set(Param::Source, Source::Cue);
    params.set(Param::ScrollPosition, 0.25f);
    EXPECT_THAT(after(4, NextPass::Update), ElementsAre(0, 400));
    // The last copy ends at 125 + 400 = 525, still outside the window. Half a second later it ends
    // at 475, which leaves room for the next text, so the hand-over is due.
    EXPECT_THAT(after(2.75, NextPass::Update), ElementsAre(-275, 125)) << "no third copy sets out";
    EXPECT_FALSE(copies.handOver);
    after(0.5, NextPass::Update);
    EXPECT_TRUE(copies.handOver);

    block = blockOf(1000);
    // The new block starts where the old one ended, 475, less the 100 px of this second. Both
    // texts move on together until the old copies have left.
    EXPECT_THAT(after(1), ElementsAre(375));
    EXPECT_THAT(places(copies.outgoing), ElementsAre(-425, -25));
    EXPECT_THAT(after(9.5), ElementsAre(-575, 425));
    EXPECT_THAT(copies.outgoing.offsets, IsEmpty());
}

TEST_F(ScrollerTest, ALoopGoesOnWhenItsUpdateIsWithdrawn) {
    params.set(Param::Source, Source::Cue);
    EXPECT_THAT(after(1, NextPass::Update), ElementsAre(400));
    // The 500 px travelled so far stay valid, and the second copy stands where it would be had no
    // update been asked for.
    EXPECT_THAT(after(4), ElementsAre(0, 400));
}

TEST_F(ScrollerTest, AnOutgoingTextDoesNotOutliveItsFace) {
    params.set(Param::Source, Source::Cue);
    after(0, NextPass::Update);
    after(4, NextPass::Update);
    // The old copy is at 500 - 400 = 100, in full view, and goes only because the face number
    // changes.
    block = blockOf(400, 2);
    after(0);
    EXPECT_THAT(copies.outgoing.offsets, IsEmpty());
}

TEST_F(ScrollerTest, AnUpdateWaitsForARollToLeaveButNotForAnEmptyTicker) {
    params.set(Param::Source, Source::Cue);
    params.set(Param::Display, Display::Roll);
    EXPECT_THAT(after(1, NextPass::Update), ElementsAre(440));
    // After 1550 px the block ends at -610, more than the margin past the edge at -540. No second
    // copy follows it, and the next text enters from the start at 540.
    EXPECT_THAT(after(14.5, NextPass::Update), IsEmpty());
    EXPECT_TRUE(copies.handOver && !copies.finished);
    EXPECT_THAT(after(0), ElementsAre(540));

    params.set(Param::Display, Display::Ticker);
    block = blockOf(0);
    after(60, NextPass::Update);
    EXPECT_TRUE(copies.handOver);
    block = blockOf(400);
    EXPECT_THAT(after(0), ElementsAre(500));
}

/// What is no number reads as the default, and a number past the range as its nearer end.
TEST_F(ScrollerTest, SenselessValuesNeitherStickNorEndThePass) {
    params.set(Param::RollLoop, 0);
    after(1);
    for (const Param param : {Param::ScrollSpeed, Param::ScrollPosition}) {
        const float sane = params[param];
        for (const float bad : {NAN, INFINITY, -INFINITY}) {
            params.set(param, bad);
            after(param == Param::ScrollSpeed ? 1 : 0);
            EXPECT_FALSE(copies.finished);
        }
        params.set(param, sane);
    }
    EXPECT_FALSE(scroller.place(params, {1000, 1080}, block, -1e30f, NextPass::Same).finished);
    // 100 px, three seconds at the default 150 px a second, and 100 px more.
    EXPECT_THAT(after(1), ElementsAre(500 - 650));
    params.set(Param::ScrollSpeed, 1e30f);
    EXPECT_THAT(after(0.1), ElementsAre(500 - 650 - 2000 * 0.1));
}

} // namespace
} // namespace text
