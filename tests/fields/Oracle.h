#pragma once

#include "typeset/fields/GlyphBitmap.h"
#include "typeset/fonts/FontFace.h"
#include "typeset/fonts/FreeType.h"

#include <complex>
#include <vector>

// What a field ought to be, worked out the slow way and without any code of the generator.
namespace oracle {

using Point = std::complex<double>;
using Polygon = std::vector<Point>;

/// The distance to the edge of what some polygons fill by the non-zero rule, by trying every piece of that
/// edge.
class BruteForce {
public:
    explicit BruteForce(const std::vector<Polygon>& polygons);

    /// Inside positive.
    double distance(Point point) const;

private:
    struct Piece {
        Point from;
        Point to;
    };

    bool isInside(Point point) const;
    void addVisibleParts(Piece piece);

    std::vector<Piece> pieces;
    std::vector<Piece> visible;
};

/// How a picture drawn from a field differs from FreeType's, in pixels.
struct Mismatch {
    long wrong = 0;
    long ink = 0;
    /// Islands of ink or of paper where FreeType has none.
    int specks = 0;

    double percent() const {
        return ink > 0 ? 100.0 * static_cast<double>(wrong) / static_cast<double>(ink) : 0;
    }
};

/// FreeType's view of a face.
class Font {
public:
    explicit Font(std::shared_ptr<text::FontFace> face);

    /// The outline in pixels, curves sampled finely.
    std::vector<Polygon> polygons(unsigned glyph, int emPx);

    /// Compares the field, magnified 16 times, with the pixels that FreeType covers fully or not at all.
    Mismatch mismatch(unsigned glyph, const text::GlyphBitmap& bitmap);

    /// The largest error of the field's alpha, in field pixels.
    double trueDistanceError(unsigned glyph, const text::GlyphBitmap& bitmap);

private:
    FT_GlyphSlot load(unsigned glyph, int emPx);

    std::shared_ptr<text::FontFace> owner;
    text::FtLibrary library = text::startFreeType();
    text::FtFace ftFace;
};

/// The median of red, green and blue as a GPU interpolates them. The centre of texel (x, y) is the point (x,
/// y).
template <class ChannelAt>
double interpolatedMedian(int width, int height, Point point, ChannelAt channelAt) {
    const int x = std::clamp(static_cast<int>(point.real()), 0, width - 2);
    const int y = std::clamp(static_cast<int>(point.imag()), 0, height - 2);
    const double u = std::clamp(point.real() - x, 0.0, 1.0);
    const double v = std::clamp(point.imag() - y, 0.0, 1.0);
    const auto mixed = [&](int channel) {
        return (channelAt(x, y, channel) * (1 - u) + channelAt(x + 1, y, channel) * u) * (1 - v) +
               (channelAt(x, y + 1, channel) * (1 - u) + channelAt(x + 1, y + 1, channel) * u) * v;
    };
    const double red = mixed(0);
    const double green = mixed(1);
    return std::max(std::min(red, green), std::min(std::max(red, green), mixed(2)));
}

/// A bitmap's values as distances in field pixels, in the same order.
std::vector<float> distancesOf(const text::GlyphBitmap& bitmap);

} // namespace oracle
