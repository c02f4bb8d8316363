/*
 * Draws layouts as small text pictures, runs animators over them and compares the glyph states
 * with numbers worked out by hand. The usual path is layoutOf, then animate, then resulting, which
 * picks one field of each state. swings sets the offset to 1 so that dx is the drive itself, while
 * ranksOf stops a step earlier, at the order of the units. Later tests cover stacked animators,
 * wipes, scrambles, and preparing once to apply to a slice.
 */
#include "typeset/motion/Animator.h"

#include "base/Numeric.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace text {
namespace {

using testing::ElementsAre;

auto near(std::vector<float> values) {
    return testing::Pointwise(testing::FloatNear(1e-5f), std::move(values));
}

/// A layout of `picture`: each character is 10 px wide, and each line reaches from 8 above its baseline to 2
/// below, 20 from the next.
LayoutResult layoutOf(std::string_view picture) {
    LayoutResult layout;
    layout.lineCount = 1;
    float x = 0;
    // Starting from a space lets a picture that opens with an x begin word 0.
    char previous = ' ';
    for (const char c : picture) {
        if (c == 'x') {
            // A word begins at any x that doesn't follow another x, so both a gap and a line break
            // end one. The count must rise before the glyph is stored, as the glyph takes the
            // count less one.
            layout.wordCount += previous != 'x';
            layout.glyphs.push_back({.x = x,
                                     .y = 20.0f * (layout.lineCount - 1),
                                     .index = layout.glyphCount++,
                                     .word = layout.wordCount - 1,
                                     .line = layout.lineCount - 1,
                                     .advance = 10});
        }
        layout.lineCount += c == '|';
        // A bar starts the next line at x 0, and any other character moves on by 10, so "  x" puts
        // its glyph at 20.
        x = c == '|' ? 0 : x + 10;
        previous = c;
    }
    layout.lines.assign(layout.lineCount, {.top = -8, .bottom = 2});
    return layout;
}

// The states come in by value and go out again, so passing one call's result to the next stacks
// animators.
std::vector<GlyphState> animate(std::string_view picture, const AnimatorParams& params,
                                std::vector<GlyphState> states = {}) {
    applyAnimator(layoutOf(picture), params, states);
    return states;
}

template <class Member>
std::vector<Member> resulting(Member GlyphState::*member, std::string_view picture,
                              const AnimatorParams& params) {
    std::vector<Member> values;
    for (const GlyphState& state : animate(picture, params))
        values.push_back(state.*member);
    return values;
}

/// The signed drive of each glyph.
std::vector<float> swings(std::string_view picture, AnimatorParams params) {
    params.offsetX = 1;
    return resulting(&GlyphState::dx, picture, params);
}

/// The rank of each glyph's unit, with the highest rank at the end.
std::vector<float> ranksOf(std::string_view picture, const AnimatorParams& params) {
    const LayoutResult layout = layoutOf(picture);
    const std::vector<AnimItem> items = glyphItems(layout.glyphs, layout.lines, 0);
    UnitRanks ranks;
    // Ranking takes the items for their places and the layout's counts for the number of units. A
    // unit outside the range has a negative position, which must not go to rankAt and is listed as
    // -1.
    ranks.assign(items, unitCounts(layout), params);
    std::vector<float> values;
    for (const AnimItem& item : items)
        values.push_back(ranks.positionOf(item) < 0 ? -1 : ranks.rankAt(ranks.positionOf(item)));
    values.push_back(ranks.maxRank());
    return values;
}

// Constant mode at progress 1 drives every glyph fully, so the expected values below are the
// parameters themselves.
constexpr AnimatorParams kFullEffect{.mode = AnimMode::Constant, .progress = 1};

// Default parameters, or a layout without glyphs, leave the five states alone; otherwise there is
// one state per glyph afterwards.
TEST(Animator, ResizesTheStatesUnlessItHasNothingToDo) {
    const std::vector<GlyphState> five(5);
    EXPECT_EQ(animate("xx", {}, five).size(), 5u);
    EXPECT_EQ(animate("", kFullEffect, five).size(), 5u);
    EXPECT_EQ(animate("xx", kFullEffect, five).size(), 2u);
}

TEST(UnitRanks, TheRangeTakesInUnitsByTheirMiddles) {
    // Five units have their middles at 0.1, 0.3, 0.5, 0.7 and 0.9. The swapped ends are put in
    // order, and 0.2 to 0.6 takes in the second and third, whose ranks start again from 0.
    EXPECT_THAT(ranksOf("xxxxx", {.rangeStart = 0.6f, .rangeEnd = 0.2f}), near({-1, 0, 1, -1, -1, 1}));
    // The middles of units 1 and 2 lie exactly on the two ends, and both count as inside.
    EXPECT_THAT(ranksOf("xxxx", {.rangeStart = 0.375f, .rangeEnd = 0.625f}), near({-1, 0, 1, -1, 1}));
    // No middle lies at 0.05, so the range is empty and nothing moves.
    EXPECT_THAT(
        swings("xxxxx", {.mode = AnimMode::Constant, .progress = 1, .rangeStart = 0.05f, .rangeEnd = 0.05f}),
        near({0, 0, 0, 0, 0}));
}

TEST(UnitRanks, FollowTheOrder) {
    // Ranks needn't be whole numbers. From the centre of four, at 1.5, the distances are 1.5 and
    // 0.5. Left to right, the word middles 15 and 45 are 30 apart, and over the mean word width of
    // 20 that makes 1.5. Top to bottom, the empty line still counts, so the last word has rank 2.
    // An unknown order gives every unit rank 0.
    const struct {
        const char* picture;
        AnimUnit unit;
        AnimOrder order;
        std::vector<float> ranks;
    } cases[] = {
        {"xx x|x", AnimUnit::Word, AnimOrder::Forward, {0, 0, 1, 2, 2}},
        {"xx x|x", AnimUnit::Line, AnimOrder::Reverse, {1, 1, 1, 0, 1}},
        {"xxxx", AnimUnit::Character, AnimOrder::FromCenter, {1.5f, 0.5f, 0.5f, 1.5f, 1.5f}},
        {"xxxx", AnimUnit::Character, AnimOrder::FromEdges, {0, 1, 1, 0, 1}},
        {"xxxxx", AnimUnit::Character, AnimOrder::FromEdges, {0, 1, 2, 1, 0, 2}},
        {"xxxxxxxx", AnimUnit::Character, AnimOrder::Random, {7, 6, 1, 0, 2, 3, 4, 5, 7}},
        {"  x x| x", AnimUnit::Character, AnimOrder::LeftToRight, {1, 3, 0, 3}},
        {"xxx x", AnimUnit::Word, AnimOrder::LeftToRight, {0, 0, 0, 1.5f, 1.5f}},
        {"|x x||x", AnimUnit::Word, AnimOrder::TopToBottom, {0, 0, 2, 2}},
        {"xx", AnimUnit::Character, AnimOrder{9}, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(ranksOf(c.picture, {.unit = c.unit, .order = c.order, .seed = 4660}), near(c.ranks))
            << &c - cases;
}

TEST(UnitRanks, TheRandomOrderIsThatOfTheSortedHashes) {
    // One object serves all the cases, so a repeated count and seed, and then a new seed, must not
    // be answered with a stale order.
    UnitRanks ranks;
    const std::pair<int, std::uint32_t> cases[] = {{1, 77}, {2, 77}, {1000, 77}, {1000, 77}, {1000, 78}};
    for (const auto& [count, seed] : cases) {
        // The items are empty because a random order depends on the number of units and the seed,
        // not on places.
        ranks.assign({}, {.characters = count}, {.order = AnimOrder::Random, .seed = seed});
        // Each position's hash is stored at the rank it was given, so a right order leaves the
        // hashes strictly ascending. at() throws if a rank falls outside the count.
        std::vector<std::uint32_t> keysByRank(count);
        for (int position = 0; position < count; ++position)
            keysByRank.at(static_cast<std::size_t>(ranks.rankAt(position))) =
                base::mix32(position * 0x9E3779B1u + seed);
        EXPECT_TRUE(std::adjacent_find(keysByRank.begin(), keysByRank.end(), std::greater_equal()) ==
                    keysByRank.end());
    }
}

TEST(Drive, FollowsTheMode) {
    // A sequence of four units with spread 2 runs over 4 + 2 = 6 steps. At progress 0.25 it has
    // come 1.5 steps: unit 0 is 1.5 / 2 = 0.75 done, unit 1 is 0.5 / 2 = 0.25 done, and the rest
    // haven't begun. Coming in, the swing is what is left, hence 0.25, 0.75, 1, 1; going out, it
    // is the part done. With spread 0 the units switch one by one.
    const struct {
        AnimMode mode;
        float progress, spread, hold;
        std::vector<float> swings;
    } cases[] = {
        {AnimMode::SequenceIn, 0.5f, 0, 0, {0, 0, 1, 1}},
        {AnimMode::SequenceIn, -1, 2, 0, {1, 1, 1, 1}},
        {AnimMode::SequenceIn, 0.25f, 2, 0, {0.25f, 0.75f, 1, 1}},
        {AnimMode::SequenceIn, 1, 2, 0, {0, 0, 0, 0}},
        {AnimMode::SequenceOut, 0.25f, 2, 0, {0.75f, 0.25f, 0, 0}},
        {AnimMode::SequenceInOut, 0.05f, 2, 0.6f, {0.25f, 0.75f, 1, 1}},
        {AnimMode::SequenceInOut, 0.7f, 2, 0.6f, {0, 0, 0, 0}},
        {AnimMode::SequenceInOut, 0.85f, 2, 0.6f, {0.75f, 0.25f, 0, 0}},
        {AnimMode::SequenceInOut, 0.125f, 2, -1, {0.25f, 0.75f, 1, 1}},
        {AnimMode::SequenceInOut, 0.001f, 2, 1, {0, 0, 0, 0}},
        {AnimMode::SequenceInOut, 1, 2, 1, {1, 1, 1, 1}},
        {AnimMode::Wave, 1000.25f, 4, 0, {1, 0, -1, 0}},
        {AnimMode::Wave, 0.25f, 0.3f, 0, {1, 1, 1, 1}},
        {AnimMode::Constant, 0.3f, 2, 0, {0.3f, 0.3f, 0.3f, 0.3f}},
        {AnimMode::Random, 7, 3, 0, {0.485840f, -0.486232f, 0.683367f, -0.626385f}},
        {AnimMode::Random, 0.25f, 0, 0, {0.493966f, -0.668064f, 0.240627f, -0.675330f}},
        {AnimMode::Random, -0.125f, 2.5f, 0, {0.412809f, -0.503030f, 0.695314f, -0.647101f}},
        {AnimMode{9}, 0.5f, 2, 0, {0, 0, 0, 0}},
    };
    // For SequenceInOut, a hold of 0.6 leaves 0.2 for each way, so progress 0.05 is a quarter of
    // the way in, as 0.85 is of the way out. A negative hold counts as 0. With hold 1 there is no
    // way in, but progress 1 still ends with every unit gone.
    for (const auto& c : cases)
        EXPECT_THAT(
            swings(
                "xxxx",
                {.mode = c.mode, .progress = c.progress, .spread = c.spread, .hold = c.hold, .seed = 4660}),
            near(c.swings))
            << &c - cases;
}

TEST(Drive, LoopingModesSwingBothWaysButActFromNoneToFull) {
    // The swings here are 1, 0, -1, 0. Blur can't be negative, so it takes (1 + swing) / 2 and
    // gets 1, 0.5, 0, 0.5.
    const AnimatorParams wave{.mode = AnimMode::Wave, .progress = 0.25f, .spread = 4, .blur = 1};
    EXPECT_THAT(resulting(&GlyphState::blur, "xxxx", wave), near({1, 0.5f, 0, 0.5f}));
}

TEST(Ease, ShapesASequence) {
    const std::pair<Ease, std::vector<float>> cases[] = {
        {Ease::Linear, {0.25f, 0.5f, 0.8f, 0.95f}},
        {Ease::Smooth, {0.15625f, 0.5f, 0.896f, 0.99275f}},
        {Ease::Out, {0.578125f, 0.875f, 0.992f, 0.999875f}},
        {Ease::Overshoot, {0.817410f, 1.087697f, 1.046451f, 1.003916f}},
        {Ease::In, {0.015625f, 0.125f, 0.512f, 0.857375f}},
        {Ease::InOut, {0.0625f, 0.5f, 0.968f, 0.9995f}},
        {Ease::Bounce, {0.472656f, 0.765625f, 0.94f, 0.984531f}},
        {Ease::Elastic, {0.911612f, 1.015625f, 1.001953f, 0.999309f}},
    };
    for (const auto& [ease, expected] : cases) {
        std::vector<float> curve;
        // One unit with spread 1 runs over two steps, so progress f / 2 puts it exactly at f, and
        // the swing of SequenceOut is the eased value itself.
        for (const float f : {0.25f, 0.5f, 0.8f, 0.95f})
            curve.push_back(swings(
                "x", {.mode = AnimMode::SequenceOut, .ease = ease, .progress = f / 2, .spread = 1})[0]);
        EXPECT_THAT(curve, near(expected)) << static_cast<int>(ease);
        // The ends must be exact, not merely near, so that a finished sequence leaves no remainder
        // on the glyph.
        EXPECT_EQ(eased(ease, 0), 0);
        EXPECT_EQ(eased(ease, 1), 1);
    }
}

TEST(Animator, AddsToWhatEarlierAnimatorsDid) {
    const AnimatorParams params{.mode = AnimMode::Constant,
                                .progress = 0.5f,
                                .offsetX = 10,
                                .offsetY = -20,
                                .scale = 3,
                                .rotation = 90,
                                .opacity = 0,
                                .colorAmount = 1,
                                .color = {1, 0, 0},
                                .skew = 0.5f,
                                .spacing = 4,
                                .thickness = 6,
                                .blur = 8};
    // Two passes at drive 0.5. Offsets add up: each pass moves x by 5, less 2 because spacing 4
    // pushes the first of three glyphs left by one place, so dx is 6. Scale and opacity multiply:
    // 2 * 2 = 4 and 0.5 * 0.5 = 0.25. Rotation is given in degrees but kept in radians, twice 45
    // making pi / 2.
    const GlyphState s = animate("xxx", params, animate("xxx", params))[0];
    EXPECT_THAT((std::vector{s.dx, s.dy, s.scale, s.rotation, s.opacity, s.tintWeight, s.tint.g, s.skew,
                             s.thickness, s.blur}),
                near({6, -20, 4, std::numbers::pi_v<float> / 2, 0.25f, 0.75f, 0, 0.5f, 6, 8}));

    // A target scale below 0 stops at 0 and an opacity above 1 stops at 1.
    const GlyphState limited =
        animate("x", {.mode = AnimMode::Constant, .progress = 1, .scale = -1, .opacity = 2})[0];
    EXPECT_EQ(limited.scale, 0);
    EXPECT_EQ(limited.opacity, 1);
}

TEST(Animator, WipesTheUnitsBox) {
    AnimatorParams params = kFullEffect;
    params.unit = AnimUnit::Word;
    params.wipe = 0.75f;
    // The word spans 10 to 30 across and -8 to 2 down. A wipe of 0.75 leaves a quarter: 5 px from
    // the left ends at 15, and the centre keeps 2.5 on both sides of 20. Sides that aren't wiped
    // lie at 1e9, far beyond any glyph here.
    const std::pair<WipeSide, Box> cases[] = {{WipeSide::Left, {-1e9f, -1e9f, 15, 1e9f}},
                                              {WipeSide::Right, {25, -1e9f, 1e9f, 1e9f}},
                                              {WipeSide::Center, {17.5f, -1e9f, 22.5f, 1e9f}},
                                              {WipeSide::Top, {-1e9f, -1e9f, 1e9f, -5.5f}},
                                              {WipeSide::Bottom, {-1e9f, -0.5f, 1e9f, 1e9f}}};
    std::vector<GlyphState> all;
    for (const auto& [side, window] : cases) {
        params.wipeSide = side;
        EXPECT_THAT(resulting(&GlyphState::clip, " xx", params), ElementsAre(window, window));
        all = animate(" xx", params, all);
    }
    // Windows of stacked wipes intersect: the largest left and top and the smallest right and
    // bottom win. Left and right wipes don't overlap here, so the box ends up inverted, with 25
    // above 15.
    EXPECT_EQ(all[0].clip, (Box{25, -0.5f, 15, -5.5f}));
    params.wipe = 1;
    EXPECT_EQ(animate(" xx", params)[0].clip, Box{});
}

TEST(Animator, ScramblesByExactHashes) {
    AnimatorParams params{
        .mode = AnimMode::Constant, .progress = 0.5f, .scramble = 1, .beats = 2.3, .seed = 4660};
    // The numbers are integer hashes, so they are compared exactly; any change to the hashing, or
    // to how beats and seed enter it, shows up here.
    EXPECT_THAT(resulting(&GlyphState::scramble, "xxxxxx", params),
                ElementsAre(2037171322, 0, 0, 102102751, 0, 830210378));
    params.beats = -100.1;
    EXPECT_THAT(resulting(&GlyphState::scramble, "xxxxxx", params),
                ElementsAre(0, 1882895847, 0, 72258108, 0, 0));

    params.charset = Charset::Binary;
    // By the list above, glyph 0 draws no scramble and glyph 1 does. Glyph 0 loses the earlier 5
    // but keeps its charset, and glyph 1 takes the new one. An animator without scramble leaves
    // the 5 alone.
    const std::vector<GlyphState> earlier(2, {.scramble = 5, .charset = Charset::Digits});
    const std::vector<GlyphState> states = animate("xx", params, earlier);
    EXPECT_EQ(states[0].scramble, 0u);
    EXPECT_EQ(states[0].charset, Charset::Digits);
    EXPECT_EQ(states[1].charset, Charset::Binary);
    EXPECT_EQ(animate("xx", kFullEffect, earlier)[0].scramble, 5u);
}

TEST(Animator, GivesAFewGlyphsWhatItWouldGiveThemAmongAll) {
    const LayoutResult layout = layoutOf("xxx xx|  x xxxx|xx");
    const std::vector<AnimItem> items = glyphItems(layout.glyphs, layout.lines, 0);
    // Reusing one animator across orders, with Random coming back after another order, shows
    // whether prepare clears what the previous order left.
    Animator reused;
    for (const AnimOrder order : {AnimOrder::LeftToRight, AnimOrder::Random, AnimOrder::TopToBottom,
                                  AnimOrder::Random, AnimOrder::FromCenter}) {
        const AnimatorParams params{.mode = AnimMode::Wave,
                                    .unit = AnimUnit::Word,
                                    .order = order,
                                    .progress = 0.1f,
                                    .spread = 7,
                                    .offsetX = 1,
                                    .spacing = 1};
        std::vector<GlyphState> all, few(4);
        applyAnimator(layout, params, all);
        // Orders that rank by place need every item of the layout, even if few are animated; for
        // the others the unit counts are enough.
        reused.prepare(ranksByPosition(order) ? std::span(items) : std::span<const AnimItem>(),
                       unitCounts(layout), params);
        // Glyphs 4 to 7 start at the end of one word, cross a line break and stop inside another
        // word, so ranks and spacing must come from the whole layout, not from the slice. The
        // results must be equal to the last bit.
        reused.apply(std::span(items).subspan(4, 4), few);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(few[i].dx, all[4 + i].dx);
    }
}

TEST(Animator, WildTimingLeavesTheStatesFinite) {
    // For -1e-30f, x - floor(x) rounds to exactly 1, so a fraction expected to stay below 1 can
    // reach it.
    const float wild[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, -1e-30f, 0.5f};
    for (int mode = 1; mode <= 6; ++mode) {
        for (const float progress : wild) {
            for (const float other : wild) {
                const AnimatorParams params{.mode = AnimMode{mode},
                                            .order = AnimOrder::Random,
                                            .progress = progress,
                                            .spread = other,
                                            .rangeStart = other,
                                            .scramble = 1,
                                            .hold = other,
                                            .beats = other};
                for (const float swing : swings("xx x", params))
                    EXPECT_TRUE(std::abs(swing) <= 1) << mode << ' ' << progress << ' ' << other;
            }
        }
    }
}

TEST(Animator, KnowsItsLargestScale) {
    // Without a mode the scale of 3 has no effect. A scale below 1 can still grow a glyph past its
    // own size when an ease overshoots: an allowance of 0.4 for Elastic gives 1 + 0.5 * 0.4 = 1.2,
    // and 0.1 for Overshoot gives 1 + 1 * 0.1 = 1.1. Wave ignores the ease and stays at 1.
    EXPECT_EQ(maxAnimatedScale({.scale = 3}), 1);
    EXPECT_EQ(maxAnimatedScale({.mode = AnimMode::Wave, .ease = Ease::Elastic, .scale = 0.5f}), 1);
    EXPECT_EQ(maxAnimatedScale({.mode = AnimMode::SequenceIn, .ease = Ease::Elastic, .scale = 3}), 3);
    EXPECT_FLOAT_EQ(maxAnimatedScale({.mode = AnimMode::SequenceIn, .ease = Ease::Elastic, .scale = 0.5f}),
                    1.2f);
    EXPECT_FLOAT_EQ(maxAnimatedScale({.mode = AnimMode::SequenceOut, .ease = Ease::Overshoot, .scale = 0}),
                    1.1f);
}

} // namespace
} // namespace text
