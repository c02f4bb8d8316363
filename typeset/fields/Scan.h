#pragma once

#include "typeset/fields/Effort.h"
#include "typeset/fields/Vec2.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace text::field {

/// The points from `through` on in `direction`, which has length 1.
struct HalfPlane {
    Vec2 through;
    Vec2 direction;
};

/// The texel centres that lie in all of two to six half-planes: a strip or a wedge, perhaps cut short.
class Scan {
public:
    static constexpr std::size_t kMostPlanes = 6;

    Scan(int width, int height, std::initializer_list<HalfPlane> planes)
        : Scan(width, height, std::span<const HalfPlane>(planes.begin(), planes.size())) {}

    Scan(int width, int height, std::span<const HalfPlane> planes) : lastColumn(width - 1), top(height - 1) {
        for (const HalfPlane& plane : planes)
            borders[count++] = Border(plane);
        for (int i = 0; i < count; ++i) {
            const Border& border = borders[i];
            keepRowsWhere(border.isLeft ? lastColumn - border.x0 : border.x0,
                          border.isLeft ? -border.slope : border.slope);
            for (int j = i + 1; j < count; ++j) {
                const Border& other = borders[j];
                if (border.isLeft != other.isLeft) {
                    const double sign = border.isLeft ? 1 : -1;
                    keepRowsWhere(sign * (other.x0 - border.x0), sign * (other.slope - border.slope));
                }
            }
        }
    }

    /// Calls `visit(x, y)` for each of them.
    template <class Visit>
    void forEachTexel(Effort& effort, Visit visit) const {
        forEachRow(effort, [&](int y, int from, int end) {
            for (int x = from; x < end; ++x)
                visit(x, y);
        });
    }

    /// Calls `visit(y, from, end)` for each row of them, which are those of columns `from` up to `end`.
    template <class Visit>
    void forEachRow(Effort& effort, Visit visit) const {
        if (!(bottom <= top))
            return;
        std::int64_t steps = 0;
        for (int y = ceiling(bottom), lastRow = static_cast<int>(top); y <= lastRow; ++y) {
            double low = 0;
            double high = lastColumn;
            for (int i = 0; i < count; ++i) {
                const Border& border = borders[i];
                const double on = std::clamp(border.x0 + border.slope * y, -1.0, lastColumn + 1);
                if (border.isLeft)
                    low = std::max(low, on);
                else
                    high = std::min(high, on);
            }
            const int from = ceiling(low);
            const int end = static_cast<int>(high + 1);
            if (from < end)
                visit(y, from, end);
            steps += 2 + std::max(end - from, 0);
        }
        effort.spend(steps);
    }

private:
    /// Pixels by which a region is widened, so that rounding leaves no texel out between neighbours.
    static constexpr double kOverlap = 1e-4;
    /// A level border is tilted by this much, far less than the overlap, and then needs no case of its own.
    static constexpr double kLeastTilt = 1e-9;

    /// The border of a half-plane as x = x0 + slope * y.
    struct Border {
        double x0 = 0;
        double slope = 0;
        bool isLeft = false;

        Border() = default;
        explicit Border(HalfPlane plane) {
            const Vec2 normal{std::abs(plane.direction.x) < kLeastTilt ? kLeastTilt : plane.direction.x,
                              plane.direction.y};
            x0 = (dot(normal, plane.through) - kOverlap) / normal.x;
            slope = -normal.y / normal.x;
            isLeft = normal.x > 0;
        }
    };

    /// For 0 up to a field's size. Plain x86-64 has no instruction for `std::ceil`.
    static int ceiling(double value) {
        constexpr int kBeyond = 1 << 16;
        return kBeyond - static_cast<int>(kBeyond - value);
    }

    /// Keeps the rows in which `value + rise * y` is not negative.
    void keepRowsWhere(double value, double rise) {
        if (rise > 0)
            bottom = std::max(bottom, -value / rise);
        else if (rise < 0)
            top = std::min(top, -value / rise);
        else if (value < 0)
            top = -1;
    }

    double lastColumn;
    double bottom = 0;
    double top;
    std::array<Border, kMostPlanes> borders;
    int count = 0;
};

} // namespace text::field
