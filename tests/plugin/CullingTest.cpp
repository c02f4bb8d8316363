/*
 * Draws text through the plug-in's layout, placement and painting steps, with culling switched on
 * or off, and compares the pixels exactly. The frame helper runs those steps by hand in the order
 * they depend on one another, and bothWays repeats it until the glyph cache has nothing left to
 * do. The scenes then vary effects, plates, paths and 3D views. Further tests look at glyphs
 * without ink, at which glyphs the cache holds, and at how the ink's extents come in.
 */
#include "host/GlContext.h"
#include "host/Surface.h"
#include "plugin/TextFonts.h"
#include "plugin/frame/GlyphInk.h"
#include "plugin/frame/Painter.h"
#include "plugin/frame/Settings.h"
#include "plugin/layout/LayoutCache.h"
#include "plugin/layout/TickerLine.h"
#include "plugin/playback/Playback.h"
#include "tests/plugin/Panel.h"
#include "tests/support/Fonts.h"
#include "textinput/Utf8.h"
#include "typeset/fields/GlyphCache.h"

#include <functional>

// Culling leaves out the glyphs and plates that cannot reach the output. Each frame is drawn by one warm
// instance both ways, so that the fields lie in the same places of the atlas, and the pixels must be the
// same.
namespace text {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

using Change = std::function<void(Parameters&)>;

// Copies both values into the function, which is applied later, once the parameters have been
// reset for its scene.
Change set(Param param, float value) {
    return [=](Parameters& params) { params.set(param, value); };
}

template <class Enum>
Change set(Param param, Enum value) {
    // Parameters are stored as floats, so an enumerator goes in as its number.
    return set(param, static_cast<float>(value));
}

/// A colour parameter's hue, saturation, brightness and alpha.
Change color(Param hue, float h, float s, float b, float a) {
    // Relies on the four parts following one another in Param, in the order hue, saturation,
    // brightness, alpha.
    return [=](Parameters& params) {
        for (const auto& [slot, value] : {std::pair{0u, h}, {1u, s}, {2u, b}, {3u, a}})
            params.set(static_cast<Param>(static_cast<unsigned>(hue) + slot), value);
    };
}

/// Lines of different lengths, so that lines out of sight reach farther left and right than those in sight.
/// A tag colours a word far below the output.
std::string runningOrder(int lines) {
    std::string text;
    for (int k = 1; k <= lines; ++k) {
        text += "Line " + std::to_string(k) + " of the evening";
        for (int more = 0; more < k % 4; ++more)
            text += k == lines - 3 && more == 0 ? " {#ff8000}running{/}" : " running order";
        text += '\n';
    }
    return text;
}

/// Short lines, right-aligned, under one long line that lies far above the output.
std::string longFirstLine(int lines) {
    // Only the first line is long, so with right alignment it reaches far to the left of the lines
    // in sight.
    std::string text = "A first line that runs a long way to the left of all the others";
    for (int k = 1; k < lines; ++k)
        text += "\nLine " + std::to_string(k);
    return text;
}

/// One line that winds around an arc many times over.
std::string wordLine(int words) {
    // Five characters a word, so 3000 words make one line of 15000 characters.
    std::string line;
    for (int k = 0; k < words; ++k)
        line += "word ";
    return line;
}

class CullingTest : public Panel {
protected:
    // The order counts: the database must know its files and be ready before the fonts are
    // updated, and the main face exists only after that. The painter is set up in the context that
    // the fixture has already created.
    void SetUp() override {
        database.setFileListOverride({support::kDejaVuSans, support::kDejaVuSansBold});
        ASSERT_TRUE(database.waitUntilReady(20000));
        fonts.update();
        ASSERT_NE(fonts.mainFace(), nullptr);
        ASSERT_TRUE(painter.init());
        // Without scrolling, frames drawn one after another show the same moment and can be
        // compared.
        params.set(Param::ScrollSpeed, 0.0f);
        params.set(Param::Video, 0.0f);
    }
    // Runs before the members are destroyed, so the context still exists when the painter gives up
    // its GL objects.
    void TearDown() override { painter.release(); }

    // Lays out, places, composes and renders one frame and reads it back. The fonts, layouts,
    // painter and target are the fixture's and stay warm from one call to the next.
    host::Image frame(const std::string& text, bool culling) {
        painter.cullForTesting(culling);
        const Output output(kWidth, kHeight);
        FFGLTextureStructTag clipTexture{kWidth, kHeight, kWidth, kHeight, clip.texture};
        FFGLTextureStructTag* inputs[] = {&clipTexture};
        const ProcessOpenGLStructTag record{1, inputs, target.framebuffer};
        Picture picture{output,
                        currentStyle(params, output.scale),
                        currentView(params, output),
                        currentVideo(params, record),
                        currentTransform(params, output),
                        {}};
        LayoutParams layout = currentLayoutParams(params, output.scale, fonts);
        const SharedText words = shareText(text);
        const SharedText& shown =
            params.display() == Display::Ticker ? tickerLine.apply(params, layout, words) : words;
        const std::shared_ptr<TextBlock>& block = layouts.layOut(*fonts.mainFace(), std::move(layout), shown);
        // Needs the font size that the layout arrived at, and changes the style whose reach the
        // placement below depends on. So it stands between the two.
        addExtraReach(picture.style, params, picture.view, block->layout.fontSize, output.scale);
        const Copies copies =
            playback.scroller.place(params, output, block, picture.style.reach(), NextPass::Same);
        // Fills the picture that render then draws; the guide, if the scene shows one, goes over
        // it.
        painter.compose(params, fonts, copies, playback, 0, picture);

        const sdfkit::Viewport viewport{0, 0, kWidth, kHeight};
        painter.render(viewport, target.framebuffer, picture);
        if (params.boxed() && params.on(Param::ShowBox))
            painter.drawGuide(params, block->layout, viewport, target.framebuffer, picture);
        return target.read();
    }

    /// The frame once every field it needs is in the atlas, drawn with and without culling.
    std::pair<host::Image, host::Image> bothWays(const std::string& text) {
        // Drawing both ways asks for the fields that either way needs, and the wait lets the cache
        // finish them. The second round gives a request that depends on the first one's results
        // its turn.
        for (int round = 0; round < 2; ++round) {
            frame(text, false);
            frame(text, true);
            GlyphCache::instance().waitIdle();
        }
        // Drawn and thrown away, so that what the last wait finished is in place before the two
        // frames that count. Those are drawn in the order written, as a braced list is evaluated
        // from left to right.
        frame(text, true);
        return {frame(text, true), frame(text, false)};
    }

    FontDatabase database;
    // Declared before the painter and the surfaces, so that it is destroyed after them.
    host::GlContext context;
    TextFonts fonts{params, database};
    LayoutCache layouts;
    TickerLine tickerLine;
    Playback playback;
    Painter painter;
    host::Surface clip{host::Image(kWidth, kHeight, {0, 100, 200, 255})};
    host::Surface target{host::Image(kWidth, kHeight)};
};

// Counts exact differences without a tolerance, so one step in one channel is enough. Both images
// must have the same size.
int differingPixels(const host::Image& a, const host::Image& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        count += a.pixels[i] != b.pixels[i];
    return count;
}

// A pixel counts as inked if its alpha is above zero, whatever its colour.
int inkedPixels(const host::Image& image) {
    int count = 0;
    for (const host::Pixel& pixel : image.pixels)
        count += pixel.a > 0;
    return count;
}

TEST_F(CullingTest, WhatIsLeftOutChangesNoPixel) {
    // Changes are applied in the order listed, so a scene can take this shadow and then override
    // part of it: the sharp one sets the softness of 200 back to 0.
    const Change dropShadow = [](Parameters& panel) {
        panel.set(Param::Shadow, OuterSide);
        panel.set(Param::ShadowDistance, 400.0f);
        panel.set(Param::ShadowAngle, 160.0f);
        panel.set(Param::ShadowSoftness, 200.0f);
        panel.set(Param::ShadowSpread, 40.0f);
    };
    const Change linePlates = [](Parameters& panel) {
        panel.set(Param::Plate, PlateMode::Lines);
        panel.set(Param::PlateRadius, 60.0f);
        panel.set(Param::PlateSlant, 20.0f);
        panel.set(Param::PlateBorder, 30.0f);
        panel.set(Param::PlatePaddingY, 30.0f);
    };
    // A scene that names no count or text gets 90 lines of the running order. The count means
    // words where the text is wordLine.
    const struct Scene {
        const char* name;
        std::vector<Change> changes;
        int lines = 90;
        std::string (*text)(int) = runningOrder;
    } scenes[] = {
        {"a shadow margin from a line out of sight",
         {set(Param::Align, 2.0f), dropShadow, set(Param::ShadowAngle, 0.0f), set(Param::PositionX, 400.0f)},
         40,
         longFirstLine},
        {"plain", {}},
        {"across the left edge", {set(Param::PositionX, -900.0f), set(Param::Align, 0.0f)}},
        {"two outlines and both glows",
         {set(Param::Outline, OutlineMode::TwoBands), set(Param::OutlineWidth, 30.0f),
          set(Param::Outline2Width, 20.0f), set(Param::Glow, OuterSide | InnerSide),
          set(Param::GlowRadius, 200.0f), set(Param::InnerGlowRadius, 40.0f)}},
        {"a wide drop shadow from far off", {dropShadow}},
        {"a sharp drop shadow",
         {dropShadow, set(Param::ShadowSoftness, 0.0f), set(Param::ShadowAngle, -90.0f)}},
        {"an inner shadow",
         {set(Param::Shadow, InnerSide), set(Param::InnerShadowDistance, 200.0f),
          set(Param::InnerShadowSoftness, 60.0f)}},
        {"turned, with a shadow", {dropShadow, set(Param::Rotation, 17.0f)}},
        {"line plates", {linePlates}},
        {"line plates of equal width, turned",
         {linePlates, set(Param::PlateWidth, PlateWidth::Equal), set(Param::Rotation, -8.0f), dropShadow}},
        {"a block plate", {set(Param::Plate, PlateMode::Block), set(Param::PlateRadius, 30.0f)}},
        {"line colours and tags", {color(lineParam(0, LineSlot::Color), 0.3f, 1, 1, 1)}},
        {"alternate words", {set(Param::FillMode, FillMode::AlternateWords)}},
        {"a box and its guide",
         {set(Param::Wrap, Wrap::Box), set(Param::BoxWidth, 1400.0f), set(Param::ShowBox, 1.0f),
          set(Param::PositionY, 300.0f)}},
        {"the clip over, with a shadow", {set(Param::Video, 1.0f), dropShadow}},
        {"tilted", {set(Param::View3D, 1.0f), set(Param::TiltX, 35.0f), set(Param::TiltY, -20.0f)}},
        {"extruded",
         {set(Param::View3D, 2.0f), set(Param::TiltY, 30.0f), set(Param::Depth, 300.0f), dropShadow}},
        {"a long text, tilted", {set(Param::View3D, 1.0f), set(Param::TiltX, 40.0f)}, 20000},
        {"a long text, extruded", {set(Param::View3D, 2.0f), set(Param::TiltY, 30.0f)}, 20000},
        {"a long text on a wave", {set(Param::Path, 3.0f)}, 20000},
        {"a long text on an arc", {set(Param::Path, 1.0f)}, 20000},
        {"a long text on a circle", {set(Param::Path, 2.0f)}, 20000},
        {"on an arc", {set(Param::Path, 1.0f), set(Param::PathRadius, 900.0f)}, 40},
        {"on a circle", {set(Param::Path, 2.0f), set(Param::PathRadius, 600.0f)}, 40},
        {"on a wave", {set(Param::Path, 3.0f), set(Param::WaveHeight, 200.0f)}, 40},
        {"a long line on an arc", {set(Param::Path, 1.0f)}, 3000, wordLine},
        {"a long line on a wide arc",
         {set(Param::Path, 1.0f), set(Param::PathRadius, 4000.0f)},
         3000,
         wordLine},
        {"a long line on a wide arc above it, turned on",
         {set(Param::Path, 1.0f), set(Param::PathRadius, -3000.0f), set(Param::PathOffset, 0.3f),
          set(Param::PositionY, -300.0f)},
         3000,
         wordLine},
        {"a long line on a small circle",
         {set(Param::Path, 2.0f), set(Param::PathRadius, 800.0f)},
         3000,
         wordLine},
        {"a long line on a wide circle, turned on",
         {set(Param::Path, 2.0f), set(Param::PathRadius, 1600.0f), set(Param::PathOffset, 0.15f),
          set(Param::PositionY, 1400.0f)},
         3000,
         wordLine},
        {"a long line on a wide circle that turns the other way",
         {set(Param::Path, 2.0f), set(Param::PathRadius, -1600.0f), set(Param::PositionY, -1400.0f)},
         3000,
         wordLine},
        {"a long line on a wide arc, extruded, in alternate colours",
         {set(Param::Path, 1.0f), set(Param::PathRadius, 4000.0f), set(Param::View3D, 2.0f),
          set(Param::TiltY, 30.0f), set(Param::FillMode, FillMode::AlternateCharacters)},
         3000,
         wordLine},
        {"a long line on a small circle, tilted",
         {set(Param::Path, 2.0f), set(Param::PathRadius, 800.0f), set(Param::View3D, 1.0f),
          set(Param::TiltX, 35.0f)},
         3000,
         wordLine},
        {"on a wave, extruded",
         {set(Param::Path, 3.0f), set(Param::WaveHeight, 150.0f), set(Param::View3D, 2.0f),
          set(Param::TiltY, -25.0f)},
         40},
        {"ticker", {set(Param::Display, Display::Ticker), set(Param::ScrollPosition, 0.3f), dropShadow}, 20},
        {"roll", {set(Param::Display, Display::Roll), set(Param::ScrollPosition, 0.4f), linePlates}},
    };
    for (const Scene& scene : scenes) {
        // Each scene starts from the defaults, so nothing carries over from the one before. That
        // also undoes the two settings of SetUp, which are made again below.
        for (unsigned index = 0; index < kParamCount; ++index)
            params.setDefault(static_cast<Param>(index));
        params.set(Param::ScrollSpeed, 0.0f);
        params.set(Param::Video, 0.0f);
        for (const Change& change : scene.changes)
            change(params);
        const auto [culled, whole] = bothWays(scene.text(scene.lines));
        // At least a twentieth of the output, 6480 of 129600 pixels, must carry ink. Two empty
        // pictures would also be equal and prove nothing. The frame without culling is measured,
        // so that a fault in culling cannot hide here.
        EXPECT_GT(inkedPixels(whole), kWidth * kHeight / 20) << scene.name;
        EXPECT_EQ(differingPixels(culled, whole), 0) << scene.name;
    }
}

TEST_F(CullingTest, AGlyphWithoutInkNeverShrinksTheEffects) {
    // An outline and a glow this wide need a long reach. The tiny sizes below give a glyph's field
    // a short one, which would cut the effect on the whole text if a glyph without ink were
    // counted.
    const Change wideOutline = [](Parameters& panel) {
        panel.set(Param::Outline, OutlineMode::OneBand);
        panel.set(Param::OutlineWidth, 100.0f);
    };
    const Change wideGlow = [](Parameters& panel) {
        panel.set(Param::Glow, OuterSide);
        panel.set(Param::GlowRadius, 300.0f);
    };
    const Change tinyLine2 = [](Parameters& panel) {
        panel.set(Param::L2Style, LineStyleMode::Own);
        // Index 0 is the second line here, the one that L2Style switches to its own style, while
        // columnParam below takes 1 for the second column.
        panel.set(lineParam(0, LineSlot::Size), 5.0f);
    };
    const Change tinyColumn2 = [](Parameters& panel) {
        panel.set(Param::Columns, 2.0f);
        panel.set(columnParam(1, ColumnSlot::Size), 5.0f);
    };
    // A roll is seen through its window, and an animator moves every glyph.
    const Change animatedRoll = [&](Parameters& panel) {
        // Keeps the tiny second line and adds the window and the movement, two further ways in
        // which a glyph's place in the output is decided.
        tinyLine2(panel);
        panel.set(Param::Display, Display::Roll);
        panel.set(Param::ScrollPosition, 0.5f);
        panel.set(animator(0, Slot::Mode), 6.0f);
        panel.set(animator(0, Slot::OffsetX), 3.0f);
    };
    const struct Arrangement {
        const char* name;
        Change change;
        const char* separator;
    } arrangements[] = {{"a line", tinyLine2, "\n"},
                        {"a column", tinyColumn2, "\t"},
                        {"a line of an animated roll", animatedRoll, "\n"}};
    // Characters that shape to a glyph without an outline: a zero-width space, a soft hyphen, a word joiner,
    // a zero-width joiner, a byte-order mark and a combining grapheme joiner.
    const std::pair<const char*, const char*> inkless[] = {{"\u200B", "U+200B"}, {"\u00AD", "U+00AD"},
                                                           {"\u2060", "U+2060"}, {"\u200D", "U+200D"},
                                                           {"\uFEFF", "U+FEFF"}, {"\u034F", "U+034F"}};
    // Two effects, three arrangements and six characters make 36 comparisons, each against a
    // picture drawn for its effect and arrangement.
    for (const Change& effect : {wideOutline, wideGlow})
        for (const Arrangement& arrangement : arrangements) {
            for (unsigned index = 0; index < kParamCount; ++index)
                params.setDefault(static_cast<Param>(index));
            params.set(Param::ScrollSpeed, 0.0f);
            params.set(Param::Video, 0.0f);
            effect(params);
            arrangement.change(params);
            // Without the character the line or column is empty, and the block is laid out the same.
            const std::string empty = std::string("Hello") + arrangement.separator;
            // The frame without culling, so the reference does not depend on what is being tested.
            const host::Image expected = bothWays(empty).second;
            for (const auto& [character, codePoint] : inkless) {
                const auto [culled, whole] = bothWays(empty + character);
                const std::string name = std::string(arrangement.name) + " of " + codePoint;
                // The first check sets culling against no culling with the character present. The
                // second sets it against the text without the character, and so catches an effect
                // that shrank both ways alike.
                EXPECT_EQ(differingPixels(culled, whole), 0) << name;
                EXPECT_EQ(differingPixels(culled, expected), 0) << name;
            }
        }
}

TEST_F(CullingTest, OnlyTheGlyphsInSightGetAField) {
    // 40 lines of 12 characters that occur once each, of which only the middle lines are in sight. With a
    // glow, so that the effects depend on how far the fields of the glyphs out of sight reach.
    constexpr int kLines = 40, kPerLine = 12;
    // The 480 characters run from U+0100 to U+02DF. As none occurs twice, a field in the cache
    // belongs to one line alone.
    constexpr char32_t kFirst = U'\u0100';
    std::string text;
    for (int line = 0; line < kLines; ++line) {
        for (int i = 0; i < kPerLine; ++i)
            appendUtf8(text, kFirst + line * kPerLine + i);
        text += '\n';
    }
    params.set(Param::Glow, OuterSide);
    params.set(Param::GlowRadius, 20.0f);
    // Only culled frames are drawn here. A single frame without culling would ask for the glyphs
    // of all lines and spoil the count, which is why bothWays comes after it.
    for (int round = 0; round < 3; ++round) {
        frame(text, true);
        GlyphCache::instance().waitIdle();
    }
    const FontFace& face = *fonts.mainFace();
    // Counts the fields of a line over all levels. The expected 12 for 12 characters means one
    // level for each glyph.
    const auto held = [&](int line) {
        int count = 0;
        for (int i = 0; i < kPerLine; ++i)
            for (int level = 0; level <= kLastLevel; ++level)
                count +=
                    GlyphCache::instance().holds(std::const_pointer_cast<FontFace>(face.shared_from_this()),
                                                 face.nominalGlyph(kFirst + line * kPerLine + i), level);
        return count;
    };
    const struct {
        int line;
        bool inSight;
    } lines[] = {{0, false}, {5, false}, {kLines / 2, true}, {kLines - 1, false}};
    for (const auto& [line, inSight] : lines)
        EXPECT_EQ(held(line), inSight ? kPerLine : 0) << "line " << line;

    const auto [culled, whole] = bothWays(text);
    EXPECT_EQ(differingPixels(culled, whole), 0);
    EXPECT_GT(inkedPixels(culled), 0);
}

TEST_F(CullingTest, TheInkOfEveryGlyphComesInAsTheCacheFindsItsExtent) {
    // Characters that nothing else here asks for, so that the cache knows none of their extents yet; a tiny
    // second line, whose fields carry the effects least far; and a glyph without ink.
    constexpr char32_t kFirst = U'\u0410';
    // Three lines of 16 characters, from U+0410 to U+043F. The zero-width space ends the second
    // line, which is the tiny one.
    std::string text;
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < 16; ++i)
            appendUtf8(text, kFirst + line * 16 + i);
        text += line == 1 ? "\u200B\n" : "\n";
    }
    params.set(Param::Glow, OuterSide);
    params.set(Param::GlowRadius, 40.0f);
    params.set(Param::L2Style, LineStyleMode::Own);
    params.set(lineParam(0, LineSlot::Size), 5.0f);
    const Output output(kWidth, kHeight);
    const std::shared_ptr<TextBlock>& block =
        layouts.layOut(*fonts.mainFace(), currentLayoutParams(params, output.scale, fonts), shareText(text));
    // The starting point for the limits compared at the end, made from the effects' reach and the
    // block's font size.
    const FieldLevels levels(params, currentStyle(params, output.scale).reach(), block->layout.fontSize);

    GlyphInk ink;
    // The first update meets extents that the cache does not know yet, so it stays incomplete.
    // After the wait, a second update with the same block and levels has to find them all.
    ink.update(block, fonts, levels);
    EXPECT_FALSE(ink.complete());
    GlyphCache::instance().waitIdle();
    ink.update(block, fonts, levels);
    ASSERT_TRUE(ink.complete());

    // Each as the cache tells it, and the effects as far as the fields of the glyphs with ink carry them.
    FieldLevels expected = levels;
    for (std::size_t i = 0; i < block->layout.glyphs.size(); ++i) {
        const GlyphInk::Field& field = ink.fieldOf(i);
        const auto face = std::const_pointer_cast<FontFace>(field.ask.face->shared_from_this());
        EXPECT_EQ(field.ask.extent, GlyphCache::instance().extent(face, field.ask.glyph, field.ask.level))
            << "glyph " << i;
        // A glyph without ink is passed over. Counted in, the zero-width space on the tiny line
        // could hold the effects back.
        if (field.inked())
            expected.use(field.ask.level, block->layout.glyphs[i].scale);
    }
    FieldLevels noted = levels;
    ink.useInked(noted);
    // Without this, two limits that are both missing would compare equal and the last check would
    // pass for nothing.
    ASSERT_TRUE(expected.limit().has_value());
    EXPECT_EQ(noted.limit(), expected.limit());
}

} // namespace
} // namespace text
