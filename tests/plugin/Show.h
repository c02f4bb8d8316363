#pragma once

#include "host/Player.h"

#include <gmock/gmock.h>

#include <functional>

// The built plug-in, driven through `plugMain` as a show drives it.
namespace support {

using host::Settings;

/// A quarter of 1080 lines, so that a length in a parameter is four times its pixels.
inline constexpr int kWidth = 480;
inline constexpr int kHeight = 270;
inline constexpr host::Pixel kClipColor{0, 100, 200, 255};

/// One instance over a clip of one colour.
class Deck : public host::Player {
public:
    /// As a host makes it, before any frame.
    explicit Deck(const host::Module& module);
    /// Running: white DejaVu Sans without the clip and at no scroll speed, and then `settings`.
    Deck(const host::Module& module, const Settings& settings);

    /// The complete picture after `settings`.
    host::Image with(const Settings& settings);
    /// The complete picture at a beat of the steady tempo.
    host::Image atBeat(double beats);
    /// Plays on until `done`, asked after each frame; false when that never comes.
    bool playUntil(const std::function<bool()>& done);
    bool playUntilShowing(const host::Image& expected);
};

class Show : public testing::Test {
protected:
    /// The picture of a fresh instance with these words typed in.
    host::Image typed(const std::string& text, const Settings& settings = {}) const;

    host::GlContext context;
    host::Module module{LETTERPOUR_MODULE};
};

/// The box around the pixels that `counts`, with `right` and `bottom` just outside it.
struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    double centerX() const { return (left + right) / 2.0; }
    double centerY() const { return (top + bottom) / 2.0; }
};
Bounds boundsOf(const host::Image& image, const std::function<bool(host::Pixel)>& counts);
/// Around the pixels that are at least half covered.
Bounds inkBounds(const host::Image& image);
Bounds boundsOf(const host::Image& image, host::Pixel color);

/// The covered area in pixels.
double inkArea(const host::Image& image);
bool isEmpty(const host::Image& image);
/// What two drawings of one picture may differ by where the text lies a fraction of a pixel elsewhere, as a
/// ticker does at its joint.
inline constexpr int kRounding = 3;

/// The largest difference in any channel.
int difference(const host::Image& a, const host::Image& b);
/// The largest difference in alpha.
int coverDifference(const host::Image& a, const host::Image& b);
/// How many pixels differ by more than `levels` in some channel.
int pixelsApart(const host::Image& a, const host::Image& b, int levels = kRounding);
/// A copy with the contents moved right and down.
host::Image shifted(const host::Image& image, int dx, int dy);

/// The same picture, and not an empty one.
MATCHER_P(Shows, expected, "shows the expected picture") {
    *result_listener << "differing by up to " << difference(arg, expected) << " in "
                     << pixelsApart(arg, expected) << " pixels, with an ink area of " << inkArea(arg)
                     << " for " << inkArea(expected);
    return !isEmpty(expected) && difference(arg, expected) <= kRounding;
}

/// The same solid, pixel for pixel. Its rays march against the glyphs' fields, which sample alike wherever
/// they lie in an atlas and whatever the shared targets held before, so nothing may differ.
MATCHER_P(ShowsSolid, expected, "shows the expected solid") {
    const int largest = difference(arg, expected);
    *result_listener << "differing by up to " << largest << " in " << pixelsApart(arg, expected, 0)
                     << " pixels, covering pixels differently by up to " << coverDifference(arg, expected);
    return !isEmpty(expected) && largest == 0;
}

MATCHER_P(DiffersFrom, other, "visibly differs") {
    return difference(arg, other) > 4 * kRounding;
}

MATCHER(IsBlank, "is empty") {
    return isEmpty(arg);
}

} // namespace support

namespace host {

void PrintTo(const Image& image, std::ostream* out);

} // namespace host
