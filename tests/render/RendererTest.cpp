/*
 * Tests the renderer as a whole: what it draws must depend on the scene alone, and the host's GL
 * state must come out as it went in. busyScene supplies a frame that exercises many effects at
 * once, and most tests draw it twice under different conditions and compare the pictures.
 * HostTarget stands in for a host's framebuffer, and Vandal spoils scenes with extreme values.
 * Textures belong to a GL context, so a scene built from one Stage is drawn with that Stage.
 */
#include "render/Renderer.h"

#include "kit/StateGuard.h"
#include "tests/render/Stage.h"
#include "tests/support/GlState.h"
#include "tests/support/HostLogCapture.h"

#include <gmock/gmock.h>

#include <limits>
#include <random>

namespace sdfkit::test {
namespace {

/// Uses every pass, and reads the layers away from its shapes: at LED centres and at the inner shadow's
/// offset.
Scene busyScene(Stage& stage, ViewMode mode) {
    Scene scene;
    scene.transform = {
        .x = 60, .y = 70, .rotation = 0.2f, .size = 64, .left = -40, .top = -40, .right = 60, .bottom = 40};
    scene.glyphs = {stage.square(-45, 0), stage.square(0, 5)};
    // Overlapping shapes of unequal opacity need more than one layer, so this scene also covers
    // the layering.
    scene.glyphs[1].iMisc.alpha = 0.6f;
    scene.boxes = {plate({-40, -10, 40, 20}, 5), plate({-20, 10, 10, 40}, 5)};
    Style& style = scene.style;
    style.fillKind = FillKind::Led;
    style.patternScale = 16;
    style.outlineWidth = 3;
    style.outline = kRed;
    style.plate = kBlue;
    style.plateRadius = 5;
    style.glowRadius = 10;
    style.glowStrength = 1;
    style.innerShadow = kGreen;
    style.innerShadowOffset = {-130, 0};
    style.shadow = kBlack;
    style.shadowOffset = {15, 10};
    style.shadowBlur = 45;
    scene.view = {
        .mode = mode, .tiltY = 0.5f, .focal = 400, .depth = 20, .bevel = 2, .side = kRed, .shading = 0.5f};
    scene.video = {VideoMode::Over, stage.clip({2, 1}, {kGreen * 0.5f, kClear})};
    return scene;
}

constexpr ViewMode kViewModes[] = {ViewMode::Off, ViewMode::Tilt, ViewMode::Extrude};

using RendererTest = StageTest;

TEST_F(RendererTest, WithoutShapesOrAtlasTheViewportIsTransparent) {
    EXPECT_TRUE(shows({{0, 0, kClear}, {199, 159, kClear}}));
    scene.glyphs = {square(40, 40)};
    scene.boxes = {plate({100, 100, 140, 140})};
    atlas.release();
    // Without an atlas the glyph is left out, but boxes need none and are still drawn.
    EXPECT_TRUE(shows({{40, 40, kClear}, {120, 120, kWhite}}));
}

TEST(RendererHistoryTest, APictureOwesNothingToEarlierFramesOrOtherRenderers) {
    for (const ViewMode mode : kViewModes) {
        Stage stage;
        const Scene scene = busyScene(stage, mode);
        // This picture comes from a renderer that has drawn nothing else yet, so it serves as the
        // reference for the same scene after the litter.
        const Picture first = stage.render(scene);

        // Another renderer enlarges the shared targets and leaves something in every texel of every one.
        Scene litter;
        litter.viewport = {0, 0, 333, 401};
        for (int i = 0; i < 4; ++i) {
            ShapeInstance& glyph = litter.glyphs.emplace_back(stage.square(150, 200));
            // A square of 40 scaled by 20 or more covers the whole viewport. Four different
            // opacities keep the glyphs from merging, so that each takes a layer of its own.
            glyph.iPosScaleRot.scale = glyph.iMisc.pxPerAtlasPx = 20.0f + i;
            glyph.iMisc.alpha = 1 - 0.1f * i;
        }
        litter.boxes.assign(2, plate({-300, -300, 700, 700}));
        litter.boxes[1].iTint.amount = 1;
        litter.style.shadow = kWhite;
        litter.style.shadowBlur = 5;
        Renderer other;
        ASSERT_TRUE(other.init());
        // The flat view and the view under test are both drawn, since a mode may use targets that
        // another leaves alone.
        for (const ViewMode litterMode : {ViewMode::Off, mode}) {
            litter.view.mode = litterMode;
            stage.draw(litter, other);
        }
        // The stage's renderer is still alive here, so the shared targets outlive this release,
        // with the litter in them.
        other.release();

        EXPECT_TRUE(near(stage.render(scene), first, 0.002f)) << static_cast<int>(mode);
    }
}

TEST(RendererStateTest, TheHostsStateNeitherMattersNorChanges) {
    for (const ViewMode mode : kViewModes) {
        Picture pictures[2];
        for (const bool disturbed : {false, true}) {
            Stage stage;
            const Scene scene = busyScene(stage, mode);
            if (disturbed)
                support::disturbGlState();
            // The state is recorded after it was disturbed, so the comparison asks for the host's
            // own values back, not for GL's defaults. It spans the renderer's whole life: init,
            // drawing, the guide and release.
            const support::GlState before = support::glState();
            ASSERT_TRUE(stage.renderer.init());
            stage.draw(scene);
            stage.drawGuide(scene, {0, 0, 50, 50});
            stage.renderer.release();
            EXPECT_EQ(support::glChangesSince(before), "");
            pictures[disturbed] = stage.read(scene.viewport);
        }
        EXPECT_TRUE(near(pictures[1], pictures[0], 0));
    }
}

/// A host's own framebuffer of 8-bit colour, with depth and stencil, as hosts make them.
class HostTarget {
public:
    HostTarget(GLenum colorFormat, int samples) {
        // Colour and depth go through the same helper because a framebuffer is complete only if
        // all its attachments have the same number of samples. With 0 samples the storage is an
        // ordinary one.
        const auto storage = [&](const ffglkit::GlRenderbuffer& buffer, GLenum format) {
            glBindRenderbuffer(GL_RENDERBUFFER, buffer.get());
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, kSide, kSide);
        };
        storage(color, colorFormat);
        storage(depthStencil, GL_DEPTH24_STENCIL8);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil.get());
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);

        // Multisampled pixels cannot be read directly, so a second framebuffer with plain 8-bit
        // colour receives a resolved copy.
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSide, kSide);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor.get());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    /// Grey, with a stencil of 0, in GL's default state.
    void clear() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
        glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // GL's default clear colour is put back, so that the draw that follows starts from default
        // state unless a leftover is applied on purpose.
        glClearColor(0, 0, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    /// In whatever state the context is.
    void draw(Stage& stage, const Scene& scene) const {
        const support::GlState before = support::glState();
        // The renderer is called directly, since the picture has to land in this framebuffer.
        stage.renderer.render({0, 0, kSide, kSide}, framebuffer.get(), scene.glyphs, scene.boxes,
                              scene.transform, scene.style, scene.window, stage.atlas.texture(),
                              stage.atlas.size(), scene.view, scene.video);
        EXPECT_EQ(support::glChangesSince(before), "");
    }

    /// In GL's default state.
    std::vector<std::uint8_t> read() const {
        const ffglkit::StateGuard guard;
        // A scissor rectangle would also cut the blit below and leave part of the copy stale.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.get());
        // Resolving samples requires source and destination rectangles of the same size, which is
        // why both framebuffers share kSide.
        glBlitFramebuffer(0, 0, kSide, kSide, 0, 0, kSide, kSide, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.get());
        // Rows of 4 * 200 bytes fit GL's default pack alignment of 4, so the pixels arrive without
        // padding.
        std::vector<std::uint8_t> pixels(4 * kSide * kSide);
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    static constexpr int kSide = 200;

    ffglkit::GlRenderbuffer color = ffglkit::GlRenderbuffer::generate();
    ffglkit::GlRenderbuffer depthStencil = ffglkit::GlRenderbuffer::generate();
    ffglkit::GlFramebuffer framebuffer = ffglkit::GlFramebuffer::generate();
    ffglkit::GlRenderbuffer resolvedColor = ffglkit::GlRenderbuffer::generate();
    ffglkit::GlFramebuffer resolved = ffglkit::GlFramebuffer::generate();
};

// Both pictures must have the same size. The bytes are widened to int before subtraction, so 10 -
// 250 counts as 240 and does not wrap round.
int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

TEST(RendererStateTest, NoLeftoverOfACarelessHostChangesThePicture) {
    Stage stage;
    Scene scene = busyScene(stage, ViewMode::Off);
    // Overlapping shapes of differing opacity are peeled by their depth.
    scene.glyphs.push_back(stage.square(15, 15));
    scene.glyphs.back().iMisc.alpha = 0.3f;
    const struct {
        const char* name;
        GLenum format;
        int samples;
    } targets[] = {{"RGBA8", GL_RGBA8, 0}, {"sRGB", GL_SRGB8_ALPHA8, 0}, {"multisampled", GL_RGBA8, 4}};
    for (const auto& [name, format, samples] : targets) {
        const HostTarget target(format, samples);
        // Each target gets its own reference, because sRGB encoding and resolving can yield other
        // bytes than a plain target does.
        target.clear();
        target.draw(stage, scene);
        const std::vector<std::uint8_t> clean = target.read();
        for (const support::Leftover& leftover : support::carelessLeftovers()) {
            // The order matters: clear() and read() expect default state, so the leftover is
            // applied after the one and undone before the other. Only the drawing in between sees
            // it.
            target.clear();
            leftover.apply();
            target.draw(stage, scene);
            support::undoLeftovers();
            EXPECT_EQ(largestDifference(target.read(), clean), 0) << leftover.name << " into " << name;
        }
    }
}

TEST_F(RendererTest, AContextSharesItsObjectsAndTheLastReleaseDeletesThem) {
    scene = busyScene(*this, ViewMode::Extrude);
    renderer.release();
    const int without = support::liveGlObjects();
    // Drawing with a released renderer must do no harm; an object leaked here would show in the
    // final count.
    draw(scene);
    ASSERT_TRUE(renderer.init());
    // A second init() must not take a second share, or the single release at the end would leave
    // objects behind.
    ASSERT_TRUE(renderer.init());
    const Picture alone = picture();
    // Counted after a picture was drawn, so that targets created on demand are included.
    const int withOne = support::liveGlObjects();

    Renderer second;
    ASSERT_TRUE(second.init());
    draw(scene, second);
    // For example, if the first renderer added 60 objects, the second must add fewer than 20.
    EXPECT_LT(support::liveGlObjects() - withOne, (withOne - without) / 3)
        << "neither programs nor targets again";
    second.release();
    // Releasing twice must not give up the first renderer's share too; the later picture from that
    // renderer would then fail.
    second.release();
    {
        Stage elsewhere;
        EXPECT_TRUE(near(elsewhere.render(busyScene(elsewhere, ViewMode::Extrude)), alone, 0));
    }
    // The stage in the block above made its own context current, and this fixture's objects exist
    // only in the first one.
    context.makeCurrent();
    EXPECT_TRUE(near(picture(), alone, 0));
    renderer.release();
    EXPECT_EQ(support::liveGlObjects(), without);
}

TEST_F(RendererTest, AViewportTooLargeForTheDeviceIsLoggedOnceAndLeftTransparent) {
    const support::HostLogCapture log;
    scene.boxes = {plate({0, 0, 100, 100})};
    Scene huge = scene;
    // One pixel more than the longest texture side ensures that no target of this width can be
    // created.
    huge.viewport = {0, 0, static_cast<std::uint32_t>(ffglkit::queryInteger(GL_MAX_TEXTURE_SIZE)) + 1, 208};
    for (int frame = 0; frame < 2; ++frame) {
        draw(huge);
        EXPECT_TRUE(near(read(huge.viewport).at(50, 0), kClear));
        // An ordinary frame follows each failure. It must succeed, and its success must not cause
        // the message to be logged again in the second round.
        EXPECT_TRUE(shows({{50, 50, kWhite}}));
    }
    EXPECT_THAT(log.lines(), testing::ElementsAre("sdfkit: offscreen framebuffer incomplete"));
}

/// Overwrites random fields of a scene with values that no sane frame has.
class Vandal {
public:
    // Expects a scene with at least one glyph and two boxes, as busyScene makes it. The enum
    // ranges run past the named values on purpose, and -1 is among the fill kinds.
    void spoil(Scene& scene) {
        scene.style.fillKind = static_cast<FillKind>(below(10) - 1);
        scene.style.outlineEdge = static_cast<OutlineEdge>(below(4));
        scene.view.mode = static_cast<ViewMode>(below(4));
        scene.video.mode = static_cast<VideoMode>(below(5));
        // Half of the frames lose their video texture, because the name is multiplied by 0 or 1.
        scene.video.texture *= below(2);
        scene.window = {below(4) == 0, -50, -50, 50, 50, 10};
        const std::vector<float*> all = floatsOf(scene);
        // Between 1 and 32 fields are overwritten, in powers of two, so some frames have a single
        // odd value and others are spoiled throughout. A field may be hit more than once.
        for (int count = 1 << below(6); count > 0; --count)
            *all[below(std::ssize(all))] = kValues[below(std::ssize(kValues))];
    }

private:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                                        kInfinity,
                                        -kInfinity,
                                        1e30f,
                                        -1e30f,
                                        1e-30f,
                                        1e9f,
                                        30,
                                        -3,
                                        0};

    // Returns 0 to limit - 1; the limit must be positive. The generator's sequence is fixed by the
    // standard, and a plain remainder keeps the results the same with every standard library.
    int below(std::ptrdiff_t limit) { return static_cast<int>(random() % limit); }

    static std::vector<float*> floatsOf(Scene& scene) {
        Style& s = scene.style;
        View3D& v = scene.view;
        BlockTransform& t = scene.transform;
        Window& w = scene.window;
        std::vector<float*> all{&s.gradientAngle,
                                &s.patternScale,
                                &s.patternAngle,
                                &s.patternOffset,
                                &s.outlineWidth,
                                &s.outline2Width,
                                &s.glowRadius,
                                &s.glowStrength,
                                &s.innerGlowRadius,
                                &s.innerGlowStrength,
                                &s.innerShadowOffset.x,
                                &s.innerShadowOffset.y,
                                &s.innerShadowSoftness,
                                &s.plateBorderWidth,
                                &s.plateRadius,
                                &s.shadowOffset.x,
                                &s.shadowOffset.y,
                                &s.shadowBlur,
                                &s.shadowSpread,
                                &s.edgeSoftness,
                                &s.extraReach,
                                &s.plateExtraReach,
                                &v.tiltX,
                                &v.tiltY,
                                &v.focal,
                                &v.depth,
                                &v.bevel,
                                &v.light.x,
                                &v.shading,
                                &v.gloss,
                                &t.x,
                                &t.y,
                                &t.rotation,
                                &t.size,
                                &t.left,
                                &t.bottom,
                                &w.x0,
                                &w.y1,
                                &w.fade,
                                &scene.video.maxU};
        for (Color* color : {&s.fill, &s.outline, &s.glow, &s.innerShadow, &s.plate, &s.shadow, &v.side})
            all.insert(all.end(), {&color->r, &color->a});
        for (ShapeInstance* shape : {&scene.glyphs[0], &scene.boxes[0], &scene.boxes[1]}) {
            // Each four bytes of a shape are treated as one float, so a field added to
            // ShapeInstance is covered without being listed here.
            for (std::size_t offset = 0; offset < sizeof *shape; offset += sizeof(float))
                all.push_back(reinterpret_cast<float*>(reinterpret_cast<char*>(shape) + offset));
        }
        return all;
    }

    // The constant seed makes every run spoil the same fields, so the frame number in a failure is
    // enough to reproduce it.
    std::mt19937 random{20240229};
};

int longestTextureSide() {
    const ffglkit::StateGuard guard;
    GLint longest = 0;
    // GL cannot list its textures, so names are probed one by one. A freshly generated name, plus
    // 1000 to spare, serves as the upper end; this relies on names being handed out in roughly
    // rising order.
    for (GLuint name = 1, end = ffglkit::GlTexture::generate().get() + 1000; name < end; ++name) {
        if (!glIsTexture(name))
            continue;
        // The atlas is an array; binding a texture to a target of another kind fails and binds nothing.
        for (const GLenum target : {GL_TEXTURE_2D, GL_TEXTURE_2D_ARRAY}) {
            glBindTexture(target, name);
            // Reading the error also clears it, so a mismatch with the first target does not spoil
            // the check of the second.
            if (glGetError() != GL_NO_ERROR)
                continue;
            for (const GLenum side : {GL_TEXTURE_WIDTH, GL_TEXTURE_HEIGHT}) {
                GLint texels = 0;
                glGetTexLevelParameteriv(target, 0, side, &texels);
                longest = std::max(longest, texels);
            }
        }
    }
    return longest;
}

TEST_F(RendererTest, AbsurdFramesDoNoHarm) {
    const support::HostLogCapture log;
    const Scene sane = busyScene(*this, ViewMode::Off);
    const Picture expected = render(sane);
    // The list includes empty viewports and one whose far corner overflows: 0xFFFFFFF0 + 40
    // exceeds 32 bits, and 0x7FFFFFFF + 40 exceeds a signed int.
    const Viewport viewports[] = {sane.viewport, {0, 0, 97, 53}, {3, 3, 1, 1},
                                  {0, 0, 0, 0},  {0, 0, 64, 0},  {0xFFFFFFF0, 0x7FFFFFFF, 40, 40}};

    Vandal vandal;
    // The loop stops at the first failure, so the trace names the frame that caused it.
    for (int frame = 0; frame < 900 && !HasFailure(); ++frame) {
        SCOPED_TRACE(frame);
        // Each frame starts from the sane scene, so damage does not pile up, while the renderer
        // itself is kept throughout.
        scene = sane;
        scene.viewport = viewports[frame % std::size(viewports)];
        vandal.spoil(scene);
        draw(scene);
        drawGuide(scene, {scene.transform.left, -10, 10, scene.transform.bottom});
        if (frame % 30 == 0) {
            // NaN or infinity left in a target by a spoiled frame would show up in this sane
            // picture.
            EXPECT_TRUE(near(render(sane), expected, 0.002f));
        }
    }
    EXPECT_THAT(log.lines(), testing::IsEmpty()) << "no frame may ask for targets that the device refuses";
    // Sizes such as 1e9 in a scene must not be carried over into the targets' sizes.
    EXPECT_LE(longestTextureSide(), 2048);
}

TEST_F(RendererTest, DrawsAt4K) {
    // The canvas shows only the lower left corner of this viewport.
    scene.viewport = {0, 0, 3840, 2160};
    scene.boxes = {plate({20, 2100, 100, 2140})};
    style.shadow = kRed;
    style.shadowOffset = {100, 0};
    const Picture corner = picture();
    // The plate's middle is at y = 2120, which is 40 above the viewport's bottom and so 40 above
    // the bottom of the canvas as well.
    EXPECT_TRUE(near(corner.at(50, corner.size.height - 40), kWhite));
    EXPECT_TRUE(near(corner.at(150, corner.size.height - 40), kRed));
}

} // namespace
} // namespace sdfkit::test
