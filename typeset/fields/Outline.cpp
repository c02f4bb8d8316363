#include "typeset/fields/Outline.h"

#include "base/Numeric.h"

namespace text::field {
namespace {

constexpr double kMaxCoordinate = 1 << 24;
constexpr int kMaxVertices = 100'000;
/// Enough for a curve across the largest field.
constexpr int kMaxChordsPerCurve = 1024;

/// A control point that lies on its end point gives no tangent; the next one does.
Vec2 firstNonZero(std::initializer_list<Vec2> directions) {
    for (const Vec2 direction : directions)
        if (direction != Vec2{})
            return direction;
    return {};
}

} // namespace

bool Outline::accepts(std::initializer_list<Vec2> points) {
    for (const Vec2 point : points)
        rejected |= !(std::abs(point.x) <= kMaxCoordinate && std::abs(point.y) <= kMaxCoordinate);
    rejected |= vertexCount > kMaxVertices;
    if (rejected)
        polygons.clear();
    return !rejected;
}

/// `bend` is the largest second derivative of `pointAt`; a chord over 1/n of it strays by bend / (8 n^2) at
/// most.
template <class Curve>
void Outline::addEdge(Vec2 leaving, Vec2 arriving, Vec2 to, double bend, Curve pointAt) {
    if (drawing) {
        polygons.back().back().smooth = !turnsMoreThan(kCornerCosine, heading, leaving);
    } else {
        polygons.push_back({{position, false}});
        firstHeading = leaving;
        drawing = true;
    }

    Contour& contour = polygons.back();
    const int chords = base::toIntIn(std::ceil(std::sqrt(bend / (8 * kTolerance))), 1, kMaxChordsPerCurve);
    const auto sample = [&](int i) { return pointAt(static_cast<double>(i) / chords); };
    for (int i = 1; i < chords; ++i) {
        // Chords between points of the curve would all cut it short. Moved outwards by this much, they
        // enclose the same area as the curve does.
        const Vec2 outwards = (sample(i) * 2 - sample(i - 1) - sample(i + 1)) * (1.0 / 12);
        contour.push_back({sample(i) + outwards, true});
    }

    contour.front().smooth =
        to == contour.front().at && !turnsMoreThan(kCornerCosine, arriving, firstHeading);
    contour.push_back({to, contour.front().smooth});
    vertexCount += chords;
    position = to;
    heading = arriving;
}

void Outline::moveTo(Vec2 to) {
    position = to;
    drawing = false;
}

void Outline::lineTo(Vec2 to) {
    const Vec2 from = position;
    if (accepts({from, to}) && to != from)
        addEdge(to - from, to - from, to, 0, [&](double) { return to; });
}

void Outline::quadraticTo(Vec2 control, Vec2 to) {
    const Vec2 from = position;
    if (!accepts({from, control, to}) || to == from)
        return;
    const Vec2 first = control - from;
    const Vec2 second = to - control;
    addEdge(firstNonZero({first, second}), firstNonZero({second, first}), to, 2 * length(second - first),
            [&](double t) { return from + (first * 2 + (second - first) * t) * t; });
}

void Outline::cubicTo(Vec2 control1, Vec2 control2, Vec2 to) {
    const Vec2 from = position;
    if (!accepts({from, control1, control2, to}) || (to == from && cross(control1 - to, control2 - to) == 0))
        return;
    const Vec2 first = control1 - from;
    const Vec2 second = control2 - control1;
    const Vec2 third = to - control2;
    const Vec2 startBend = second - first;
    const Vec2 endBend = third - second;
    addEdge(firstNonZero({first, second, third}), firstNonZero({third, second, first}), to,
            6 * std::max(length(startBend), length(endBend)), [&](double t) {
                return from + (first * 3 + (startBend * 3 + (endBend - startBend) * t) * t) * t;
            });
}

} // namespace text::field
