#pragma once

#include "plugin/frame/GlyphInstances.h"
#include "plugin/frame/Plates.h"
#include "plugin/frame/WholeText.h"
#include "render/Renderer.h"

namespace text {

/// What one frame draws, apart from its shapes.
struct Picture {
    Output output;
    sdfkit::Style style;
    sdfkit::View3D view;
    sdfkit::VideoInput video;
    sdfkit::BlockTransform transform;
    sdfkit::Window window;
};

/// Takes a frame from the copies of its text to pixels. It owns the instance's GL objects, and lists that
/// keep their memory from frame to frame.
class Painter {
public:
    /// Both need the host's context current; `release` may be repeated.
    bool init();
    void release();

    /// Turns the copies into tinted, animated glyphs and plates, and fits `picture` to them.
    void compose(const Parameters& params, const TextFonts& fonts, const Copies& copies,
                 const Playback& playback, double beats, Picture& picture);
    /// For a frame without text.
    void composeNothing();

    void render(const sdfkit::Viewport& viewport, std::uint32_t framebuffer, const Picture& picture);
    /// Outlines the layout box.
    void drawGuide(const Parameters& params, const LayoutResult& layout, const sdfkit::Viewport& viewport,
                   std::uint32_t framebuffer, const Picture& picture);

    /// For tests: with culling off, every glyph and plate goes to the renderer, as far as a window lets it.
    void cullForTesting(bool on) { culling = on; }

private:
    /// Keeps `inks` up to date with the texts, while a frame that leaves glyphs out needs them.
    void followInk(bool needed, const Copies& copies, const TextFonts& fonts, const FieldLevels& levels);
    /// Tells the renderer what the shapes that were left out hold.
    void describeWhole(bool glyphsLeftOut, const std::shared_ptr<TextBlock>& block,
                       const GlyphInstances::Inputs& inputs, const FieldLevels& levels, const Tints& tints,
                       const Picture& picture);

    Animation animation;
    Plates plates;
    GlyphScene scene;
    /// Of the current text and the outgoing one.
    std::array<GlyphInk, 2> inks;
    GlyphInstances glyphs;
    GlyphFields fields;
    std::vector<sdfkit::ShapeInstance> glyphInstances;
    std::vector<sdfkit::ShapeInstance> plateInstances;
    WholeGlyphs wholeGlyphs;
    sdfkit::WholeScene whole;
    bool wholeGiven = false;
    bool culling = true;
    sdfkit::Renderer renderer;
};

} // namespace text
