/*
 * Provides the offscreen stage on which render tests draw and read back frames. The constructor
 * puts one synthetic square glyph into the atlas, and `square` and `plate` build instances to
 * draw. `render` wipes the canvas, draws with the GL state compared before and after, and reads
 * the viewport back, counting changed pixels around it. The `near` overloads and `shows` turn the
 * colours into test results that name the first mismatch.
 */
#include "tests/render/Stage.h"

#include "kit/StateGuard.h"
#include "render/Texture.h"
#include "tests/support/GlState.h"
#include "typeset/fields/Half.h"

#include <cmath>
#include <sstream>

namespace sdfkit::test {
namespace {

constexpr Size kCanvas{272, 208};
// The components are exact in binary floating point, so `read` can compare untouched pixels with a
// tolerance of 0.
constexpr Color kUntouched{0.25f, 0.5f, 0.75f, 0.125f};

constexpr std::uint64_t kSquareKey = 1;
constexpr int kFieldSide = 96;
constexpr float kSpread = 32;

/// Inside is positive. The channels hold the mitred distance, as those of a real field do around a corner.
std::vector<std::uint16_t> squareField() {
    // Distances here are negative inside the square, whose half side is 20 texels. The median of
    // the first three channels is the mitred distance: x = 3 and y = -5 give 3, -5 and 4, with
    // median 3. The fourth channel is rounded at the corners.
    std::vector<std::uint16_t> texels;
    for (int row = 0; row < kFieldSide; ++row) {
        for (int column = 0; column < kFieldSide; ++column) {
            const float x = std::abs(column + 0.5f - kFieldSide / 2) - 20;
            const float y = std::abs(row + 0.5f - kFieldSide / 2) - 20;
            const float mitred = std::max(x, y);
            const float exact = x > 0 && y > 0 ? std::hypot(x, y) : mitred;
            // The edge is stored as 0.5, and kSpread texels outside it would be 0. `square` must
            // pass the same spread for distances to come out in texels.
            for (const float distance : {x, y, mitred + 1, exact})
                texels.push_back(text::floatToHalf(0.5f - distance / (2 * kSpread)));
        }
    }
    return texels;
}

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << '(' << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace

Color operator*(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

testing::AssertionResult near(Color actual, Color expected, float tolerance) {
    const Color error = actual + expected * -1;
    for (const float part : {error.r, error.g, error.b, error.a}) {
        // Written as a negated `<=` so that a NaN fails too.
        if (!(std::abs(part) <= tolerance)) {
            std::ostringstream message;
            message << actual << " instead of " << expected;
            return testing::AssertionFailure() << message.str();
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult near(const Picture& actual, const Picture& expected, float tolerance) {
    for (int y = 0; y < expected.size.height; ++y) {
        for (int x = 0; x < expected.size.width; ++x) {
            if (auto result = near(actual.at(x, y), expected.at(x, y), tolerance); !result)
                return result << " at " << x << ", " << y;
        }
    }
    return testing::AssertionSuccess();
}

ShapeInstance plate(const Rect& rect, float radius, float slant) {
    const Vec2 half{rect.width() / 2, rect.height() / 2};
    // The slant moves the top and bottom edges sideways, so the quad widens by that much. A plate
    // of 100 × 40 with slant 0.5 gets a half width of 50 + 10 + 30 = 90.
    const Vec2 quad{half.x + std::abs(slant) * half.y + 30, half.y + 30};
    ShapeInstance shape;
    shape.iQuad = {-quad.x, -quad.y, quad.x, quad.y};
    shape.iPosScaleRot = {rect.left + half.x, rect.top + half.y, 1, 0};
    shape.iRest = {rect.left + half.x, rect.top + half.y, 1};
    shape.iBox = {half.x, half.y, radius, slant};
    return shape;
}

// The context is declared first in the class, so it exists before the texture and framebuffer are
// made. The glyph's field covers 1.5 units with 96 texels, which at size 64 is one texel per
// pixel.
Stage::Stage()
    : canvas(makeTexture(kCanvas, kRgba32F, GL_NEAREST)), framebuffer(makeFramebuffer({canvas.get()})) {
    wipe();
    EXPECT_TRUE(renderer.init());
    EXPECT_TRUE(atlas.init(512));
    const std::vector<std::uint16_t> field = squareField();
    atlas.add(kSquareKey, {kFieldSide, kFieldSide, field.data(), -0.75f, -0.75f, 0.75f, 0.75f, 64});
}

// Another context may be current by now, so this one is made current before GL objects are
// deleted. Members go in reverse order of declaration, so the canvas and clips are destroyed while
// the context still exists.
Stage::~Stage() {
    context.makeCurrent();
    atlas.release();
    renderer.release();
}

ShapeInstance Stage::square(float centreX, float centreY) const {
    const AtlasSlot& slot = *atlas.find(kSquareKey);
    ShapeInstance shape;
    shape.iQuad = {slot.left, slot.bottom, slot.right, slot.top};
    shape.iUV = {slot.u0, slot.v0, slot.u1, slot.v1};
    shape.iPosScaleRot = {centreX, centreY, 1, 0};
    shape.iRest = {centreX, centreY, 1};
    shape.iMisc.spreadAtlasPx = kSpread;
    return shape;
}

// The stage owns the texture; the returned name is valid until the stage is destroyed.
std::uint32_t Stage::clip(Size size, const std::vector<Color>& pixels) {
    clips.push_back(makeTexture(size, kRgba32F, GL_LINEAR));
    uploadTexels(clips.back(), {0, 0, size}, kRgba32F, pixels.data());
    return clips.back().get();
}

void Stage::draw(const Scene& scene, Renderer& with) {
    const support::GlState before = support::glState();
    with.render(scene.viewport, framebuffer.get(), scene.glyphs, scene.boxes, scene.transform, scene.style,
                scene.window, atlas.texture(), atlas.size(), scene.view, scene.video);
    EXPECT_EQ(support::glChangesSince(before), "");
}

void Stage::drawGuide(const Scene& scene, const Rect& box) {
    const support::GlState before = support::glState();
    renderer.drawGuide(scene.viewport, framebuffer.get(), scene.transform, box);
    EXPECT_EQ(support::glChangesSince(before), "");
}

Picture Stage::read(const Viewport& viewport) const {
    const ffglkit::StateGuard guard;
    std::vector<Color> all(static_cast<std::size_t>(kCanvas.width) * kCanvas.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.get());
    glReadPixels(0, 0, kCanvas.width, kCanvas.height, GL_RGBA, GL_FLOAT, all.data());

    Picture picture{
        {std::min<int>(viewport.width, kCanvas.width), std::min<int>(viewport.height, kCanvas.height)}, {}};
    int spilled = 0;
    // GL returns the bottom row first, so the rows are walked from the last to the first to put
    // the top row first in the picture.
    for (std::uint32_t y = kCanvas.height; y-- > 0;) {
        for (std::uint32_t x = 0; x < kCanvas.width; ++x) {
            const Color pixel = all[y * kCanvas.width + x];
            // The subtraction is unsigned, so one comparison checks both ends: x = 3 with a
            // viewport at 7 wraps to a huge number and counts as outside.
            if (x - viewport.x < viewport.width && y - viewport.y < viewport.height)
                picture.pixels.push_back(pixel);
            else
                spilled += !near(pixel, kUntouched, 0);
        }
    }
    EXPECT_EQ(spilled, 0) << "pixels outside the viewport were drawn";
    return picture;
}

Picture Stage::render(const Scene& scene) {
    // Without this the frame would blend over the last one, and `read` would count that one's
    // pixels if the viewport had changed.
    wipe();
    draw(scene);
    return read(scene.viewport);
}

void Stage::wipe() const {
    const std::vector<Color> untouched(static_cast<std::size_t>(kCanvas.width) * kCanvas.height, kUntouched);
    uploadTexels(canvas, {0, 0, kCanvas}, kRgba32F, untouched.data());
}

testing::AssertionResult StageTest::shows(std::initializer_list<Probe> probes, float tolerance) {
    // One frame serves all the probes.
    const Picture drawn = picture();
    for (const Probe& probe : probes) {
        if (auto result = near(drawn.at(probe.x, probe.y), probe.color, tolerance); !result)
            return result << " at " << probe.x << ", " << probe.y;
    }
    return testing::AssertionSuccess();
}

} // namespace sdfkit::test
