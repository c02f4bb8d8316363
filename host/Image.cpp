/*
 * Carries pictures between premultiplied pixels in memory and PNG files with straight alpha, and
 * flips and compares them. Reading multiplies the alpha in and writing divides it out, through the
 * same rounding helper. The comparison sends the drawn picture through both steps, so it is judged
 * as it would look when read from a file.
 */
#include "host/Image.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace host {
namespace {

// At four bytes a pixel this holds a picture to 1 GiB.
constexpr png_uint_32 kLargestSide = 16384;

// Adding half the denominator rounds to nearest. Channel 100 at alpha 128 gives (25500 + 64) / 128
// = 199, and back (25472 + 127) / 255 = 100. Alpha is left as it is; the denominator must not be
// 0.
Pixel scaledColor(Pixel pixel, int numerator, int denominator) {
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
        *channel =
            static_cast<std::uint8_t>(std::min((*channel * numerator + denominator / 2) / denominator, 255));
    return pixel;
}

// Without alpha there is no colour to recover, and the division would be by zero.
Pixel straightOf(Pixel premultiplied) {
    return premultiplied.a == 0 ? Pixel{} : scaledColor(premultiplied, 255, premultiplied.a);
}

Pixel premultipliedOf(Pixel straight) {
    return scaledColor(straight, straight.a, 255);
}

// libpng wants its record zeroed and the version set before the first call. The destructor frees
// what libpng holds when a read or write throws, and a copy would free it twice.
struct PngImage : png_image {
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(this); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

} // namespace

Image flipped(Image image) {
    // The middle row of an odd height stays in place. The test of the width keeps at() away from
    // an empty picture.
    for (int top = 0, bottom = image.height - 1; top < bottom && image.width > 0; ++top, --bottom)
        std::swap_ranges(&image.at(0, top), &image.at(0, top) + image.width, &image.at(0, bottom));
    return image;
}

bool alike(const Image& stored, const Image& drawn) {
    constexpr int kMostLevels = 2;
    if (stored.width != drawn.width || stored.height != drawn.height)
        return false;
    for (std::size_t at = 0; at < drawn.pixels.size(); ++at) {
        const Pixel a = stored.pixels[at];
        // Channels up to the alpha survive this unchanged, but brighter ones are cut: 200 at alpha
        // 100 is capped at 255, then becomes 100.
        const Pixel b = premultipliedOf(straightOf(drawn.pixels[at]));
        int most = 0;
        for (const auto channel : {&Pixel::r, &Pixel::g, &Pixel::b, &Pixel::a})
            most = std::max(most, std::abs(a.*channel - b.*channel));
        if (most > kMostLevels)
            return false;
    }
    return true;
}

Image readPng(const std::string& path) {
    PngImage png;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        throw std::runtime_error("cannot read " + path + ": " + png.message);
    // The header alone has been read so far, so the size is refused before any memory is taken for
    // it.
    if (png.width > kLargestSide || png.height > kLargestSide)
        throw std::runtime_error("cannot read " + path + ": the picture is too large");
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // A stride of 0 means rows without gaps, as Image stores them.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot read " + path + ": " + png.message);
    for (Pixel& pixel : image.pixels)
        pixel = premultipliedOf(pixel);
    return image;
}

void writePng(const std::string& path, const Image& image, Compression compression) {
    // A copy, so the caller's picture stays premultiplied.
    std::vector<Pixel> straight = image.pixels;
    for (Pixel& pixel : straight)
        pixel = straightOf(pixel);
    PngImage png;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png.flags = compression == Compression::Fast ? PNG_IMAGE_FLAG_FAST : 0;
    // Given the name, libpng would delete whatever bears it after a failed write, even a device.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    // The flush brings out errors of bytes still in the buffer, such as a full disk, which the
    // closing at scope end would swallow.
    if (!file || !png_image_write_to_stdio(&png, file.get(), 0, straight.data(), 0, nullptr) ||
        std::fflush(file.get()) != 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

} // namespace host
