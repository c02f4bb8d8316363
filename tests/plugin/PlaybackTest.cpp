/*
 * Checks how time turns into playback at two levels: a BeatClock that counts beats from a tempo
 * and a bar phase, and a Playback that runs entrances and exits along such a count. The Playback
 * tests pass their beat numbers in directly, so no clock takes part in them. They share a fixture
 * whose parameters are set before the test body and handed over again with each query.
 */
#include "plugin/playback/Playback.h"
#include "plugin/playback/BeatClock.h"
#include "tests/plugin/Panel.h"
#include "typeset/motion/AnimatorParams.h"

#include <cmath>

namespace text {
namespace {

// The expected numbers fit a run of 2 beats for each sequence animator, with animator 2 entering 2
// beats after animator 0, so a whole entrance or exit takes 4 beats. Animator 3 is a wave and does
// not lengthen it.
class PlaybackTest : public Panel {
protected:
    PlaybackTest() {
        params.set(Param::Source, Source::Cue);
        params.set(Param::ReplayOnSlideChange, 2);
        params.set(Param::Replay, ReplayMode::OutThenIn);
        params.set(Param::ReplayStagger, 50);
        params.set(animator(0, Slot::Mode), AnimMode::SequenceIn);
        params.set(animator(2, Slot::Mode), AnimMode::SequenceInOut);
        params.set(animator(3, Slot::Mode), AnimMode::Wave);
    }

    /// Of the two sequence animators.
    std::array<float, 2> progress(double beats) const {
        return {playback.replayProgress(Replay(params), 0, beats),
                playback.replayProgress(Replay(params), 2, beats)};
    }

    Playback playback;
};

TEST(BeatClock, CountsBarsAndShrugsOffNonsense) {
    BeatClock clock;
    clock.setBeatInfo(0, 0.5f);
    EXPECT_EQ(clock.currentBeats(10), 20);
    // The phase spans a bar of four beats, so 0.875 reads as 3.5. Its fall to 0.125 means that a
    // new bar has begun, which gives 4 + 0.5.
    clock.setBeatInfo(90, 0.875f);
    EXPECT_EQ(clock.currentBeats(10), 3.5);
    clock.setBeatInfo(90, 0.125f);
    EXPECT_EQ(clock.currentBeats(10), 4.5);
    for (const float bad : {NAN, INFINITY, -INFINITY}) {
        clock.setBeatInfo(bad, 0.75f);
        // A phase that is not finite drops the whole call, so the tempo stays 90 and does not
        // become 100.
        clock.setBeatInfo(100, bad);
    }
    EXPECT_EQ(clock.currentBeats(10), 4.5);
    EXPECT_EQ(clock.tempo(), 90);
    clock.setBeatInfo(90, 1e30f);
    clock.setBeatInfo(90, 0.25f);
    EXPECT_EQ(clock.currentBeats(10), 5);
}

TEST(BeatClock, KeepsTheTempoOfAPhaseThatItIgnores) {
    BeatClock clock;
    clock.setBeatInfo(90, 3);
    EXPECT_EQ(clock.tempo(), 90);
    EXPECT_EQ(clock.currentBeats(10), 20) << "still the steady beat";
    clock.setBeatInfo(90, 0.5f);
    // A finite phase outside the bar is ignored alone: the tempo of 100 is taken and the count
    // stays at 0.5 * 4 = 2.
    clock.setBeatInfo(100, -2);
    EXPECT_EQ(clock.tempo(), 100);
    EXPECT_EQ(clock.currentBeats(10), 2);
    clock.setBeatInfo(-5, 0.75f);
    EXPECT_EQ(clock.tempo(), 100);
}

TEST_F(PlaybackTest, TheFirstAnimatorEntersFirstAndLeavesLast) {
    playback.onClipStart(10);
    EXPECT_THAT(progress(11), testing::ElementsAre(0.5, 0));
    EXPECT_THAT(progress(13), testing::ElementsAre(1, 0.5));
    EXPECT_FALSE(playback.leave(Replay(params), 20));
    EXPECT_THAT(progress(21), testing::ElementsAre(1, 0.5));
    EXPECT_THAT(progress(23), testing::ElementsAre(0.5, 0));
    EXPECT_FALSE(playback.leave(Replay(params), 23.9));
    EXPECT_TRUE(playback.leave(Replay(params), 24));
}

TEST_F(PlaybackTest, ABeatCountThatFallsBackLeavesNothingWaiting) {
    // As when a tempo arrives only after the steady beat has run up with hours of host time.
    playback.onClipStart(50000);
    // The start has to come back with the count, or beat 5 would lie before it. The entrance then
    // ends at 1 + 4 = 5, and the exit below at 6 + 4 = 10.
    playback.followBeats(1);
    EXPECT_THAT(progress(5), testing::ElementsAre(1, 1));
    playback.leave(Replay(params), 2e30);
    playback.followBeats(6);
    EXPECT_TRUE(playback.leave(Replay(params), 10));
}

TEST_F(PlaybackTest, AutoOutEndsATextInTheWayItsDisplayAllows) {
    const auto endingAfter = [&](double seconds, const char* text) {
        // Starting over clears the ending that the case before has left.
        playback.startPlayback();
        playback.advance(params, seconds, 1);
        playback.updateEnding(params, text, 100);
        return playback.ending;
    };
    params.set(Param::AutoOut, 5);
    EXPECT_EQ(endingAfter(4.9, "a"), Ending::No);
    EXPECT_EQ(endingAfter(5, " \n"), Ending::No);
    EXPECT_EQ(endingAfter(5, "a"), Ending::PlayingOut);
    // The exit began at beat 100 and takes 4 beats, so it is still running at 103.9.
    playback.updateEnding(params, "a", 103.9);
    EXPECT_EQ(playback.ending, Ending::PlayingOut);
    playback.updateEnding(params, "a", 104);
    EXPECT_EQ(playback.ending, Ending::Done);

    params.set(Param::Replay, ReplayMode::In);
    EXPECT_EQ(endingAfter(5, "a"), Ending::Done);
    params.set(Param::Display, Display::Roll);
    EXPECT_EQ(endingAfter(5, "a"), Ending::AfterPass);
    params.set(Param::Source, Source::Input);
    EXPECT_EQ(endingAfter(5, "a"), Ending::No);
}

} // namespace
} // namespace text
