#pragma once

#include "host/GlContext.h"
#include "render/Atlas.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace sdfkit::test {

inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};

Color operator*(Color color, float k);
Color operator+(Color a, Color b);

/// What half floats and 8-bit tints may cost.
inline constexpr float kTolerance = 0.01f;

testing::AssertionResult near(Color actual, Color expected, float tolerance = kTolerance);

/// The pixels of a viewport, as far as the stage's framebuffer has them; top row first.
struct Picture {
    Size size;
    std::vector<Color> pixels;

    Color at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * size.width + x); }
};

testing::AssertionResult near(const Picture& actual, const Picture& expected, float tolerance = kTolerance);

/// The arguments of one frame: plain white shapes, with the anchor in the corner so that block px are the
/// picture's. The viewport does not start at the framebuffer's origin.
struct Scene {
    Viewport viewport{7, 5, 200, 160};
    std::vector<ShapeInstance> glyphs, boxes;
    BlockTransform transform{.size = 64, .right = 200, .bottom = 160};
    Style style = [] {
        Style plain;
        plain.shadow.a = 0;
        return plain;
    }();
    Window window;
    View3D view;
    VideoInput video;
};

/// A plate with room for 30 px of effects.
ShapeInstance plate(const Rect& rect, float radius = 0, float slant = 0);

/// A renderer with an atlas and a float framebuffer, in a context of its own.
class Stage {
public:
    Stage();
    ~Stage();

    /// A glyph that is a square of 40 px at size 64, with an exact field for 28 px around it.
    ShapeInstance square(float centreX, float centreY) const;
    /// A texture of these pixels, bottom row first.
    std::uint32_t clip(Size size, const std::vector<Color>& pixels);

    /// These fail the test when the call leaves a GL error or changed state behind, and `read` does when a
    /// pixel outside the viewport has changed.
    void draw(const Scene& scene) { draw(scene, renderer); }
    void draw(const Scene& scene, Renderer& with);
    void drawGuide(const Scene& scene, const Rect& box);
    Picture read(const Viewport& viewport) const;
    Picture render(const Scene& scene);

    host::GlContext context;
    Renderer renderer;
    Atlas atlas;

private:
    void wipe() const;

    ffglkit::GlTexture canvas;
    ffglkit::GlFramebuffer framebuffer;
    std::vector<ffglkit::GlTexture> clips;
};

/// A stage and a scene to change.
class StageTest : public testing::Test, protected Stage {
protected:
    Scene scene;
    Style& style = scene.style;

    /// A pixel, and the premultiplied colour that it must have.
    struct Probe {
        int x, y;
        Color color;
    };

    Picture picture() { return render(scene); }
    /// Draws the scene and checks the probes.
    testing::AssertionResult shows(std::initializer_list<Probe> probes, float tolerance = kTolerance);
};

} // namespace sdfkit::test
