#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

/// Premultiplied RGBA, as a host's textures hold it.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

/// A picture with its first row at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int columns, int rows, Pixel fill = {})
        : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill) {}

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    bool operator==(const Image&) const = default;
};

/// The picture upside down: GL's row order from ours, and back.
Image flipped(Image image);

enum class Compression { Small, Fast };

/// Whether the picture `drawn`, once written, would differ from the `stored` one as read only by the noise
/// that drawing the same twice, or on another machine, may leave: by at most 2 levels of 255 in any channel,
/// in any number of pixels.
bool alike(const Image& stored, const Image& drawn);

/// PNG files carry straight alpha; both calls convert, and throw `std::runtime_error` on failure.
Image readPng(const std::string& path);
void writePng(const std::string& path, const Image& image, Compression compression = Compression::Small);

} // namespace host
