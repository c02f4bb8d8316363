/*
 * Builds glyphs and line boxes by hand and checks what the animators start from: the boxes and row
 * offsets of glyphItems, the layering of tints, and the initial states taken from colour tags.
 * Boxes are worked out from glyph positions and line metrics, and the row offsets from horizontal
 * order. The last test pins the order of the character lists.
 */
#include "typeset/motion/GlyphState.h"

#include <gmock/gmock.h>

namespace text {
namespace {

using testing::ElementsAre;

TEST(AnimItem, BoxesUniteRunsOfAWordOrLine) {
    const std::vector<LineBox> lines = {{.top = 70, .bottom = 110, .baseline = 100}};
    const std::vector<LaidGlyph> glyphs = {{.x = 0, .y = 0, .word = 0, .advance = 10},
                                           {.x = 10, .y = -5, .word = 0, .advance = 10},
                                           {.x = 30, .y = 0, .word = 1, .advance = -10},
                                           {.x = 50, .y = 0, .word = 0, .advance = 10},
                                           {.x = 0, .y = 40, .word = 2, .line = 1, .advance = 10}};
    const std::vector<AnimItem> items = glyphItems(glyphs, lines, 1);
    EXPECT_EQ(items[0].charBox, (Box{-1, -31, 11, 11}));
    EXPECT_EQ(items[0].wordBox, (Box{-1, -36, 21, 11}));
    EXPECT_EQ(items[2].wordBox, (Box{29, -31, 31, 11}));
    EXPECT_EQ(items[3].wordBox, items[3].charBox);
    EXPECT_EQ(items[2].lineBox, (Box{-1, -36, 61, 11}));
    EXPECT_EQ(items[4].lineBox, (Box{-1, 39, 11, 41}));
}

TEST(AnimItem, ARowEndsWithItsLineOrWhereItJumpsBack) {
    // The step back from 1 to 0.9995 is within tolerance, the one to 0.99 starts a new row.
    // Offsets count from the row's middle, so three glyphs get -1, 0, 1 and two get -0.5, 0.5.
    const std::vector<LaidGlyph> glyphs = {{.x = 0},     {.x = 1}, {.x = 0.9995f},
                                           {.x = 0.99f}, {.x = 2}, {.x = 3, .line = 1}};
    std::vector<float> offsets;
    for (const AnimItem& item : glyphItems(glyphs, {}, 0))
        offsets.push_back(item.centerOffset);
    EXPECT_THAT(offsets, ElementsAre(-1, 0, 1, -0.5f, 0.5f, 0));
}

TEST(GlyphState, TintsLayerLikePaint) {
    GlyphState state;
    // Red at 0.5 and then blue at 0.5 leave 0.25 of red and add 0.5 of blue: 0.75 in all, shared
    // 1/3 to 2/3. The weight of -1 in between counts as 0.
    layerTint(state, {1, 0, 0}, 0.5f);
    layerTint(state, {0, 1, 0}, -1);
    layerTint(state, {0, 0, 1}, 0.5f);
    EXPECT_EQ(state.tintWeight, 0.75f);
    EXPECT_EQ(state.tint, (Rgb{1.0f / 3, 0, 2.0f / 3}));

    layerTint(state, {0, 1, 0}, 2);
    EXPECT_EQ(state.tintWeight, 1);
    EXPECT_EQ(state.tint, (Rgb{0, 1, 0}));

    GlyphState faint;
    // In float, 1 - 1e-9 is exactly 1, so a weight worked out that way would be 0 and no divisor;
    // the tint must still be pure red.
    layerTint(faint, {1, 0, 0}, 1e-9f);
    EXPECT_EQ(faint.tint, (Rgb{1, 0, 0}));
}

TEST(GlyphState, StartsFromTheColourTags) {
    LayoutResult layout;
    layout.glyphs = {{.color = -1}, {.color = 0}, {.color = 1}};
    layout.colors = {{0, 1, 0}};
    // Stale weights and a wrong size show that the states are both resized and reset. Colour 1
    // lies past the one-entry palette and counts as no colour, like -1.
    std::vector<GlyphState> states(5, {.tintWeight = 0.5f});
    initGlyphStates(layout, states);
    const auto weighs = [](float weight) { return testing::Field(&GlyphState::tintWeight, weight); };
    ASSERT_THAT(states, ElementsAre(weighs(0), weighs(1), weighs(0)));
    EXPECT_EQ(states[1].tint, layout.colors[0]);
}

TEST(Charset, ListsAreInTheOrderThatScramblesCountIn) {
    // The list isn't sorted by code point: 0x3C follows 0x7E. Sorting it would change which
    // character a given index stands for.
    EXPECT_THAT(charsetCodepoints(Charset::Symbols),
                ElementsAre(0x21, 0x23, 0x24, 0x25, 0x26, 0x2A, 0x2B, 0x2D, 0x3D, 0x3F, 0x40, 0x5E, 0x7E,
                            0x3C, 0x3E, 0x2F, 0x5C, 0x7C, 0x5B, 0x5D, 0x7B, 0x7D));
    EXPECT_EQ(charsetCodepoints(Charset{5}).size(), 52u);
    EXPECT_EQ(charsetCodepoints(Charset::Letters)[26], 'a');
    EXPECT_TRUE(charsetCodepoints(Charset::SameAsText).empty());
}

} // namespace
} // namespace text
