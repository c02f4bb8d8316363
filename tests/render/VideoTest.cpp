/*
 * Checks how a video clip is combined with text, once in the flat view and once in the tilted one.
 * The fixture sets up a clip whose colours encode their position, a half transparent blue fill and
 * a rotated square, and the tests vary the mode, the texture or its sampling parameters. Expected
 * colours are premultiplied, except where the clip is declared straight.
 */
#include "tests/render/Stage.h"

namespace sdfkit::test {
namespace {

/// A clip of 200 × 160 in a texture of 256 × 256, half transparent, whose colour tells the position.
class VideoTest : public StageTest, public testing::WithParamInterface<ViewMode> {
protected:
    VideoTest() {
        // Texels beyond the clip are white, so sampling past its edges shows up as a wrong colour.
        std::vector<Color> texels(256 * 256, kWhite);
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 200; ++x)
                texels[(159 - y) * 256 + x] = clipAt(x, y);
        }
        scene.video = {VideoMode::None, clip({256, 256}, texels), 200.0f / 256, 160.0f / 256};
        scene.view.mode = GetParam();
        scene.glyphs = {square(30, 0)};
        // The quarter turn carries the square's centre from 30, 0 to 100, 50 in the picture. It
        // covers 110, 40 but not 126, 40, while the clip must stay unrotated.
        scene.transform = {.x = 100, .y = 80, .rotation = kPi / 2, .size = 64};
        style.fill = {0, 0, 1, 0.5f};
    }

    static Color clipAt(int x, int y) { return Color{x / 200.0f, y / 160.0f, 0, 1} * 0.5f; }
};

INSTANTIATE_TEST_SUITE_P(, VideoTest, testing::Values(ViewMode::Off, ViewMode::Tilt),
                         [](const auto& mode) { return mode.param == ViewMode::Off ? "Flat" : "Tilt"; });

TEST_P(VideoTest, ModesCombineTextAndClip) {
    // The shadow of a shape off screen widens the field, which must not move the clip.
    scene.glyphs.push_back(square(-100, -110));
    style.shadow = {0, 0, 0, 1e-4f};
    style.shadowOffset = {20, -20};
    const struct {
        VideoMode mode;
        Color inside;
        float around;
    } cases[] = {
        {VideoMode::None, kBlue * 0.5f, 0},
        {VideoMode::Over, kBlue * 0.5f + clipAt(110, 40) * 0.5f, 1},
        {VideoMode::Fill, clipAt(110, 40) * 0.5f, 0},
        {VideoMode::Knockout, clipAt(110, 40) * 0.5f, 1},
    };
    // The fill has an alpha of 0.5, so Over adds half of the clip to the blue, Fill keeps the half
    // under the text and Knockout the half that the text leaves.
    for (const auto& each : cases) {
        scene.video.mode = each.mode;
        EXPECT_TRUE(shows({{110, 40, each.inside},
                           {126, 40, clipAt(126, 40) * each.around},
                           {199, 0, clipAt(199, 0) * each.around},
                           {199, 159, clipAt(199, 159) * each.around}},
                          0.002f))
            << static_cast<int>(each.mode);
    }
}

TEST_P(VideoTest, WithoutATextureOrWithoutShapesTheOtherStillShows) {
    // Copied before the texture is cleared, so this scene still has its clip.
    Scene noShapes = scene;
    noShapes.glyphs.clear();
    scene.video.texture = 0;
    for (const VideoMode mode : {VideoMode::Over, VideoMode::Fill, VideoMode::Knockout}) {
        scene.video.mode = noShapes.video.mode = mode;
        EXPECT_TRUE(shows({{110, 40, kBlue * 0.5f}, {10, 10, kClear}}));
        EXPECT_TRUE(near(render(noShapes).at(110, 40), mode == VideoMode::Fill ? kClear : clipAt(110, 40)));
    }
}

TEST_P(VideoTest, StraightClipsGiveStraightOutput) {
    scene.video = {VideoMode::Over, clip({1, 1}, {{1, 0, 0, 0.5f}}), 1, 1, false};
    // Blue over red, both at alpha 0.5, is 0.25 red and 0.5 blue premultiplied, with alpha 0.75.
    // Dividing by the alpha gives 1/3 and 2/3.
    EXPECT_TRUE(shows({{10, 10, {1, 0, 0, 0.5f}}, {110, 40, {1.0f / 3, 0, 2.0f / 3, 0.75f}}}));
}

TEST_P(VideoTest, AnEnlargedClipKeepsTheRestOfItsTextureOut) {
    // The clip is the bottom left texel alone; plain linear filtering would mix its white
    // neighbours into the far corner.
    scene.video = {VideoMode::Over, clip({2, 2}, {kRed, kWhite, kWhite, kWhite}), 0.5f, 0.5f};
    EXPECT_TRUE(shows({{199, 0, kRed}}));
}

TEST_P(VideoTest, TheClipIsSampledAlikeWhateverItsTextureSays) {
    // Enlarged 20 times, so that filtering at the picture's edges would reach past the clip's.
    std::vector<Color> texels(16 * 16, kWhite);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x)
            texels[(7 - y) * 16 + x] = clipAt(20 * x, 20 * y);
    }
    scene.video = {VideoMode::Over, clip({16, 16}, texels), 10.0f / 16, 8.0f / 16};
    const Picture clean = picture();
    const struct {
        GLenum name;
        GLint value;
    } parameters[] = {
        {GL_TEXTURE_WRAP_S, GL_REPEAT},
        {GL_TEXTURE_WRAP_T, GL_REPEAT},
        {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER},
        {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
        // Needs mipmaps that the clip does not have.
        {GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR},
    };
    for (const auto& [name, value] : parameters) {
        glBindTexture(GL_TEXTURE_2D, scene.video.texture);
        GLint before = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &before);
        glTexParameteri(GL_TEXTURE_2D, name, value);
        // A tolerance of 0 demands the same picture to the bit. The texture has to stay bound
        // across the drawing, because the query and the restoring below address it through the
        // binding.
        EXPECT_TRUE(near(picture(), clean, 0)) << name << " " << value;
        GLint after = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &after);
        // Drawing must leave the clip's own parameter as it was set here; it is then put back so
        // that the cases do not add up.
        EXPECT_EQ(after, value);
        glTexParameteri(GL_TEXTURE_2D, name, before);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace
} // namespace sdfkit::test
