/*
 * Renders text through the plugin with chosen settings, reads the picture back and compares it
 * with what must come out. What is expected comes either from font metrics worked out in pixels or
 * from a second rendering that reaches the same picture another way, such as colour tags in place
 * of a fill mode, or a new instance in place of a used one. A deck keeps its settings from one
 * call to the next, so the order of calls within a test matters and later expectations build on
 * earlier changes. The later tests turn to state that outlives a frame: the glyph atlas and its
 * pages, GL objects, and several instances in one context or in two.
 */
#include "tests/plugin/Show.h"
#include "tests/support/Fonts.h"
#include "tests/support/GlState.h"
#include "tests/support/PartsJudge.h"
#include "textinput/Utf8.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace support {
namespace {

using host::Image;
using host::Pixel;
using Picture = Show;

constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kCyan{0, 255, 255, 255};

// DejaVu Sans at "Size" 160, which is 40 px here: the font's own metrics, in px.
constexpr double kUnit = 40.0 / 2048;
// At 40 px these come to about 37.1 for the ascent, 9.4 for the descent, 29.2 for the height of a
// capital, 30.1 for the advance of an H and 3.9 for the gap on each side of its ink.
constexpr double kAscent = 1901 * kUnit;
constexpr double kDescent = 483 * kUnit;
constexpr double kCapHeight = 1493 * kUnit;
constexpr double kAdvanceH = 1540 * kUnit;
constexpr double kBearingH = 201 * kUnit;
// A single line is centred by its ascent and descent, not by its ink: with the middle at 135, the
// baseline lies at 135 + (37.1 - 9.4) / 2, about 148.8.
constexpr double kBaseline = kHeight / 2.0 + (kAscent - kDescent) / 2;

// Sets all four components, so that the colour is pure and opaque whatever the setting held
// before. Hue "0" gives kRed and hue "0.5" gives kCyan, which lets the tests find a part of the
// picture by its colour.
Settings color(const std::string& name, const std::string& hue) {
    return {{name, hue}, {name + "_Sat", "1"}, {name + "_Bri", "1"}, {name + "_Alpha", "1"}};
}

// The edges of the ink are whole pixels while the metrics are fractions, so each side may be off
// by one pixel; the extra 0.01 absorbs rounding in the arithmetic.
void expectBounds(const Bounds& bounds, double left, double top, double right, double bottom) {
    EXPECT_THAT(
        (std::vector<double>{1.0 * bounds.left, 1.0 * bounds.top, 1.0 * bounds.right, 1.0 * bounds.bottom}),
        testing::Pointwise(testing::DoubleNear(1.01), std::vector{left, top, right, bottom}));
}

TEST_F(Picture, TextStandsWhereItsMetricsAndThePositionPutIt) {
    Deck deck(module, {});
    const Image centred = deck.with({{"Text", "HH"}});
    // Two advances are centred on 240, so the ink reaches one advance less one bearing to either
    // side: 240 ± 26.2, or about 213.8 to 266.2.
    const double half = kAdvanceH - kBearingH;
    expectBounds(inkBounds(centred), 240 - half, kBaseline - kCapHeight, 240 + half, kBaseline);
    // Positions count four to the pixel, as sizes do, and Y grows upwards: 80 and 40 move the
    // picture 20 px to the right and 10 px up.
    EXPECT_THAT(deck.with({{"Position X", "80"}, {"Position Y", "40"}}), Shows(shifted(centred, 20, -10)));

    // A quarter turn counter-clockwise about the start of the baseline.
    const Image turned =
        deck.with({{"Anchor H", "Left"}, {"Anchor V", "First Baseline"}, {"Rotation", "90"}});
    // The position set before still holds, so the baseline starts at (260, 125), not at the
    // centre. After the turn the text runs upwards from there, from about y 121 to 69, and the
    // tops of the letters point left, which puts the ink between x 231 and 260.
    expectBounds(inkBounds(turned), 260 - kCapHeight, 125 - 2 * kAdvanceH + kBearingH, 260, 125 - kBearingH);
}

TEST_F(Picture, TheClipLiesUnderInsideOrAroundTheText) {
    // A full block is solid ink, so the centre pixel is surely inside the text and the corner
    // pixel surely outside it; two samples are enough to tell the modes apart.
    Deck deck(module, {{"Text", "\u2588"}});
    for (const auto& [mode, inside, outside] : {std::tuple{"Off", kWhite, Pixel{}},
                                                {"Over", kWhite, kClipColor},
                                                {"Fill Text", kClipColor, Pixel{}},
                                                {"Knockout", Pixel{}, kClipColor}}) {
        const Image picture = deck.with({{"Video", mode}});
        EXPECT_EQ(picture.at(240, 135), inside) << mode;
        EXPECT_EQ(picture.at(5, 5), outside) << mode;
    }
}

// Steps through the "Look" menu on one deck, so each look is applied on top of the one before and
// has to replace it completely. Returning to "Clean" at the end must give the first picture again,
// which fails if a look leaves a setting behind.
TEST_F(Picture, EveryLookDrawsAPictureOfItsOwnAndLeavesTheHostsStateAlone) {
    Deck deck(module, {{"Text", "Show|time"}, {"Size", "300"}});
    const Image clean = deck.still();
    // Read after the first picture has been drawn, so the comparison at the end covers the drawing
    // of the looks and not the setting up of the deck.
    const GlState before = glState();
    std::vector<Image> seen;
    for (const host::MenuItem& look : deck.menu("Look")) {
        if (look.value == 0)
            continue;
        const Image picture = deck.with({{"Look", look.label}});
        EXPECT_GT(inkArea(picture), inkArea(clean) / 3) << look.label;
        // Each picture is held against the looks seen before it. For the first look the list is
        // empty, and Each holds for an empty list.
        EXPECT_THAT(seen, testing::Each(DiffersFrom(picture))) << look.label;
        seen.push_back(picture);
    }
    EXPECT_THAT(deck.with({{"Look", "Clean"}}), Shows(clean));
    EXPECT_EQ(glChangesSince(before), "");
}

TEST_F(Picture, NoLeftoverOfACarelessHostChangesThePicture) {
    Deck deck(module, {{"Text", "Show|time"}, {"Size", "300"}, {"Look", "Neon"}, {"Video", "Over"}});
    const Image clean = deck.still();
    for (const Leftover& leftover : carelessLeftovers()) {
        // The host does not clear its output, so a frame that draws nothing would show the last one.
        deck.with({{"Text", "Other"}});
        leftover.apply();
        // Read after the leftover is applied: the plugin has to hand back the odd state it found,
        // not a tidy default.
        const GlState before = glState();
        const Image picture = deck.with({{"Text", "Show|time"}});
        EXPECT_EQ(glChangesSince(before), "") << leftover.name;
        // Undone before the comparison and the next round, so that each leftover is tried by
        // itself and none adds to another.
        undoLeftovers();
        EXPECT_THAT(picture, Shows(clean)) << leftover.name;
    }
}

// Draws each preset at progress 0, 0.5 and 1 and sorts the picture into one of three stages: no
// ink, the text as it looks without an animator, or anything else. The presets follow each other
// on one deck, so each must also clear away what the last one set; "Reset", at the end, must leave
// the plain text at all three steps.
TEST_F(Picture, EveryPresetRunsFromItsStartThroughItsMiddleToItsEnd) {
    enum Stage { Blank, Plain, Moved };
    const struct {
        std::vector<const char*> presets;
        std::array<Stage, 3> stages;
    } cases[] = {
        {{"Typewriter", "Fade In", "Rise In", "Drop In", "Pop In", "Elastic Pop", "Spin In", "Words Slide In",
          "Skew In", "Blur In", "Tracking In", "Wipe In"},
         {Blank, Moved, Plain}},
        {{"Bounce In", "Decode"}, {Moved, Moved, Plain}},
        {{"Fade Out"}, {Plain, Moved, Blank}},
        {{"Fade In, Hold, Out"}, {Blank, Plain, Blank}},
        {{"Wave", "Weight Wave", "Jitter", "Color Sweep"}, {Moved, Moved, Moved}},
        {{"Glitch"}, {Plain, Moved, Moved}},
        {{"Reset"}, {Plain, Plain, Plain}},
    };
    Deck deck(module, {{"Text", "The quick brown fox|jumps over the lazy dog|and runs off the stage"},
                       {"Size", "140"}});
    // Taken before any preset is applied, as the reference for Plain.
    const Image plain = deck.still();
    for (const auto& c : cases) {
        for (const char* preset : c.presets) {
            deck.apply({{"A2 Preset", preset}});
            for (int step = 0; step < 3; ++step) {
                const Image picture = deck.with({{"A2 Progress", std::to_string(step * 0.5)}});
                // An animator that can blur draws from coarser fields, so the ink is compared and not each
                // pixel.
                const bool inPlace =
                    difference(picture, plain) < 40 && std::abs(inkArea(picture) / inkArea(plain) - 1) < 0.02;
                // Emptiness is tested first, so a blank picture counts as Blank however it
                // compares with the plain one.
                EXPECT_EQ(isEmpty(picture) ? Blank
                          : inPlace        ? Plain
                                           : Moved,
                          c.stages[step])
                    << preset << " " << step;
            }
        }
    }
}

TEST_F(Picture, ALowerThirdWipesItsPlateInAndBringsTheTextAfter) {
    // The plate is pure red and the text white, so the two can be measured apart in one picture.
    Deck deck(module, color("Plate Color", "0") +
                          Settings{{"Text", "HH"}, {"A1 Preset", "Lower Third In (both animators)"}});
    const Image whole = deck.still();
    const double padX = 0.35 * 40, padY = 0.1 * 40;
    // The plate encloses the advances and the full ascent and descent, not just the ink, and adds
    // 14 px of padding at the sides and 4 px above and below. For "HH" that is about 196 to 284
    // across and 108 to 162 down.
    expectBounds(inkBounds(whole), 240 - kAdvanceH - padX, kBaseline - kAscent - padY, 240 + kAdvanceH + padX,
                 kBaseline + kDescent + padY);
    EXPECT_GT(boundsOf(whole, kWhite).width(), 0);

    // The ease is made linear so that the position of the wipe can be foretold: at 0.3 the plate
    // has its left edge in place and reaches just to the middle, x 240. The second animator is
    // held at 0, so no white may show yet.
    const Image halfway = deck.with({{"A1 Ease", "Linear"}, {"A1 Progress", "0.3"}, {"A2 Progress", "0"}});
    expectBounds(inkBounds(halfway), inkBounds(whole).left, inkBounds(whole).top, 240,
                 inkBounds(whole).bottom);
    EXPECT_EQ(boundsOf(halfway, kWhite).width(), 0);
    EXPECT_THAT(deck.with({{"A1 Progress", "0"}}), IsBlank());
    // The first animator is still at 0 from the line before and the second is at its end, so only
    // the first animator's wipe can keep the text hidden.
    EXPECT_THAT(deck.with({{"A2 Progress", "1"}, {"Plate", "Off"}}), IsBlank())
        << "without plates it wipes the text";
}

TEST_F(Picture, PlatesFollowTheLinesTheBlockOrTheBox) {
    // The middle line is empty, which tells plates by line from a plate for the whole block.
    // Without side padding, the width of a plate is the width of the text it belongs to.
    Deck deck(module, color("Plate Color", "0") +
                          Settings{{"Text", "HHHH||H"}, {"Plate", "Lines"}, {"Plate Padding X", "0"}});
    // Counts the pixels of row y that are at least half opaque. The range ends at the start of the
    // next row, so the rows must lie one after another in memory and y must not be the last row.
    const auto widthAt = [](const Image& image, int y) {
        return static_cast<double>(
            std::count_if(&image.at(0, y), &image.at(0, y + 1), [](Pixel p) { return p.a >= 128; }));
    };
    const struct {
        Settings settings;
        std::array<double, 3> widths;
    } cases[] = {
        {{}, {4 * kAdvanceH, 0, kAdvanceH}},
        {{{"Plate Width", "Equal"}}, {4 * kAdvanceH, 0, 4 * kAdvanceH}},
        {{{"Plate Width", "Box"}, {"Wrap", "Box"}}, {250, 0, 250}},
        {{{"Plate Width", "Fit Text"}, {"Plate", "Block"}}, {4 * kAdvanceH, 4 * kAdvanceH, 4 * kAdvanceH}},
    };
    // The cases add up on one deck: the last one still wraps to the box set by the case before,
    // and has to name "Fit Text" to get away from the box's width. Rows are sampled at y 87, 135
    // and 183, as lines of 40 px text lie 48 px apart. An empty line has no plate of its own, but
    // a block plate covers it.
    for (const auto& c : cases) {
        const Image picture = deck.with(c.settings);
        for (int line = 0; line < 3; ++line)
            EXPECT_NEAR(widthAt(picture, 135 + 48 * (line - 1)), c.widths[line], 1.5)
                << testing::PrintToString(c.settings);
    }
    // The deck still shows the block plate of the last case. An offset of 25 lifts it by a quarter
    // of the 40 px size, exactly 10 px, so no tolerance is needed.
    const double top = inkBounds(deck.still()).top;
    EXPECT_EQ(inkBounds(deck.with({{"Plate Offset", "25"}})).top, top - 10);
    EXPECT_EQ(boundsOf(deck.with({{"Path", "Wave"}}), kRed).width(), 0) << "bent text has no plates";
}

TEST_F(Picture, NothingIsLeftOutWhoseEffectsReachIntoTheOutput) {
    // A long column and a long row of blocks, each 45 px outside one edge, so that most of the text lies far
    // out of sight and only what the effects spread reaches in, 40 px or more.
    std::string column, row;
    for (int line = 0; line < 300; ++line) {
        column += "\u2588\n";
        row += "\u2588";
    }
    // Positions count four to the pixel: -1140 is 285 px to the left, which takes the centre from
    // 240 to -45, and 720 is 180 px up, from 135 to -45. The angle runs counter-clockwise from the
    // right, so "0" throws a shadow from the left edge into the picture and "-90" throws it down
    // from the top.
    const struct {
        const char* edge;
        Settings place;
        const char* inwards; ///< "Shadow Angle"
        int x, y;            ///< The pixel that has to be lit.
    } edges[] = {
        {"left", {{"Text", column}, {"Position X", "-1140"}}, "0", 2, 135},
        {"right", {{"Text", column}, {"Position X", "1140"}}, "180", kWidth - 3, 135},
        {"top", {{"Text", row}, {"Position Y", "720"}}, "-90", 240, 2},
        {"bottom", {{"Text", row}, {"Position Y", "-720"}}, "90", 240, kHeight - 3},
    };
    const Settings effects[] = {
        {{"Outline", "One Band"}, {"Outline Width", "200"}},
        {{"Glow", "Outer"}, {"Glow Radius", "200"}},
        {{"Shadow", "Drop"}, {"Shadow Distance", "240"}, {"Shadow Softness", "0"}},
        {{"Shadow", "Drop"}, {"Shadow Distance", "120"}, {"Shadow Softness", "60"}, {"Shadow Spread", "60"}},
        {{"Plate", "Block"}, {"Plate Padding X", "150"}, {"Plate Padding Y", "150"}},
        {{"Plate", "Lines"}, {"Plate Padding X", "150"}, {"Plate Padding Y", "150"}, {"Rotation", "1"}},
    };
    for (const auto& edge : edges) {
        Deck deck(module, edge.place + Settings{{"Shadow Angle", edge.inwards}, {"Size", "160"}});
        // The pixel must be empty without effects, or the checks below would prove nothing. ASSERT
        // ends the test here, since they would then be meaningless.
        ASSERT_EQ(deck.still().at(edge.x, edge.y).a, 0) << edge.edge;
        for (const Settings& effect : effects) {
            EXPECT_GT(deck.with(effect).at(edge.x, edge.y).a, 0)
                << edge.edge << " " << testing::PrintToString(effect);
            // Switches off every effect the list uses and undoes its rotation, so that the next
            // one has to light the pixel by itself.
            deck.apply({{"Outline", "Off"},
                        {"Glow", "Off"},
                        {"Shadow", "Off"},
                        {"Plate", "Off"},
                        {"Rotation", "0"}});
        }
    }
}

TEST_F(Picture, TextFollowsArcsCirclesAndWaves) {
    // Full stops mark the path closely: each sits on the baseline and is small enough that bending
    // does not blur where the path runs. A radius of 400 is 100 px.
    Deck deck(module,
              {{"Text", std::string(24, '.')}, {"Anchor V", "First Baseline"}, {"Path Radius", "400"}});
    // A full stop lies on the baseline and is 5 px tall; `above` is a point's height over the path.
    const auto expectOnPath = [&](const Settings& settings, auto above) {
        const Image picture = deck.with(settings);
        // Without enough ink the loop below would find nothing astray and pass, so the line must
        // first prove to be wide.
        EXPECT_GT(inkBounds(picture).width(), 190);
        double furthest = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (picture.at(x, y).a >= 128)
                    furthest = std::max(furthest, std::abs(above(x + 0.5 - 240, y + 0.5 - 135) - 2.5));
        EXPECT_LT(furthest, 3.5) << settings[0].second;
    };
    // The arc is the top of a circle whose centre lies 100 px below the middle, so the text passes
    // through the middle itself. The full circle in the next check has its centre there instead.
    expectOnPath({{"Path", "Arc"}}, [](double x, double y) { return std::hypot(x, y - 100) - 100; });
    expectOnPath({{"Path", "Circle"}}, [](double x, double y) { return std::hypot(x, y) - 100; });
    // Has to come before the wave, as it measures the circle that the deck still shows.
    EXPECT_GT(inkBounds(deck.still()).height(), 200) << "the line goes all the way round";
    // The wave is 200 px long and 15 px high to either side. An offset of a quarter wave puts a
    // trough at the middle: at x 0 the path lies at y 15, below the centre, and at x 100 it lies
    // at y -15.
    expectOnPath({{"Path", "Wave"}, {"Path Offset", "0.25"}},
                 [](double x, double y) { return 15 * std::cos(x / 200 * 2 * std::numbers::pi) - y; });
}

TEST_F(Picture, LinesAndColumnsTakeTheirOwnStyles) {
    // "TT" turns the small h into a capital, so its height can be checked against half the cap
    // height.
    const Settings second = {
        {"L2 Style", "Own"}, {"L2 Size", "50"}, {"L2 Case", "TT"}, {"L2 Align", "Right"}};
    const Image lines = typed("HHHH|h|HH", second + Settings{{"L3 Style", "Own"}, {"L3 Size", "200"}} +
                                               color("L2 Color", "0") + color("L3 Color", "0.5"));
    EXPECT_NEAR(boundsOf(lines, kRed).height(), kCapHeight / 2, 2);
    // The first line, four advances wide, sets the block's right edge at 240 + 60.2. The second
    // line ends there, and at half size its last H keeps only half the bearing, so the ink ends
    // near 298.2.
    EXPECT_NEAR(boundsOf(lines, kRed).right, 240 + 2 * kAdvanceH - kBearingH / 2, 2);
    EXPECT_NEAR(boundsOf(lines, kCyan).height(), 2 * kCapHeight, 2);

    // The text holds a backslash and a t, which stand for the tab between columns. A gap of 100 is
    // 40 px, centred on 240: the first column ends against its left side at 220 and the second
    // starts at 260, each a bearing away in ink.
    const Image table = typed("H\\tHH", Settings{{"Columns", "2 Columns"}, {"Column Gap", "100"}} +
                                            color("C1 Color", "0") + color("C2 Color", "0.5"));
    EXPECT_NEAR(boundsOf(table, kRed).right, 240 - 20 - kBearingH, 2);
    EXPECT_NEAR(boundsOf(table, kCyan).left, 240 + 20 + kBearingH, 2);

    const Image bold = typed("|Bold", {{"Font", "DejaVu Sans / Bold"}});
    EXPECT_THAT(typed("|Bold", {{"L2 Style", "Own"}, {"L2 Font", "Bold"}}), Shows(bold));
}

TEST_F(Picture, FillModesColourTheGlyphsThatTagsLeaveAlone) {
    Deck deck(module, color("Fill Color 2", "0"));
    // Sets the mode back to "Solid" each time, because the loop below leaves another mode on the
    // deck, and the reference must get its colours from the tags alone.
    const auto tagged = [&](const char* text) { return deck.with({{"Fill Mode", "Solid"}, {"Text", text}}); };
    const Image tags = tagged("H{#f00}H{/}H");
    expectBounds(boundsOf(tags, kRed), 240 - kAdvanceH / 2 + kBearingH + 0.5, kBaseline - kCapHeight + 0.5,
                 240 + kAdvanceH / 2 - kBearingH - 0.5, kBaseline - 0.5);
    // Each mode must match a text whose tags spell out the same colours. In the first case the
    // fourth H would be red by its turn, but its own cyan tag wins. The gradient over four
    // characters goes from white to red in thirds, so green and blue fall through 255, 170, 85 and
    // 0, which are ff, aa, 55 and 00.
    for (const auto& [mode, text, same] : {
             std::tuple{"Alternate: Characters", "HHH{#0ff}H", "H{#f00}H{/}H{#0ff}H"},
             {"Alternate: Words", "HH HH HH", "HH {#f00}HH{/} HH"},
             {"Alternate: Lines", "H H|H H", "H H|{#f00}H H"},
             {"Gradient (Characters)", "HHHH", "{#fff}H{#faa}H{#f55}H{#f00}H"},
         }) {
        const Image expected = tagged(same);
        EXPECT_THAT(deck.with({{"Fill Mode", mode}, {"Text", text}}), Shows(expected)) << mode;
    }
}

TEST_F(Picture, EmojiAndCharactersThatTheFontLacksAreDrawn) {
    Deck deck(module, {{"Font File", kCantarell}});
    std::vector<Image> seen;
    // The last is in no font, and shows the missing-glyph box.
    for (const char* text : {"\U0001F600", "\U0001F389", "\u6F22", "\u5B57", "\U0010FFF0"}) {
        const Image picture = deck.with({{"Text", text}});
        EXPECT_GT(inkArea(picture), 30) << text;
        // As the last text shows the missing-glyph box and must differ from all before it, none of
        // the others can have been drawn as that box.
        EXPECT_THAT(seen, testing::Each(DiffersFrom(picture))) << text;
        seen.push_back(picture);
    }
}

/// Lines of `perLine` distinct Chinese characters from `first`, those outside `shown` as ideographic spaces,
/// which a monospaced font sets as wide, so that the lines lie where they lie when all are shown.
std::string chinesePage(char32_t first, int lines, std::pair<int, int> shown = {0, 1 << 30},
                        int perLine = 40) {
    // The character at line n, column k is `first` + perLine * n + k whether or not its line is
    // shown, so pages made with different ranges have the same character in the same place. The
    // range excludes its end: {0, 13} and {13, 25} share no line and together make the whole page.
    // Bars separate the lines, with none after the last.
    std::string text;
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            text += '|';
        for (int k = 0; k < perLine; ++k)
            text::appendUtf8(text, line >= shown.first && line < shown.second
                                       ? first + static_cast<char32_t>(perLine * line + k)
                                       : 0x3000);
    }
    return text;
}

/// The most layers that a texture array of the context has: the pages of the largest atlas.
int mostAtlasPages() {
    GLint most = 0;
    // GL offers no list of its textures, so the low names are tried one by one. This sees only the
    // context that is current and only textures that still exist, so an atlas of a deck already
    // gone does not count.
    for (GLuint name = 1; name < 1000; ++name) {
        if (!glIsTexture(name))
            continue;
        glBindTexture(GL_TEXTURE_2D_ARRAY, name);
        GLint layers = 0;
        // Binding a texture of another kind to the array target fails and leaves the previous one
        // bound. Asking then would count that one again, so the query is skipped, and reading the
        // error also clears it for the next name.
        if (glGetError() == GL_NO_ERROR)
            glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_DEPTH, &layers);
        most = std::max(most, layers);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return most;
}

// The page of 25 lines by 40 has 1,000 characters, more than the 780 or so that one atlas page
// holds, so a second page has to open. Its halves have 520 and 480 characters and each fit one
// page, which makes them a sound reference.
TEST_F(Picture, EveryGlyphInSightIsDrawnHoweverManyThereAre) {
    // Each of the 1,000 characters has a field of the largest level, some 146 texels a side, and about 780 of
    // them fill a page of the largest atlas.
    constexpr int kLines = 25;
    const Settings look = {{"Font", "WenQuanYi Micro Hei Mono"},
                           {"Size", "20"},
                           {"Glow", "Outer"},
                           {"Glow Radius", "20"},
                           {"Glow Strength", "1"}};
    // What the page would be with an atlas large enough: its halves, the other half blank, each fit a page.
    // Where only one half has ink, the glyphs of the other reach too little to change it, so the whole page
    // must be that half there, and without ink where neither has any.
    std::vector<Image> halves;
    // Each half is drawn by a temporary deck that is gone at the end of the statement, so its
    // atlas is not counted later on.
    for (const std::pair<int, int>& half : {std::pair{0, 13}, {13, kLines}})
        halves.push_back(Deck(module, look + Settings{{"Text", chinesePage(0x4E00, kLines, half)}}).still());

    const struct {
        const char* name;
        Settings before;
    } cases[] = {
        {"a new instance", {}},
        // Its fields fill most of the atlas, and have to make way.
        {"after a page of 600 others", {{"Text", chinesePage(0x6000, 15)}}},
    };
    for (const auto& [name, before] : cases) {
        Deck deck(module, look + before);
        // Settings alone put nothing in the atlas; the page has to be drawn once for its fields to
        // take up room.
        if (!before.empty())
            deck.still();
        const Image whole = deck.with({{"Text", chinesePage(0x4E00, kLines)}});
        int inked = 0;
        for (const Pixel& pixel : whole.pixels)
            inked += pixel.a > 0;
        const PartsVerdict verdict = judgeByParts(whole, halves);
        EXPECT_EQ(verdict.wrong, 0) << name;
        // Guards the check above: no wrong pixels would mean little if few could be judged, so the
        // judged ones must number more than nine tenths of those with ink.
        EXPECT_GT(verdict.judged, 0.9 * inked) << name;
        // In the second case 600 old and 1,000 new characters would need three pages at 780 each,
        // so a count of two shows that the old fields gave up their room.
        EXPECT_EQ(mostAtlasPages(), 2) << name << ": pages open only for what is in sight";
    }
}

TEST_F(Picture, ADensePageIsWholeAndStandsStill) {
    // 3,000 distinct characters, whose fields of the largest level fill four pages of the largest atlas and
    // are more than the glyph cache holds at once.
    constexpr int kLines = 30, kPerLine = 100, kParts = 3;
    const Settings look = {{"Font", "WenQuanYi Micro Hei Mono"},
                           {"Size", "16"},
                           {"Leading", "100"},
                           {"Outline", "One Band"},
                           {"Outline Width", "1.5"},
                           {"Glow", "Outer"},
                           {"Glow Radius", "12"}};
    std::vector<Image> parts;
    for (int part = 0; part < kParts; ++part) {
        const std::pair<int, int> lines{part * kLines / kParts, (part + 1) * kLines / kParts};
        parts.push_back(
            Deck(module, look + Settings{{"Text", chinesePage(0x4E00, kLines, lines, kPerLine)}}).still());
    }
    Deck deck(module, look);
    const Image whole = deck.with({{"Text", chinesePage(0x4E00, kLines, {0, kLines}, kPerLine)}});
    EXPECT_EQ(judgeByParts(whole, parts).wrong, 0);
    // A page that is nearly blank must not pass, so ink has to cover more than a quarter of the
    // picture.
    EXPECT_GT(inkArea(whole), 0.25 * kWidth * kHeight);
    // Nothing changes between these frames, so not one pixel may differ. Glyphs that were dropped
    // and made again, or drawn from another place, would show here as flicker.
    for (int frame = 0; frame < 5; ++frame) {
        deck.frame();
        EXPECT_EQ(pixelsApart(deck.picture(), whole, 0), 0) << "frame " << frame;
    }
    EXPECT_EQ(mostAtlasPages(), 4);
}

TEST_F(Picture, AfterABigPageATitleDrawsAsInANewInstanceWhileTheRoomGoesBack) {
    const Settings look = {{"Font", "WenQuanYi Micro Hei Mono"},
                           {"Size", "20"},
                           {"Glow", "Outer"},
                           {"Glow Radius", "20"},
                           {"Glow Strength", "1"}};
    const Settings title = {{"Font", "DejaVu Sans"}, {"Text", "Tonight"}};
    // The title names a font that `look` has already set; the later entry must win, here as on the
    // deck that is changed below.
    const Image expected = Deck(module, look + title).still();
    Deck deck(module, look);
    deck.with({{"Text", chinesePage(0x4E00, 25)}});
    // Without a second page there would be no room to give back, and the rest of the test would
    // show nothing.
    ASSERT_EQ(mostAtlasPages(), 2);
    // Compared for exact equality, not with the Shows matcher that most tests use.
    EXPECT_EQ(deck.with(title), expected);
    int differing = 0;
    // The atlas shrinks from two pages to one at some point during these frames. Every frame is
    // compared, so the one in which fields move is among them, and the differing frames are
    // counted so that a failure tells how many there were.
    for (int frame = 0; frame < 125; ++frame) {
        deck.frame();
        differing += deck.picture() != expected;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(mostAtlasPages(), 1);
}

TEST_F(Picture, AScrambledGlyphIsCentredInThePlaceOfTheOneItHides) {
    const Image scrambled =
        typed("W", {{"A1 Mode", "Constant"}, {"A1 Scramble", "100"}, {"A1 Characters", "Binary"}});
    // Either digit may be drawn, so both are accepted. The picture equals a centred "0" or "1"
    // only if the substitute is centred in the width of the W and not set at its left edge.
    EXPECT_THAT(scrambled, testing::AnyOf(Shows(typed("0")), Shows(typed("1"))));
    const Settings fromText = {
        {"A1 Mode", "Constant"}, {"A1 Scramble", "100"}, {"A1 Characters", "Same as Text"}};
    // A text of one letter repeated offers only that letter as a substitute, so even full
    // scrambling must change nothing.
    EXPECT_THAT(typed("WWW", fromText), Shows(typed("WWW")));
}

TEST_F(Picture, TheGuideOutlinesTheBox) {
    Deck deck(module, {{"Text", "H"}, {"Box Width", "800"}, {"Box Height", "400"}, {"Show Box", "on"}});
    // Unless the text wraps to the box, the guide stays hidden: the ink is that of the H alone,
    // about 22 px wide.
    EXPECT_LT(inkBounds(deck.still()).width(), 30);
    // The box of 800 by 400 is 200 by 100 px, from 140 to 340 and from 85 to 185, and the guide
    // lies one pixel outside it on every side.
    expectBounds(inkBounds(deck.with({{"Wrap", "Box"}})), 139, 84, 341, 186);
}

/// Catches a parameter that is read from the wrong index, or not at all.
TEST_F(Picture, EverySettingThatShouldShowDoes) {
    // The text gives many settings something to act on: "AV" for kerning, "fi" for ligatures, "11"
    // and "0" for figures, tabs for columns, a colour tag, and bars that make three lines for the
    // L2 and L3 settings. A change to this text can leave a setting without visible effect.
    const Settings common = {{"Text", "AV fi 11 a\\tb c\\td|two 0\\tB\\tc e|three {#f00}x\\ty\\tzz"},
                             {"Size", "130"}};
    const Settings effects = {{"Outline", "Two Bands"},
                              {"Outline Width", "8"},
                              {"Plate", "Lines"},
                              {"Plate Border", "8"},
                              {"Plate Color_Bri", "0.6"},
                              {"Shadow", "Drop + Inner"},
                              {"Shadow Distance", "30"},
                              {"Glow", "Outer + Inner"},
                              {"Fill Mode", "Stripes"},
                              {"Text", "Mix|it"},
                              {"Size", "400"}};
    // Wipe, scramble and colour are partly on from the start, because "Wipe From", "Characters"
    // and the hue have nothing to show while these are off.
    const Settings wave = {{"A4 Mode", "Wave"},
                           {"A4 Offset Y", "20"},
                           {"A4 Wipe", "30"},
                           {"A4 Scramble", "50"},
                           {"A4 Color_Alpha", "0.7"}};
    // `context` turns on what the settings in `changes` depend on, such as wrapping for the box or
    // a path for the wave. A new setting belongs in a group whose context makes it visible, and
    // its value must differ from the one it has there.
    const struct {
        Settings context;
        Settings changes;
    } groups[] = {
        {{{"Font", "Inter"}},
         {{"Tracking", "50"},
          {"Case", "TT"},
          {"Leading", "150"},
          {"Align", "Left"},
          {"Thickness", "2"},
          {"Kerning", "off"},
          {"Tabular Figures", "on"},
          {"OpenType Features", "zero"},
          {"| = New Line", "off"},
          {"Color Tags", "off"},
          {"Edge Softness", "3"}}},
        {{}, {{"Ligatures", "off"}}},
        {{{"Wrap", "Box"}, {"Box Height", "400"}},
         {{"Box Width", "1500"}, {"Vertical Align", "Top"}, {"Auto Fit", "Shrink to Box"}}},
        {{{"L2 Style", "Own"}, {"L3 Style", "Own"}},
         {{"L2 Tracking", "50"},
          {"L2 Spacing", "50"},
          {"L3 Font", "Bold"},
          {"L3 Tracking", "50"},
          {"L3 Spacing", "50"},
          {"L3 Align", "Left"},
          {"L3 Case", "TT"}}},
        {{{"Columns", "3 Columns"}, {"Size", "90"}},
         {{"Column Widths", "Fit Content"},
          {"C1 Align", "Left"},
          {"C1 Font", "Bold"},
          {"C2 Case", "tt"},
          {"C2 Size", "50"},
          {"C3 Tracking", "200"},
          {"C3 Font", "Liberation Serif / Regular"}}},
        {effects, {{"Fill Color_Bri", "0.5"},       {"Fill Color 2", "0"},
                   {"Pattern Scale", "50"},         {"Pattern Angle", "0"},
                   {"Pattern Offset", "0.5"},       {"Outline Width", "14"},
                   {"Outline Position", "Inside"},  {"Outline Corners", "Sharp"},
                   {"Outline Color_Bri", "1"},      {"Outline 2 Width", "20"},
                   {"Outline 2 Color_Bri", "0"},    {"Plate Color_Sat", "1"},
                   {"Plate Padding Y", "20"},       {"Plate Radius", "30"},
                   {"Plate Slant", "20"},           {"Plate Border", "20"},
                   {"Plate Border Color_Sat", "1"}, {"Shadow Color_Bri", "1"},
                   {"Shadow Distance", "10"},       {"Shadow Angle", "45"},
                   {"Shadow Softness", "50"},       {"Shadow Spread", "10"},
                   {"Inner Shadow Distance", "25"}, {"Inner Shadow Softness", "40"},
                   {"Inner Shadow Color_Bri", "1"}, {"Glow Color", "0"},
                   {"Glow Radius", "20"},           {"Glow Strength", "0.3"},
                   {"Inner Glow Radius", "5"},      {"Inner Glow Strength", "0.2"},
                   {"Inner Glow Color", "0.7"}}},
        {{{"Fill Mode", "Gradient (Block)"}}, {{"Gradient Angle", "90"}}},
        {{{"Path", "Wave"}}, {{"Wave Height", "20"}, {"Wave Length", "300"}}},
        {{{"3D", "Extrude"}, {"Text", "3D"}, {"Size", "600"}, {"Bevel", "20"}},
         {{"Tilt X", "0"},
          {"Tilt Y", "10"},
          {"Perspective", "90"},
          {"Depth", "10"},
          {"Bevel", "0"},
          {"Side Color_Sat", "1"},
          {"Light Angle", "0"},
          {"Light Height", "5"},
          {"Shading", "0"},
          {"Gloss", "100"}}},
        {wave,
         {{"A4 Progress", "0.3"},
          {"A4 Unit", "Word"},
          {"A4 Order", "Random"},
          {"A4 Spread", "7"},
          {"A4 Range Start", "50"},
          {"A4 Range End", "50"},
          {"A4 Offset X", "20"},
          {"A4 Scale", "50"},
          {"A4 Rotation", "20"},
          {"A4 Skew", "20"},
          {"A4 Spacing", "5"},
          {"A4 Opacity", "50"},
          {"A4 Color", "0.5"},
          {"A4 Thickness", "3"},
          {"A4 Blur", "20"},
          {"A4 Wipe From", "Top"},
          {"A4 Characters", "Digits"}}},
        {{{"A3 Preset", "Fade In, Hold, Out"}, {"A3 Progress", "0.1"}},
         {{"A3 Hold", "10"}, {"A3 Ease", "Bounce"}}},
    };
    for (const auto& group : groups) {
        Deck deck(module, common + group.context);
        const Image before = deck.still();
        for (const auto& [name, value] : group.changes) {
            const bool isText = ffgl::holdsText(module.parameter(name).type);
            // Read before the change below, so that a setting that is not text can be put back to
            // just this value.
            const float old = deck.value(name);
            EXPECT_THAT(deck.with({{name, value}}), DiffersFrom(before)) << name;
            isText ? deck.setText(name, "") : deck.setValue(name, old);
        }
        // Had one change not been undone, every later picture would differ from `before` by that
        // alone and pass. This confirms that each setting was tried from the same starting point.
        EXPECT_THAT(deck.still(), Shows(before));
    }
}

TEST_F(Picture, InstancesInOneContextOrInTwoDoNotDisturbEachOther) {
    const Settings neon = {{"Text", "Neon"}, {"Look", "Neon"}, {"Video", "Over"}};
    const Settings solid = {
        {"Text", "Solid|text"}, {"Size", "400"}, {"Font", "Liberation Serif"}, {"Look", "Retro 3D"}};
    const Settings news = {{"Text", "News"}, {"Look", "News Bar"}};
    // The references come from decks that live alone and are gone after their statement. The count
    // of GL objects must then be zero, which shows that an instance takes everything it made with
    // it.
    const Image neonAlone = Deck(module, neon).still();
    const Image solidAlone = Deck(module, solid).still();
    const Image newsAlone = Deck(module, news).still();
    EXPECT_EQ(liveGlObjects(), 0);

    Deck first(module, neon);
    // Held in an optional so that it can be destroyed while `first` lives on.
    std::optional<Deck> second(std::in_place, module, solid);
    {
        // Declared before `third`, so it is destroyed after it. The loop ends with this context
        // current, and so `third` releases its objects in the context that made them.
        const host::GlContext otherContext;
        Deck third(module, news);
        for (int round = 0; round < 2; ++round) {
            context.makeCurrent();
            EXPECT_THAT(second->still(), ShowsSolid(solidAlone));
            EXPECT_THAT(first.still(), Shows(neonAlone));
            otherContext.makeCurrent();
            EXPECT_THAT(third.still(), Shows(newsAlone));
        }
    }
    // The first context must be current again before `second` is destroyed, as GL deletes by name
    // in whatever context is current. `first` must then still draw correctly, though its neighbour
    // has just released its own objects.
    context.makeCurrent();
    second.reset();
    EXPECT_THAT(first.still(), Shows(neonAlone));
}

TEST_F(Picture, AnExtrudedSolidLooksTheSameWhateverTheInstanceDrewBefore) {
    // What an instance drew before leaves the fields elsewhere in its atlas, and the targets that the
    // instances of a context share larger. Neither may change a pixel, not even one that a ray grazes.
    const Settings text = {{"Text", "The garden"}, {"Size", "160"}};
    const Settings solid = {
        {"Look", "Clean"}, {"3D", "Extrude"}, {"Tilt X", "20"}, {"Tilt Y", "-25"}, {"Depth", "32"}};
    const Image fresh = Deck(module, text + solid).still();
    const struct {
        const char* what;
        Settings history;
    } cases[] = {
        {"flat", {}},
        {"another text", {{"Text", "Garden party|the end"}, {"Size", "300"}}},
        {"tilted", {{"3D", "Tilt"}}},
        {"another look", {{"Look", "Retro 3D"}}},
    };
    // The final settings name every setting that a history touches, so both decks end up with the
    // same ones and any difference comes from what was drawn before. A new history must keep to
    // those settings.
    for (const auto& [what, history] : cases) {
        Deck warm(module, text + history);
        warm.still();
        EXPECT_THAT(warm.with(text + solid), ShowsSolid(fresh)) << what;
    }

    // Nor must a ray that skims a letter's rim on its way to a side take the colour of the face or the side
    // by chance.
    const Settings retro = {
        {"Text", "Solid|text"}, {"Size", "400"}, {"Font", "Liberation Serif"}, {"Look", "Retro 3D"}};
    const Image freshRetro = Deck(module, retro).still();
    // These histories vary only text, size, font and look, the four that `retro` sets again.
    const Settings histories[] = {
        {{"Text", "Garden party|the end"}, {"Size", "300"}},
        {{"Text", "Neon"}, {"Look", "Neon"}},
        {{"Text", "News"}, {"Look", "News Bar"}},
        {{"Text", "lid|Sot"}, {"Size", "250"}, {"Look", "Chrome 3D"}},
        {{"Text", "Quick brown fox"}, {"Font", "Liberation Serif"}},
    };
    for (std::size_t i = 0; i < std::size(histories); ++i) {
        Deck warm(module, histories[i]);
        warm.still();
        EXPECT_THAT(warm.with(retro), ShowsSolid(freshRetro)) << "after history " << i;
    }

    // A deep solid of many small lines, turned and tilted, takes its rays along many rims, where the least
    // difference in a field would show.
    std::string lines;
    for (int k = 1; k <= 120; ++k)
        lines += "Tonight at eight " + std::to_string(k) + "|";
    const Settings dense = {{"Text", lines},  {"Size", "60"},   {"Rotation", "37"}, {"3D", "Extrude"},
                            {"Tilt X", "32"}, {"Tilt Y", "-2"}, {"Depth", "140"},   {"Video", "Off"}};
    const Image freshDense = Deck(module, dense).still();
    // Draws the same characters first, larger and merely tilted, so that the deck comes to the
    // dense solid with an atlas already in use.
    Deck warmDense(module, {{"Text", lines}, {"Size", "300"}, {"3D", "Tilt"}});
    warmDense.still();
    EXPECT_THAT(warmDense.with(dense), ShowsSolid(freshDense));
}

} // namespace
} // namespace support
