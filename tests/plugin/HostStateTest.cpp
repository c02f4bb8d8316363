#include "host/Clip.h"
#include "host/Idle.h"
#include "kit/Gl.h"
#include "tests/plugin/Show.h"
#include "tests/support/GlState.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>

namespace support {
namespace {

/// The clip's texture is larger than the clip, whose pixels lie in its lower left corner.
constexpr int kTextureSide = 16;
constexpr int kClipWidth = 12;
constexpr int kClipHeight = 10;
constexpr host::Pixel kPadding{255, 0, 0, 255};

/// Opaque, and of another colour in every column and row, so that a texel taken from the wrong place shows.
host::Image paddedClip() {
    host::Image image(kTextureSide, kTextureSide, kPadding);
    for (int y = 0; y < kClipHeight; ++y) {
        for (int x = 0; x < kClipWidth; ++x)
            image.at(x, kTextureSide - kClipHeight + y) = {static_cast<std::uint8_t>(20 * x),
                                                           static_cast<std::uint8_t>(25 * y), 160, 255};
    }
    return image;
}

void setClipParameter(GLuint clip, GLenum name, GLint value) {
    glBindTexture(GL_TEXTURE_2D, clip);
    glTexParameteri(GL_TEXTURE_2D, name, value);
    glBindTexture(GL_TEXTURE_2D, 0);
}

/// The filters and wraps of the clip's texture.
std::vector<GLint> clipParameters(GLuint clip) {
    std::vector<GLint> values;
    glBindTexture(GL_TEXTURE_2D, clip);
    for (const GLenum name :
         {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        values.push_back(value);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return values;
}

/// Legal state that a host may leave, in the context or in its clip's texture.
struct HostState {
    const char* name;
    void (*apply)(GLuint clip);
};

constexpr HostState kHostStates[] = {
    // As a host leaves it that uploads slices of texture arrays or 3D tables.
    {"ASkippedImage", [](GLuint) { glPixelStorei(GL_UNPACK_SKIP_IMAGES, 1); }},
    {"TheLastSliceOfATable",
     [](GLuint) {
         glPixelStorei(GL_UNPACK_SKIP_IMAGES, 63);
         glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 64);
     }},
    {"EveryUnpackValue",
     [](GLuint) {
         GLuint buffer = 0;
         glGenBuffers(1, &buffer);
         glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
         glBufferData(GL_PIXEL_UNPACK_BUFFER, 1 << 16, nullptr, GL_STATIC_DRAW);
         for (const auto& [name, value] : {std::pair{GL_UNPACK_ALIGNMENT, 8},
                                           {GL_UNPACK_ROW_LENGTH, 37},
                                           {GL_UNPACK_SKIP_ROWS, 3},
                                           {GL_UNPACK_SKIP_PIXELS, 3},
                                           {GL_UNPACK_SKIP_IMAGES, 1},
                                           {GL_UNPACK_IMAGE_HEIGHT, 5},
                                           {GL_UNPACK_SWAP_BYTES, GL_TRUE},
                                           {GL_UNPACK_LSB_FIRST, GL_TRUE}})
             glPixelStorei(name, value);
     }},
    {"BlendingOfTheSecondDrawBuffer",
     [](GLuint) {
         glEnablei(GL_BLEND, 1);
         glBlendFuncSeparatei(1, GL_DST_COLOR, GL_SRC_COLOR, GL_ZERO, GL_DST_ALPHA);
         glBlendEquationSeparatei(1, GL_FUNC_SUBTRACT, GL_MAX);
         glColorMaski(1, GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
     }},
    {"TheSecondViewport",
     [](GLuint) {
         glViewportIndexedf(1, 3, 4, 50, 60);
         glScissorIndexed(1, 5, 6, 70, 80);
         glEnablei(GL_SCISSOR_TEST, 1);
         glDepthRangeIndexed(1, 0.25, 0.75);
     }},
    {"ARepeatingClip",
     [](GLuint clip) {
         setClipParameter(clip, GL_TEXTURE_WRAP_S, GL_REPEAT);
         setClipParameter(clip, GL_TEXTURE_WRAP_T, GL_REPEAT);
     }},
    {"AClipClampedToItsBorder",
     [](GLuint clip) {
         setClipParameter(clip, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
         setClipParameter(clip, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
     }},
    {"ANearestClip",
     [](GLuint clip) {
         setClipParameter(clip, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
         setClipParameter(clip, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
     }},
    // GL's default filter, which needs mipmaps that the clip does not have.
    {"AClipWithoutTheMipmapsOfItsFilter",
     [](GLuint clip) { setClipParameter(clip, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR); }},
    // As a host leaves it that draws as other graphics interfaces do, from the top with depths from 0.
    {"AClipOriginAtTheTopAndDepthsFromZero",
     [](GLuint) {
         if (hasClipControl())
             ffglkit::clipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
     }},
};

/// A title, and then another of characters and a size not drawn before, so that new fields come into the
/// atlas.
const Settings kTitles[] = {
    {{"Text", "Hello World"}, {"Look", "Neon"}, {"Size", "100"}},
    {{"Text", "Quartz jumps 64"}, {"Size", "64"}},
};

/// What one instance draws over the padded clip, and what its calls left changed.
struct Run {
    std::vector<host::Image> pictures;
    std::string changes;
};

/// A host that sets `state`, if any, before it makes the instance, and makes every call in whatever state
/// the context is then in: before a frame it binds its output and sets the first viewport alone.
Run runInstance(const host::Module& module, const HostState* state) {
    const host::Surface clip(paddedClip());
    const host::Surface output(host::Image(kWidth, kHeight));
    if (state)
        state->apply(clip.texture);
    const std::vector<GLint> parameters = clipParameters(clip.texture);

    Run run;
    const auto call = [&](const char* what, const auto& body) {
        const GlState before = glState();
        body();
        if (const std::string changed = glChangesSince(before); !changed.empty())
            run.changes += std::string(what) + " changed " + changed + '\n';
    };
    std::optional<host::Instance> instance;
    call("instantiating", [&] { instance.emplace(module, output.viewport()); });
    const auto settle = [&] {
        for (int round = 0; round < 2; ++round) {
            host::waitForOtherThreads();
            instance->setTime(0, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
            glViewportIndexedf(0, 0, 0, kWidth, kHeight);
            FFGLTextureStructTag input{kClipWidth, kClipHeight, kTextureSide, kTextureSide, clip.texture};
            FFGLTextureStructTag* inputs[] = {&input};
            call("a frame", [&] { instance->draw({1, inputs, output.framebuffer}); });
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    };
    call("settings", [&] { instance->apply({{"Video", "Over"}, {"Font", "DejaVu Sans"}}); });
    settle();
    for (const Settings& title : kTitles) {
        call("settings", [&] { instance->apply(title); });
        settle();
        run.pictures.push_back(output.read());
    }
    call("deinstantiating", [&] { instance.reset(); });
    if (clipParameters(clip.texture) != parameters)
        run.changes += "the clip's texture has other parameters\n";
    return run;
}

/// Empty when the instance draws under `state` as in GL's default state, and leaves it as it found it.
std::string differencesUnder(const HostState& state) {
    const host::GlContext context;
    const host::Module module(LETTERPOUR_MODULE);
    const Run clean = runInstance(module, nullptr);
    const Run careless = runInstance(module, &state);
    std::ostringstream found;
    found << clean.changes << careless.changes;
    for (std::size_t i = 0; i < clean.pictures.size(); ++i) {
        if (const int apart = pixelsApart(careless.pictures[i], clean.pictures[i], 0); apart > 0)
            found << "title " << i + 1 << ": " << apart << " pixels differ, by up to "
                  << difference(careless.pictures[i], clean.pictures[i]) << " levels\n";
    }
    return found.str();
}

void PrintTo(const HostState& state, std::ostream* out) {
    *out << state.name;
}

class HostStateDeathTest : public testing::TestWithParam<HostState> {};

INSTANTIATE_TEST_SUITE_P(, HostStateDeathTest, testing::ValuesIn(kHostStates),
                         [](const auto& state) { return std::string(state.param.name); });

// In a process of its own, so that state that makes the plug-in crash fails this case alone.
TEST_P(HostStateDeathTest, NeitherChangesTheTitleNorIsLeftChanged) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string found = differencesUnder(GetParam());
            std::cerr << found;
            std::exit(found.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

/// A host's output texture of any colour format, whose picture is read back as floats, bottom row first.
class HostTarget {
public:
    explicit HostTarget(GLenum format) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, format, kWidth, kHeight);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~HostTarget() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
    HostTarget(const HostTarget&) = delete;
    HostTarget& operator=(const HostTarget&) = delete;

    std::vector<float> read() const {
        std::vector<float> channels(4 * kWidth * kHeight);
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, channels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return channels;
    }

    GLuint texture = 0;
    GLuint framebuffer = 0;
};

/// What a fresh instance draws of the Neon title over the host's clip of stage light into a target of
/// `format`, once its glyphs are in.
std::vector<float> neonTitleInto(const host::Module& module, GLenum format) {
    const host::Surface clip(host::generatedClip(kWidth, kHeight));
    const HostTarget target(format);
    host::Instance instance(module, {0, 0, kWidth, kHeight});
    instance.apply({{"Video", "Over"}, {"Font", "DejaVu Sans"}});
    instance.apply(kTitles[0]);
    for (int round = 0; round < 2; ++round) {
        host::waitForOtherThreads();
        instance.setTime(0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, kWidth, kHeight);
        FFGLTextureStructTag input{kWidth, kHeight, kWidth, kHeight, clip.texture};
        FFGLTextureStructTag* inputs[] = {&input};
        instance.draw({1, inputs, target.framebuffer});
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return target.read();
}

// A host that composites in float gets the picture that an 8-bit host stores, and no light beyond it.
TEST(HostTargetTest, AFloatTargetGetsThePictureThatAnEightBitOneStores) {
    const host::GlContext context;
    const host::Module module(LETTERPOUR_MODULE);
    const std::vector<float> stored = neonTitleInto(module, GL_RGBA8);
    for (const auto& [name, format] : {std::pair{"RGBA16F", GL_RGBA16F}, {"RGBA32F", GL_RGBA32F}}) {
        const std::vector<float> picture = neonTitleInto(module, format);
        int outOfRange = 0, apart = 0;
        float highest = 0, farthest = 0;
        for (std::size_t i = 0; i < picture.size(); ++i) {
            outOfRange += !(picture[i] >= 0 && picture[i] <= 1);
            highest = std::max(highest, picture[i]);
            const float distance = std::abs(picture[i] - stored[i]);
            farthest = std::max(farthest, distance);
            // One level, and what a half float rounds away near 1.
            apart += !(distance <= 1.0f / 255 + 1.0f / 2048);
        }
        EXPECT_EQ(outOfRange, 0) << name << ", up to " << highest;
        EXPECT_EQ(apart, 0) << name << ", by up to " << farthest * 255 << " levels";
    }
}

} // namespace
} // namespace support
