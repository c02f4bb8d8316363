/*
 * Provides what the picture tests share: decks that apply settings and play on, and measures that
 * compare two images or find the ink in one. The comparisons go pixel by pixel in storage order
 * and expect both images to have the same size. Matchers such as Shows are built on them.
 */
#include "tests/plugin/Show.h"

#include "tests/support/OscClient.h"

namespace support {
namespace {

int difference(host::Pixel a, host::Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

} // namespace

Deck::Deck(const host::Module& module) : Player(module, kWidth, kHeight, host::Image(8, 8, kClipColor)) {}

Deck::Deck(const host::Module& module, const Settings& settings) : Deck(module) {
    // A ticker or a roll stands still unless a test gives it a speed.
    apply({{"Video", "Off"}, {"Font", "DejaVu Sans"}, {"Scroll Speed", "0"}});
    settle();
    apply(settings);
}

host::Image Deck::with(const Settings& settings) {
    apply(settings);
    return still();
}

host::Image Deck::atBeat(double beats) {
    // The steady tempo has two beats a second, so beat 3 is at 1.5 seconds.
    time = beats / 2;
    return still();
}

bool Deck::playUntil(const std::function<bool()>& done) {
    // Time moves and a frame is drawn before the first question, so a condition that already holds
    // still costs one frame.
    return eventually([&] {
        time += 0.05;
        frame();
        return done();
    });
}

bool Deck::playUntilShowing(const host::Image& expected) {
    // Unlike Shows, this also accepts an empty expected picture.
    return playUntil([&] { return difference(picture(), expected) <= kRounding; });
}

host::Image Show::typed(const std::string& text, const Settings& settings) const {
    // The text comes after the settings and so replaces a "Text" among them.
    return Deck(module, settings).with({{"Text", text}});
}

Bounds boundsOf(const host::Image& image, const std::function<bool(host::Pixel)>& counts) {
    // Starts inside out, so that the first pixel counted sets all four sides: one at 3, 2 gives 3,
    // 2, 4, 3. Rows go downwards, so the bottom needs no maximum. If right is still 0, nothing was
    // counted.
    Bounds box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (counts(image.at(x, y)))
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), y + 1};
    return box.right > 0 ? box : Bounds{};
}

Bounds inkBounds(const host::Image& image) {
    return boundsOf(image, [](host::Pixel pixel) { return pixel.a >= 128; });
}

Bounds boundsOf(const host::Image& image, host::Pixel color) {
    return boundsOf(image, [color](host::Pixel pixel) { return difference(pixel, color) <= kRounding; });
}

double inkArea(const host::Image& image) {
    double area = 0;
    for (const host::Pixel pixel : image.pixels)
        area += pixel.a / 255.0;
    return area;
}

bool isEmpty(const host::Image& image) {
    // No term is negative, so the sum is exactly zero only when every pixel has an alpha of zero.
    return inkArea(image) == 0;
}

int difference(const host::Image& a, const host::Image& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        largest = std::max(largest, difference(a.pixels[i], b.pixels.at(i)));
    return largest;
}

int coverDifference(const host::Image& a, const host::Image& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        largest = std::max(largest, std::abs(a.pixels[i].a - b.pixels.at(i).a));
    return largest;
}

int pixelsApart(const host::Image& a, const host::Image& b, int levels) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        count += difference(a.pixels[i], b.pixels.at(i)) > levels;
    return count;
}

host::Image shifted(const host::Image& image, int dx, int dy) {
    host::Image result(image.width, image.height);
    // Visits only the pixels whose source lies inside the image: with a dy of 3 it starts at row
    // 3, with -3 it stops three rows early. The rest stays as a new image has it.
    for (int y = std::max(dy, 0); y < image.height + std::min(dy, 0); ++y)
        for (int x = std::max(dx, 0); x < image.width + std::min(dx, 0); ++x)
            result.at(x, y) = image.at(x - dx, y - dy);
    return result;
}

} // namespace support

// GoogleTest finds this by the namespace of its argument, so it has to be in host. Ink means at
// least half covered, so a faint picture prints the same zeros as an empty one.
void host::PrintTo(const Image& image, std::ostream* out) {
    const support::Bounds ink = support::inkBounds(image);
    *out << "a picture with ink from " << ink.left << ", " << ink.top << " to " << ink.right << ", "
         << ink.bottom;
}
