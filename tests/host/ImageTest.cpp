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
    const Image image(1, 1, {51, 17, 0, 51});
    writePng(path, image);
    EXPECT_EQ(readPng(path), image);

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::uint8_t stored[4] = {};
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()) &&
                png_image_finish_read(&png, nullptr, stored, 0, nullptr));
    EXPECT_THAT(stored, testing::ElementsAre(255, 85, 0, 51));
}

TEST(Image, AFailedWriteIsReportedAndDeletesNothing) {
    const support::TempDir folder;
    const std::string path = folder.write("out.png", "");
    {
        const support::FullDisk full;
        EXPECT_THROW(writePng(path, Image(4, 4)), std::runtime_error);
    }
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace host
