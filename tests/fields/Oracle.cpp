/*
 * Works out reference values for glyph fields from FreeType's outlines and renderings, and
 * measures how far a field strays from them. For distances, Sampler flattens an outline into
 * polygons, and BruteForce keeps the parts of their edges that border the filling and searches
 * them for the nearest. For pictures, the field is magnified and compared pixel by pixel with
 * FreeType's rendering, and isSpeck follows islands of disagreement. Both comparisons go through
 * Font::load, which refills the face's single glyph slot, so a slot must be used before the next
 * load.
 */
#include "tests/fields/Oracle.h"

#include "typeset/fields/Half.h"

#include FT_OUTLINE_H

#include <limits>
#include <stdexcept>

namespace oracle {
namespace {

constexpr int kMagnification = 16;
/// Pixels. How far to either side of a piece the filling is looked at.
constexpr double kProbe = 0.002;
/// Pixels of a curve's control polygon for each sample.
constexpr double kSampleSpacing = 0.2;

double crossOf(Point a, Point b) {
    return a.real() * b.imag() - a.imag() * b.real();
}

double dotOf(Point a, Point b) {
    return a.real() * b.real() + a.imag() * b.imag();
}

// Collects contours as FT_Outline_Decompose calls back with this object as `user`. The last
// polygon is the contour being drawn, and its last point is where the next line or curve starts.
// The closing edge is left to BruteForce, which joins the last point to the first.
struct Sampler {
    std::vector<Polygon> polygons;
    double scale;

    Point scaled(const FT_Vector* point) const {
        return Point(static_cast<double>(point->x), static_cast<double>(point->y)) * scale;
    }

    /// De Casteljau's construction, for a curve of any degree.
    template <class... Vectors>
    static int addCurve(Vectors... points, void* user) {
        auto& self = *static_cast<Sampler*>(user);
        Polygon& polygon = self.polygons.back();
        const std::array controls{polygon.back(), self.scaled(points)...};
        double reach = 0;
        for (std::size_t i = 1; i < controls.size(); ++i)
            reach += std::abs(controls[i] - controls[i - 1]);
        // A line needs only its end. A curve whose control polygon is 2.5 px long gets 4 + 12 = 16
        // steps: 15 points between its ends, then the end itself, added exactly.
        const int samples = controls.size() == 2 ? 1 : 4 + static_cast<int>(reach / kSampleSpacing);
        for (int sample = 1; sample < samples; ++sample) {
            auto mixed = controls;
            // Each round mixes neighbours in place and leaves one point fewer, until mixed[0] is
            // the point on the curve. Going upwards matters, as mixed[i + 1] must still hold the
            // previous round's value.
            for (std::size_t count = mixed.size() - 1; count > 0; --count)
                for (std::size_t i = 0; i < count; ++i)
                    mixed[i] += (mixed[i + 1] - mixed[i]) * (static_cast<double>(sample) / samples);
            polygon.push_back(mixed[0]);
        }
        polygon.push_back(controls.back());
        return 0;
    }

    static int addPolygon(const FT_Vector* start, void* user) {
        auto& self = *static_cast<Sampler*>(user);
        self.polygons.push_back({self.scaled(start)});
        return 0;
    }
};

struct Pixel {
    std::uint8_t coverage; ///< by FreeType
    bool inside;           ///< by the field
    bool visited = false;
};

/// Whether the pixels drawn like `start` and connected to it are all at odds with FreeType.
bool isSpeck(std::vector<Pixel>& pixels, long width, long start) {
    const bool inside = pixels[start].inside;
    bool detached = true;
    std::vector<long> open{start};
    while (!open.empty()) {
        const long at = open.back();
        open.pop_back();
        // The nine pixels include `at` itself, which is how the starting pixel gets marked as
        // visited.
        for (const long row : {at - width, at, at + width}) {
            for (const long next : {row - 1, row, row + 1}) {
                Pixel& pixel = pixels.at(next);
                if (pixel.inside != inside || pixel.visited)
                    continue;
                if ((pixel.coverage > 127) == inside) {
                    // The island touches a pixel drawn alike where FreeType agrees, so it is a
                    // bulge or a dent of the real shape. The search still goes on, to mark the
                    // rest of the island so that it is not examined again.
                    detached = false;
                } else {
                    pixel.visited = true;
                    open.push_back(next);
                }
            }
        }
    }
    return detached;
}

} // namespace

BruteForce::BruteForce(const std::vector<Polygon>& polygons) {
    // Points that repeat are dropped, since a piece without length would later mean a division by
    // zero. All pieces must be gathered before the visible parts are sought, because that search
    // tests each piece against the whole list.
    for (const Polygon& polygon : polygons)
        for (std::size_t i = 0; i < polygon.size(); ++i)
            if (const Point to = polygon[(i + 1) % polygon.size()]; to != polygon[i])
                pieces.push_back({polygon[i], to});
    for (const Piece& piece : pieces)
        addVisibleParts(piece);
}

void BruteForce::addVisibleParts(Piece piece) {
    const Point span = piece.to - piece.from;
    std::vector<double> cuts{0, 1};
    for (const Piece& other : pieces) {
        const double before = crossOf(span, other.from - piece.from);
        const double after = crossOf(span, other.to - piece.from);
        constexpr double kTouching = 1e-9;
        // The signs tell on which side of this piece's line the other's ends lie. Both on one side
        // means no crossing, and equal values mean a parallel piece, which would divide by zero
        // below. With 2 and -6 the crossing lies 2 / 8 = 0.25 along the other piece.
        if (std::min(before, after) > kTouching || std::max(before, after) < -kTouching || before == after)
            continue;
        const Point crossing = other.from + (other.to - other.from) * (before / (before - after));
        // The crossing was found on the endless line through this piece, so only those strictly
        // between its ends cut it.
        if (const double cut = dotOf(crossing - piece.from, span) / dotOf(span, span); cut > 0 && cut < 1)
            cuts.push_back(cut);
    }
    std::sort(cuts.begin(), cuts.end());

    // Multiplying by i turns the span a quarter turn; the result is kProbe long.
    const Point aside = span * Point(0, kProbe / std::abs(span));
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const Piece part{piece.from + span * cuts[i - 1], piece.from + span * cuts[i]};
        const Point middle = (part.from + part.to) / 2.0;
        // No crossing lies within a part, so its middle speaks for all of it. An edge buried where
        // two contours overlap has filling on both sides and is left out.
        if (std::abs(part.to - part.from) > kProbe && isInside(middle + aside) != isInside(middle - aside))
            visible.push_back(part);
    }
}

bool BruteForce::isInside(Point point) const {
    int winding = 0;
    for (const Piece& piece : pieces) {
        // Counts the pieces that a ray to the right of the point meets, upward ones as 1 and
        // downward ones as -1. Taking "at the same height" as below makes a corner on the ray
        // count once, not twice, and leaves out horizontal pieces.
        const bool startsBelow = piece.from.imag() <= point.imag();
        if (startsBelow != (piece.to.imag() <= point.imag()) &&
            startsBelow == (crossOf(piece.to - piece.from, point - piece.from) > 0))
            winding += startsBelow ? 1 : -1;
    }
    return winding != 0;
}

double BruteForce::distance(Point point) const {
    // An outline without pieces leaves this infinite, and the result is then minus infinity.
    double leastSquare = std::numeric_limits<double>::infinity();
    for (const Piece& piece : visible) {
        const Point span = piece.to - piece.from;
        const Point offset = point - piece.from;
        // Clamping keeps the nearest point on the piece. The division is sound because visible
        // parts are longer than kProbe.
        const Point gap = offset - span * std::clamp(dotOf(offset, span) / dotOf(span, span), 0.0, 1.0);
        leastSquare = std::min(leastSquare, dotOf(gap, gap));
    }
    // A hair off the point, which may lie on a hidden edge between contours that wind in opposite ways.
    const bool inside = isInside(point + Point(1e-7, 3e-7));
    return std::sqrt(leastSquare) * (inside ? 1 : -1);
}

Font::Font(std::shared_ptr<text::FontFace> face)
    : owner(std::move(face)),
      ftFace(text::openFtFace(library.get(), owner->bytes(),
                              text::ftFaceIndex(owner->entry().faceIndex, owner->entry().instance))) {}

FT_GlyphSlot Font::load(unsigned glyph, int emPx) {
    // Without hinting the outline keeps its designed shape, and without embedded bitmaps there is
    // an outline to work on.
    if (FT_Set_Pixel_Sizes(ftFace.get(), 0, emPx) ||
        FT_Load_Glyph(ftFace.get(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        throw std::runtime_error("FreeType cannot load glyph " + std::to_string(glyph));
    return ftFace->glyph;
}

std::vector<Polygon> Font::polygons(unsigned glyph, int emPx) {
    using V = const FT_Vector*;
    const FT_Outline_Funcs callbacks{
        Sampler::addPolygon, Sampler::addCurve<V>, Sampler::addCurve<V, V>, Sampler::addCurve<V, V, V>, 0, 0};
    // The glyph is loaded at one pixel per font unit, so FreeType's rounding to 1/64 stays tiny.
    // With 2048 units per em and an em of 32 px, a coordinate of 65536 is 1024 units and becomes
    // 16 px.
    Sampler sampler{{}, emPx / 64.0 / ftFace->units_per_EM};
    FT_Outline_Decompose(&load(glyph, ftFace->units_per_EM)->outline, &callbacks, &sampler);
    return sampler.polygons;
}

Mismatch Font::mismatch(unsigned glyph, const text::GlyphBitmap& bitmap) {
    const int emPx = text::spreadLevel(bitmap.level).emPx * kMagnification;
    const FT_GlyphSlot slot = load(glyph, emPx);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
        throw std::runtime_error("FreeType cannot draw glyph " + std::to_string(glyph));
    // Where FreeType's bitmap starts in the magnified field. If the field's left bound is -0.125
    // em, the em 512 px and bitmap_left 16, that is column 16 + 64 = 80. Rows need a flip: the
    // field's y grows upwards while FreeType stores its top row first.
    const long firstColumn = slot->bitmap_left - std::lround(bitmap.bounds[0] * static_cast<float>(emPx));
    const long topRow = slot->bitmap_top - 1 - std::lround(bitmap.bounds[1] * static_cast<float>(emPx));
    const auto coverageAt = [&](int x, int y) {
        const long column = x - firstColumn;
        const long row = topRow - y;
        const bool drawn = column >= 0 && column < slot->bitmap.width && row >= 0 && row < slot->bitmap.rows;
        return drawn ? slot->bitmap.buffer[row * slot->bitmap.pitch + column] : std::uint8_t{0};
    };

    const std::vector<float> distances = distancesOf(bitmap);
    const auto channelAt = [&](int x, int y, int channel) {
        return distances[(y * bitmap.width + x) * 4 + channel];
    };
    const int width = bitmap.width * kMagnification;
    std::vector<Pixel> pixels;
    for (int y = 0; y < bitmap.height * kMagnification; ++y) {
        for (int x = 0; x < width; ++x) {
            // Texel centres lie at whole numbers, so pixel 0 is at 0.5 / 16 - 0.5 = -0.46875, and
            // pixels 7 and 8 lie on either side of the first centre.
            const Point point = Point(x + 0.5, y + 0.5) * (1.0 / kMagnification) - Point(0.5, 0.5);
            pixels.push_back(
                {coverageAt(x, y), interpolatedMedian(bitmap.width, bitmap.height, point, channelAt) > 0});
        }
    }

    Mismatch result;
    for (long i = 0; i < std::ssize(pixels); ++i) {
        result.ink += pixels[i].coverage == 255;
        // Partly covered pixels are never wrong, as the edge runs through them and either answer
        // is fair.
        if (pixels[i].coverage == (pixels[i].inside ? 0 : 255)) {
            ++result.wrong;
            result.specks += !pixels[i].visited && isSpeck(pixels, width, i);
        }
    }
    return result;
}

double Font::trueDistanceError(unsigned glyph, const text::GlyphBitmap& bitmap) {
    const int emPx = text::spreadLevel(bitmap.level).emPx;
    const BruteForce truth(polygons(glyph, emPx));
    // The bounds give the bitmap's corner in ems; the added half pixel leads to the centre of its
    // first texel, where the stored distance applies.
    const Point firstCentre =
        Point(bitmap.bounds[0], bitmap.bounds[1]) * static_cast<double>(emPx) + Point(0.5, 0.5);
    const std::vector<float> distances = distancesOf(bitmap);
    double worst = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const double alpha = distances[(y * bitmap.width + x) * 4 + 3];
            worst = std::max(worst, std::abs(alpha - truth.distance(firstCentre + Point(x, y))));
        }
    }
    return worst;
}

std::vector<float> distancesOf(const text::GlyphBitmap& bitmap) {
    const auto range = static_cast<float>(2 * text::spreadLevel(bitmap.level).rangePx);
    std::vector<float> distances;
    distances.reserve(bitmap.pixels.size());
    // A stored 0.5 is the edge. With a rangePx of 4, 1 becomes 4 px inside, 0.75 becomes 2 and 0
    // becomes -4.
    for (const std::uint16_t half : bitmap.pixels)
        distances.push_back((text::halfToFloat(half) - 0.5f) * range);
    return distances;
}

} // namespace oracle
