#include "typeset/fields/Weld.h"

#include <algorithm>
#include <span>

namespace text::field {
namespace {

constexpr int kStepsPerWeld = 200;

/// The corners of a shape, sorted by y. Of those within a hair of each other, one stands for all.
class Corners {
public:
    Corners(const std::vector<Contour>& contours, Effort& meter) : effort(meter) {
        std::vector<Vec2> all;
        for (const Contour& contour : contours)
            for (const Vertex& vertex : contour)
                if (!vertex.smooth)
                    all.push_back(vertex.at);
        std::stable_sort(all.begin(), all.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
        for (const Vec2 corner : all)
            if (!near(corner))
                points.push_back(corner);
    }

    /// The corner within a hair of `point`, if there is one.
    const Vec2* near(Vec2 point) const {
        for (const Vec2& corner : level(point, point))
            if (length(corner - point) < kHairWidth)
                return &corner;
        return nullptr;
    }

    /// Appends those within a hair of the chord between `from` and `to`, in its order.
    void appendBetween(Vec2 from, Vec2 to, Contour& contour) const {
        const Vec2 chord = to - from;
        const std::ptrdiff_t first = std::ssize(contour);
        for (const Vec2 corner : level(from, to)) {
            if (dot(chord, corner - from) > 0 && dot(chord, corner - to) < 0 &&
                std::abs(cross(chord, corner - from)) < kHairWidth * length(chord)) {
                effort.spend(kStepsPerWeld);
                contour.push_back({corner, false});
            }
        }
        std::sort(contour.begin() + first, contour.end(),
                  [&](const Vertex& a, const Vertex& b) { return dot(chord, a.at) < dot(chord, b.at); });
    }

private:
    /// Those at the heights from `a` to `b`, give or take a hair.
    std::span<const Vec2> level(Vec2 a, Vec2 b) const {
        const double bottom = std::min(a.y, b.y) - kHairWidth;
        const double top = std::max(a.y, b.y) + kHairWidth;
        const auto first =
            std::partition_point(points.begin(), points.end(), [&](Vec2 p) { return p.y < bottom; });
        const auto end = std::find_if(first, points.end(), [&](Vec2 p) { return p.y > top; });
        effort.spend(2 * (end - first));
        return std::span(points).subspan(first - points.begin(), end - first);
    }

    Effort& effort;
    std::vector<Vec2> points;
};

} // namespace

std::vector<Contour> weld(const std::vector<Contour>& contours, Effort& effort) {
    const Corners corners(contours, effort);
    const auto moved = [&](Vertex vertex) {
        const Vec2* corner = vertex.smooth ? nullptr : corners.near(vertex.at);
        return corner ? Vertex{*corner, false} : vertex;
    };

    std::vector<Contour> result;
    for (const Contour& contour : contours) {
        Contour& welded = result.emplace_back();
        welded.reserve(contour.size());
        Vec2 from = moved(contour.back()).at;
        for (const Vertex& vertex : contour) {
            const Vertex to = moved(vertex);
            corners.appendBetween(from, to.at, welded);
            welded.push_back(to);
            from = to.at;
        }
    }
    return result;
}

} // namespace text::field
