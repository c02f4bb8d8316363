#pragma once

#include "typeset/fields/Vec2.h"

#include <vector>

namespace text::field {

/// A turn of more than 8 degrees is a corner. A lesser one cannot be told from a bend.
inline constexpr double kCornerCosine = 0.99;

struct Vertex {
    Vec2 at;
    /// The drawn path has no corner here, however much the chords that stand for it turn.
    bool smooth = false;
};

/// A closed polygon.
using Contour = std::vector<Vertex>;

/// A shape as a font draws it, in field pixels, filled by the non-zero rule. Curves become chords as they
/// arrive.
class Outline {
public:
    /// How far a chord may stray from its curve, in pixels.
    static constexpr double kTolerance = 0.01;

    /// Starts a contour. One that does not return to its start is closed by a straight line.
    void moveTo(Vec2 to);
    void lineTo(Vec2 to);
    void quadraticTo(Vec2 control, Vec2 to);
    void cubicTo(Vec2 control1, Vec2 control2, Vec2 to);

    /// The contours that have an edge. None at all once a point or the number of points was out of all
    /// reason.
    const std::vector<Contour>& contours() const { return polygons; }

private:
    bool accepts(std::initializer_list<Vec2> points);
    template <class Curve>
    void addEdge(Vec2 leaving, Vec2 arriving, Vec2 to, double bend, Curve pointAt);

    std::vector<Contour> polygons;
    Vec2 position;
    Vec2 heading;      ///< the tangent on arrival at `position`
    Vec2 firstHeading; ///< the tangent with which the contour began
    bool drawing = false;
    bool rejected = false;
    int vertexCount = 0;
};

} // namespace text::field
