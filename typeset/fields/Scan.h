#pragma once

#include "typeset/fields/Effort.h"
#include "typeset/fields/Vec2.h"

#include <algorithm>

namespace text::field {

/// The points from `through` on in `direction`, which has length 1.
struct HalfPlane {
    Vec2 through;
    Vec2 direction;
};

/// The texel centres that lie in both of two half-planes: a strip or a wedge.
class Scan {
public:
    Scan(int width, int height, HalfPlane first, HalfPlane second)
        : lastColumn(width - 1), top(height - 1), a(first), b(second) {
        for (const Border& border : {a, b})
            keepRowsWhere(border.isLeft ? lastColumn - border.x0 : border.x0,
                          border.isLeft ? -border.slope : border.slope);
        if (a.isLeft != b.isLeft) {
            const double sign = a.isLeft ? 1 : -1;
            keepRowsWhere(sign * (b.x0 - a.x0), sign * (b.slope - a.slope));
        }
    }

    /// Calls `visit(x, y)` for each of them.
    template <class Visit>
    void forEachTexel(Effort& effort, Visit visit) const {
        if (!(bottom <= top))
            return;
        std::int64_t steps = 0;
        for (int y = ceiling(bottom), lastRow = static_cast<int>(top); y <= lastRow; ++y) {
            const double onA = std::clamp(a.x0 + a.slope * y, -1.0, lastColumn + 1);
            const double onB = std::clamp(b.x0 + b.slope * y, -1.0, lastColumn + 1);
            const int from = ceiling(std::max(std::max(a.isLeft ? onA : 0, b.isLeft ? onB : 0), 0.0));
            const int end = static_cast<int>(
                std::min(std::min(a.isLeft ? lastColumn : onA, b.isLeft ? lastColumn : onB), lastColumn) + 1);
            for (int x = from; x < end; ++x)
                visit(x, y);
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
        double x0;
        double slope;
        bool isLeft;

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
    Border a;
    Border b;
};

} // namespace text::field
