/*
 * Builds outlines from polygons whose points are complex numbers, turns them into distance fields
 * and measures how far the texels stray from the expected distances, which are positive inside the
 * ink. The alpha channel is compared with a brute-force true distance. The median of the colour
 * channels is held to the right sign or to a mitred distance worked out by hand. The helpers scan
 * a whole field and return its worst error, so a single limit covers the scanned points.
 */
#include "typeset/fields/DistanceField.h"

#include "tests/fields/Oracle.h"
#include "typeset/fields/Arrangement.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace text::field;
using oracle::Point;
using oracle::Polygon;
using Shape = std::vector<Polygon>;

constexpr double kPi = std::numbers::pi;
// Pixels that the field adds on each side of the outline's box; the size test below relies on 2 *
// 9 being added to the width.
constexpr int kNarrowMargin = 9;
constexpr int kWideMargin = 49;

// The corners run counterclockwise with y pointing up.
Polygon rectangle(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Polygon reversed(const Polygon& polygon) {
    return {polygon.rbegin(), polygon.rend()};
}

/// A regular polygon, or a star when each edge skips corners.
Polygon regular(int corners, double radius, double angle = 0, int stride = 1) {
    Polygon polygon;
    // Five corners with a stride of 2 are visited in the order 0, 2, 4, 1, 3. The stride must
    // share no factor with the corner count, or corners repeat.
    for (int i = 0; i < corners; ++i)
        polygon.push_back(std::polar(radius, angle + 2 * kPi * (i * stride % corners) / corners));
    return polygon;
}

Outline outlineOf(const Shape& shape) {
    Outline outline;
    for (const Polygon& polygon : shape) {
        // Starting at the last corner lets the final line come back to it and close the contour.
        // The polygon must not be empty, since back() needs a point.
        outline.moveTo({polygon.back().real(), polygon.back().imag()});
        for (const Point point : polygon)
            outline.lineTo({point.real(), point.imag()});
    }
    return outline;
}

Point firstCentreOf(const DistanceField& field) {
    return {field.left + 0.5, field.bottom + 0.5};
}

double medianAt(const DistanceField& field, Point point) {
    // Distances are measured from the first texel's centre, so that centre is (0, 0) here and a
    // point one pixel to its right is (1, 0).
    return oracle::interpolatedMedian(
        field.texels.width, field.texels.height, point - firstCentreOf(field),
        [&](int x, int y, int channel) { return field.texels.at(x, y)[channel]; });
}

/// The largest value of `measure` over points `step` apart between the outermost texel centres.
template <class Measure>
double worstOver(const DistanceField& field, double step, Measure measure) {
    double worst = 0;
    for (double y = 0; y <= field.texels.height - 1; y += step)
        for (double x = 0; x <= field.texels.width - 1; x += step)
            worst = std::max(worst, measure(firstCentreOf(field) + Point(x, y)));
    return worst;
}

double worstAlphaError(const DistanceField& field, const Shape& shape) {
    const oracle::BruteForce truth(shape);
    // A step of 1 lands on texel centres, so alpha can be read straight from a texel without
    // interpolation.
    return worstOver(field, 1, [&](Point point) {
        const Point texel = point - firstCentreOf(field);
        const float alpha =
            field.texels.at(static_cast<int>(texel.real()), static_cast<int>(texel.imag()))[3];
        return std::abs(alpha - truth.distance(point));
    });
}

/// How far from the true outline the median is still on the wrong side of zero.
double deepestWrongPoint(const DistanceField& field, const Shape& shape) {
    const oracle::BruteForce truth(shape);
    // Eight samples per pixel also catch a wrong sign that shows up between texels.
    return worstOver(field, 0.125, [&](Point point) {
        const double distance = truth.distance(point);
        // A point 0.05 outside whose median is positive counts as 0.05; a point with the right
        // sign counts as 0, however wrong its distance is.
        return (distance > 0) != (medianAt(field, point) > 0) ? std::abs(distance) : 0;
    });
}

TEST(DistanceField, OverlappingAndWronglyWoundContoursGiveTheirUnion) {
    const Polygon square = rectangle(0.3, 0.2, 12.3, 12.2);
    // The slanted pair shares the line y = 7 - x / 3: the first triangle has it as its long edge,
    // and the second has corners on it at x = 3.1 and x = 16.
    const std::pair<const char*, Shape> cases[] = {
        {"clockwise", {reversed(square)}},
        {"crossing", {rectangle(0, 4, 15, 9), rectangle(5.5, -3, 9.5, 16)}},
        {"crossing, wound against each other",
         {rectangle(0, 4, 15, 9), reversed(rectangle(5.5, -3, 9.5, 16))}},
        {"apart, wound against each other", {square, reversed(rectangle(16, 0, 22, 9))}},
        {"twice over", {square, square}},
        {"wholly hidden", {square, rectangle(3, 3, 8, 8)}},
        {"a hole", {square, reversed(rectangle(3, 3, 8, 8))}},
        {"flush edges", {square, rectangle(6, 0.2, 20, 5)}},
        {"abutting through texel centres", {rectangle(0, 0, 6.5, 12), reversed(rectangle(6.5, 3, 14, 9))}},
        {"abutting on a slant",
         {{{0, 0}, {21, 0}, {0, 7}}, {{3.1, 7 - 3.1 / 3}, {16, 7 - 16.0 / 3}, {14, 13}}}},
        {"touching corners", {rectangle(0, 0, 6, 6), rectangle(6, 6, 12, 12)}},
        {"bow tie", {{{0, 0}, {14, 11}, {14, 0}, {0, 11}}}},
        {"five-pointed star", {regular(5, 12, 0.2, 2)}},
        {"a spike without area", {{{0, 0}, {9, 0}, {9, 4}, {17, 6}, {9, 4}, {9, 9}, {0, 9}}}},
    };
    for (const auto& [name, shape] : cases) {
        SCOPED_TRACE(name);
        const DistanceField field = makeDistanceField(outlineOf(shape), kNarrowMargin).value();
        EXPECT_LT(worstAlphaError(field, shape), 0.01);
        EXPECT_LT(deepestWrongPoint(field, shape), 0.2);
    }
}

TEST(DistanceField, ACrossingExactlyBetweenFourGridPointsIsNotLost) {
    Polygon bowTie{{4499, 20653}, {79931, 52981}, {4289, 44974}, {83921, 10846}};
    // Puts the corners on exact grid points. In grid units the two diagonals cross at (32768.5,
    // 32768.5), equally far from four of those points.
    for (Point& point : bowTie)
        point /= Arrangement::kGridPerPixel;
    EXPECT_LT(worstAlphaError(makeDistanceField(outlineOf({bowTie}), kNarrowMargin).value(), {bowTie}), 0.01);
}

TEST(DistanceField, CracksLeftByRoundingAreNoSeams) {
    const auto errorAgainst = [](const Outline& cracked, const Polygon& whole) {
        return worstAlphaError(makeDistanceField(cracked, kNarrowMargin).value(), {whole});
    };
    // The gap of 0.001 px between x = 6 and x = 6.001 must vanish, so the expected shape is one
    // rectangle 14 px wide.
    EXPECT_LT(errorAgainst(outlineOf({rectangle(0, 0, 6, 12), rectangle(6.001, 0, 14, 12)}),
                           rectangle(0, 0, 14, 12)),
              0.01);
    // The long edge passes through (3, 6) and (15, 2), and the second triangle's corners stand
    // 0.001 px above it.
    EXPECT_LT(errorAgainst(outlineOf({{{0, 0}, {21, 0}, {0, 7}}, {{3, 6.001}, {15, 2.001}, {14, 13}}}),
                           {{0, 0}, {21, 0}, {15, 2}, {14, 13}, {3, 6}, {0, 7}}),
              0.01);

    // The same parabola twice, whole and in two halves, so that the chords differ.
    Outline alongACurve;
    // Halving the curve puts the new control points at (5 + 13.6) / 2 = 9.3 and the apex at 9.3 as
    // well. One contour lies below the curve and one above, so together they fill a plain kite.
    alongACurve.moveTo({0, 5});
    alongACurve.quadraticTo({10, 13.6}, {20, 5});
    alongACurve.lineTo({10, -5});
    alongACurve.moveTo({0, 5});
    alongACurve.quadraticTo({5, 9.3}, {10, 9.3});
    alongACurve.quadraticTo({15, 9.3}, {20, 5});
    alongACurve.lineTo({10, 20});
    EXPECT_LT(errorAgainst(alongACurve, {{0, 5}, {10, -5}, {20, 5}, {10, 20}}), 0.01);
}

TEST(DistanceField, ASolidShapeWithALongThinTailIsNoSliver) {
    // The ink has an area of about 14 within an outline about 4004 long, a ratio that a thin
    // sliver would have too. The limit is 0.4 although (1, 1) lies 1 px deep, because the four
    // texel centres around it are just 0.5 px from an edge.
    const Shape tadpole{{{0, 0}, {2000, 0}, {2000, 0.005}, {2, 0.005}, {2, 2}, {0, 2}}};
    EXPECT_GT(medianAt(makeDistanceField(outlineOf(tadpole), 2).value(), {1, 1}), 0.4);
}

TEST(DistanceField, OffsetsAreMitredAllTheWayOut) {
    for (const int corners : {3, 4, 5, 7, 12}) {
        for (const double angle : {0.0, 0.3, kPi / 4}) {
            const double radius = 15;
            const DistanceField field =
                makeDistanceField(outlineOf({regular(corners, radius, angle)}), kWideMargin).value();
            // The expected value is the distance to the nearest edge's endless line, not to the
            // edge itself. Dividing by a unit number turns the point so that its real part is the
            // distance along that side's normal. A square of radius 15 has its sides 10.61 from
            // the middle, so a point 20 out along a normal should give -9.39.
            const auto error = [&](Point point) {
                double furthest = 0;
                for (int side = 0; side < corners; ++side)
                    furthest = std::max(
                        furthest, (point / std::polar(1.0, angle + (2 * side + 1) * kPi / corners)).real());
                const double mitred = radius * std::cos(kPi / corners) - furthest;
                // In the middle, more edges meet than three channels can tell apart.
                return std::abs(point) < 5 ? 0 : std::abs(medianAt(field, point) - mitred);
            };
            EXPECT_LT(worstOver(field, 0.4, error), 0.01) << corners << " corners at " << angle;
        }
    }
}

TEST(DistanceField, AConcaveCornerIsMitredInsideTheInk) {
    const Shape ell{{{0, 0}, {40, 0}, {40, 20.3}, {20.3, 20.3}, {20.3, 40}, {0, 40}}};
    const DistanceField field = makeDistanceField(outlineOf(ell), kNarrowMargin).value();
    // The nearest ink edge is the corner itself, so at a depth of 3.1 the true distance is 4.38,
    // yet the mitred value is 3.1.
    for (const double depth : {0.0, 0.7, 3.1, 8.0})
        EXPECT_NEAR(medianAt(field, {20.3 - depth, 20.3 - depth}), depth, 0.01);
}

TEST(DistanceField, AMitreNeitherRunsAwayNorPiercesOtherInk) {
    const DistanceField needle =
        makeDistanceField(outlineOf({{{-40, -1}, {0, 0}, {-40, 1}}}), kWideMargin).value();
    // The endless lines of the needle's edges pass 42 / 40 = 1.05 px from this point, so an
    // unlimited mitre would give about -1.05, although the tip is 42 px away.
    EXPECT_LT(medianAt(needle, {42, 0}), -9.9);

    // The triangle's tips end 5 px short of the ring's inner edge. Outside radius 16 the field
    // must look as if the ring stood alone.
    const Shape inARing{regular(3, 8), regular(90, 16), reversed(regular(90, 13))};
    const DistanceField ring = makeDistanceField(outlineOf(inARing), kWideMargin).value();
    const auto bulge = [&](Point point) {
        return std::abs(point) < 16 ? 0 : std::abs(medianAt(ring, point) - (16 - std::abs(point)));
    };
    EXPECT_LT(worstOver(ring, 0.7, bulge), 0.05);
}

TEST(DistanceField, ContoursWithOneCornerOrNoneKeepTheirShape) {
    Polygon teardrop;
    // The same cubic as the loop below, written out: at t = 0.25 it is at (11.25, -5.625), and it
    // reaches furthest right at x = 15.
    for (double t = 0; t < 1; t += 0.01)
        teardrop.emplace_back(60 * t * (1 - t), 60 * t * (1 - t) * (2 * t - 1));
    Outline loop;
    loop.moveTo({0, 0});
    loop.cubicTo({20, -20}, {20, 20}, {0, 0});
    const DistanceField drop = makeDistanceField(loop, kNarrowMargin).value();
    EXPECT_LT(deepestWrongPoint(drop, {teardrop}), 0.04);
    // Its tip is a right angle on the x axis, halfway between two rows of texels.
    EXPECT_NEAR(medianAt(drop, {-5, 0}), -5 / std::numbers::sqrt2, 0.12);

    // The ring is half a pixel thick, less than one texel.
    const Shape hairlineRing{regular(60, 8), reversed(regular(60, 7.5))};
    EXPECT_LT(deepestWrongPoint(makeDistanceField(outlineOf(hairlineRing), 3).value(), hairlineRing), 0.04);

    const Point slant = std::polar(1.0, 0.4);
    Polygon roundEnded;
    // The first 50 points round the end at 9 and the rest the end at -9, which gives a stroke 0.6
    // px thick. The checks stop at 7, clear of both ends.
    for (int i = 0; i < 100; ++i)
        roundEnded.push_back((std::polar(0.3, (i - 24.5) * kPi / 50) + (i < 50 ? 9.0 : -9.0)) * slant);
    const DistanceField hairline = makeDistanceField(outlineOf({roundEnded}), 3).value();
    for (double along = -7; along < 7; along += 0.1)
        for (const double across : {-0.3, 0.0, 0.3})
            ASSERT_NEAR(medianAt(hairline, Point(along, across) * slant), 0.3 - std::abs(across), 0.01);
}

TEST(DistanceField, OutlinesThatFillNothingOrAreOutOfAllReasonGiveNoField) {
    const Polygon square = rectangle(0, 0, 9, 9);
    // The tangled star has about 20,001 * 9,999 crossings, some 200 million, from few enough
    // points that the count of points alone would not tell. The wide rectangle is over the limit
    // by 0.1 px.
    const std::pair<const char*, Shape> cases[] = {
        {"no contour", {}},
        {"a point", {{{3, 3}, {3, 3}}}},
        {"a line", {{{0, 0}, {4, 4}, {9, 9}}}},
        {"cancelling out", {square, reversed(square)}},
        {"a mote", {rectangle(0, 0, 1e-3, 1e-3)}},
        {"too wide", {rectangle(0, 0, kMaxFieldSize - 2 * kNarrowMargin + 0.1, 1)}},
        {"too high", {rectangle(0, 0, 1, 1e6)}},
        {"far away", {square, rectangle(1e30, 0, 2e30, 1)}},
        {"not a number", {rectangle(0, 0, std::nan(""), 9), square}},
        {"too many points", {regular(200'000, 30)}},
        {"too tangled", {regular(20'001, 2000, 0, 10'000)}},
    };
    for (const auto& [name, shape] : cases)
        EXPECT_FALSE(makeDistanceField(outlineOf(shape), kNarrowMargin)) << name;

    // The two margins bring this width to exactly the maximum, which must still be accepted.
    const Shape widest{rectangle(0, 0, kMaxFieldSize - 2 * kNarrowMargin, 1)};
    EXPECT_EQ(makeDistanceField(outlineOf(widest), kNarrowMargin).value().texels.width, kMaxFieldSize);
}

TEST(DistanceField, GivesUpWhenToldToStop) {
    std::atomic<bool> stop = false;
    const Outline outline = outlineOf({rectangle(0, 0, 9, 9)});
    EXPECT_TRUE(makeDistanceField(outline, kNarrowMargin, &stop));
    stop = true;
    // The same outline gave a field a moment ago, so the raised flag alone accounts for the empty
    // result.
    EXPECT_FALSE(makeDistanceField(outline, kNarrowMargin, &stop));
}

} // namespace
