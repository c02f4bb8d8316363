/*
 * Checks how pictures are stored as PNG and read back, how much two may differ and still count as
 * alike, and what a failed write leaves behind.
 */
#include "host/Image.h"
#include "tests/support/FullDisk.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>
#include <png.h>

namespace host {
namespace {

TEST(Image, FilesCarryStraightAlpha) {
    const support::TempDir folder;
    const std::string path = folder.path() / "half.png";
    // In memory the colour is multiplied by its alpha, in the file it is not: 51 * 255 / 51 = 255
    // and 17 * 255 / 51 = 85.
    const Image image(1, 1, {51, 17, 0, 51});
    writePng(path, image);
    EXPECT_EQ(readPng(path), image);

    // Read with libpng alone, since writePng and readPng could share a mistake that cancels out in
    // the round trip above.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::uint8_t stored[4] = {};
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()) &&
                png_image_finish_read(&png, nullptr, stored, 0, nullptr));
    EXPECT_THAT(stored, testing::ElementsAre(255, 85, 0, 51));
}

TEST(Image, NoiseIsTellingLittleApartFromNothing) {
    const Image picture(16, 16, {40, 60, 80, 120});
    const auto changed = [&](int pixels, int levels) {
        Image image = picture;
        for (int i = 0; i < pixels; ++i)
            image.pixels[i].g = static_cast<std::uint8_t>(image.pixels[i].g + levels);
        return image;
    };
    // Compared as stored: in straight alpha, colour beyond its coverage, as a glow may add, is cut.
    const support::TempDir folder;
    const std::string path = folder.path() / "stored.png";
    const Image bright(16, 16, {20, 0, 0, 3});
    writePng(path, bright);
    EXPECT_TRUE(alike(readPng(path), bright));
    // Two levels either way pass, even in all 256 pixels, while three fail even in a single one.
    for (const auto& [pixels, levels, same] :
         {std::tuple{1, 2, true}, {256, 1, true}, {256, -2, true}, {1, 3, false}, {256, -3, false}})
        EXPECT_EQ(alike(picture, changed(pixels, levels)), same) << pixels << " pixels by " << levels;
    EXPECT_FALSE(alike(picture, Image(16, 15, {40, 60, 80, 120})));
}

TEST(Image, AFailedWriteIsReportedAndDeletesNothing) {
    const support::TempDir folder;
    const std::string path = folder.write("out.png", "");
    {
        // The block confines FullDisk to the write. The file exists beforehand, so a writer that
        // removed its target after failing would be caught by the last check.
        const support::FullDisk full;
        EXPECT_THROW(writePng(path, Image(4, 4)), std::runtime_error);
    }
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace host
