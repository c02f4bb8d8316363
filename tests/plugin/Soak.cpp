// The long runs, which scripts/soak starts by hand.

#include "tests/plugin/RandomHost.h"
#include "textinput/Utf8.h"

#include <chrono>
#include <fstream>
#include <unistd.h>

namespace support {
namespace {

using Soak = Show;

double residentMiB() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Of the texture arrays, where the atlas keeps its pages.
bool someTextureHasWidth(int wanted) {
    for (GLuint name = 1; name < 1000; ++name) {
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D_ARRAY, glIsTexture(name) ? name : 0);
        glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_WIDTH, &width);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
        if (width == wanted)
            return true;
    }
    return false;
}

TEST_F(Soak, MemoryLevelsOffAndEveryGlyphComesBack) {
    constexpr int kFrames = 100000;
    // The cache's budget, the largest atlas (which a software driver keeps in this process), and room for
    // the fonts and the heap's slack.
    constexpr double kMostGrowthMiB = 256 + 128 + 96;
    const Settings reference = {
        {"Text", "Every \u6F22\u5B57 back"}, {"Font", "DejaVu Sans"}, {"Size", "300"}};
    const char* fonts[] = {"WenQuanYi Micro Hei", "Inter / Black", "Liberation Serif", "Cantarell",
                           "DejaVu Sans"};
    const FFGLViewportStructTag small{0, 0, 192, 108};

    Deck deck(module, {{"Glow", "Outer"}, {"Glow Radius", "150"}});
    deck.call(ffgl::Call::Resize, ffgl::fromPointer(&small));
    const host::Image first = deck.with(reference);
    const double atStart = residentMiB();
    double atHalf = 0;
    std::mt19937 random(1);
    for (int frame = 1; frame <= kFrames; ++frame) {
        // Some 30,000 fields of about 100 KB in all: a dozen times what the cache holds.
        if (frame % 20 == 0) {
            std::string words = std::to_string(frame);
            for (int i = 0; i < 6; ++i)
                text::appendUtf8(words, 0x4E00 + random() % 20000);
            deck.apply({{"Text", words}, {"Size", std::to_string(100 + random() % 600)}});
        }
        if (frame % 500 == 0)
            deck.set("Font", fonts[random() % std::size(fonts)]);
        deck.time += 1.0 / 60;
        deck.frame();
        glFinish();
        if (frame % 10000 != 0)
            continue;
        deck.with(reference);
        EXPECT_THAT(deck.still(), Shows(first));
        std::printf("%6d frames: %4.0f MiB more than at the start\n", frame, residentMiB() - atStart);
        EXPECT_LT(residentMiB() - atStart, kMostGrowthMiB);
        if (frame == kFrames / 2)
            atHalf = residentMiB();
    }
    EXPECT_LT(residentMiB(), atHalf * 1.1);
    EXPECT_TRUE(someTextureHasWidth(4096)) << "the atlas never filled";
}

/// Run on the software driver: Mesa's no-op driver never frees the storage of a texture that a draw has
/// sampled, so under it this run would hold every target and atlas it ever made, some gigabytes a seed.
/// The slowest step then includes the driver's drawing.
TEST_F(Soak, ManyRandomHosts) {
    double slowest = 0;
    for (unsigned seed = 100; seed < 140 && !HasFailure(); ++seed) {
        {
            RandomHost host(module, seed, 5);
            for (int step = 0; step < 10000 && !HasFailure(); ++step) {
                const auto start = std::chrono::steady_clock::now();
                host.step();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (seconds > slowest)
                    std::printf("seed %u, step %d: %.0f ms\n", seed, step, 1e3 * (slowest = seconds));
            }
        }
        // With all its instances gone, only what the process shares between instances remains.
        std::printf("after seed %u: %4.0f MiB resident\n", seed, residentMiB());
        std::fflush(stdout);
    }
}

} // namespace
} // namespace support
