/*
 * Turns the input into an outline, has a distance field made from it and tests one against the
 * other. Coordinates are drawn so that points often coincide, where geometry code has its hard
 * cases. If a field comes back, its texels are checked for range and slope, and a sample of them
 * for sign, against a winding count that uses the outline alone. A broken check ends the process
 * through require().
 */
#include "fuzz/Require.h"
#include "typeset/fields/DistanceField.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace text::field;
using fuzz::require;

constexpr int kMaxEdges = 200;
/// Pixels. Coordinates between these two make huge fields, which take long and show nothing new.
constexpr double kMaxExtent = 200;
constexpr double kSurelyTooFar = 1e6;

/// Mostly on a coarse lattice or a hair off it, so that points coincide and edges overlap or very nearly do.
double readCoordinate(FuzzedDataProvider& input) {
    const auto byte = input.ConsumeIntegral<std::uint8_t>();
    const double onLattice = (byte & 15) * 1.5;
    // The high four bits pick the kind of coordinate and the low four the lattice point. Byte 0x23
    // gives 3 * 1.5 = 4.5; 0xC3 gives 4.5 moved by at most 128 / 8192, a 64th of a pixel.
    switch (byte >> 4) {
    case 12: return onLattice + input.ConsumeIntegral<std::int8_t>() / 8192.0;
    case 13: return onLattice + input.ConsumeIntegral<std::int8_t>() / 64.0;
    case 14: return input.ConsumeIntegral<std::int16_t>() / 1024.0;
    case 15: {
        float any = 0;
        input.ConsumeData(&any, sizeof any);
        // A NaN fails both comparisons, so it goes through, as infinities do.
        return std::abs(any) > kMaxExtent && std::abs(any) < kSurelyTooFar ? 0 : any;
    }
    default: return onLattice;
    }
}

Outline readOutline(FuzzedDataProvider& input) {
    // Braces fix the order of the two reads, x before y, so the same bytes give the same outline
    // with any compiler.
    const auto point = [&] { return Vec2{readCoordinate(input), readCoordinate(input)}; };
    Outline outline;
    for (int i = 0; i < kMaxEdges && input.remaining_bytes() > 0; ++i) {
        const int command = input.ConsumeIntegralInRange(0, 7);
        const Vec2 to = point();
        if (command == 0) {
            outline.moveTo(to);
        } else if (command == 1) {
            outline.quadraticTo(point(), to);
        } else if (command == 2) {
            // Read in its own statement, because the order in which call arguments are evaluated
            // is not fixed.
            const Vec2 control = point();
            outline.cubicTo(control, point(), to);
        } else {
            outline.lineTo(to);
        }
    }
    return outline;
}

// Sums the signed crossings of a horizontal ray from the point with the straight edges between
// vertices. Any sum but zero means inside.
bool isFilled(const Outline& outline, Vec2 point) {
    int winding = 0;
    for (const Contour& contour : outline.contours()) {
        // Starting from the last vertex brings in the edge that closes the contour.
        Vec2 from = contour.back().at;
        for (const Vertex& to : contour) {
            const bool rises = from.y <= point.y;
            // An end at exactly the point's height counts as below it, so a ray through a shared
            // vertex does not count a passing contour twice.
            if (rises != (to.at.y <= point.y) && rises == (cross(to.at - from, point - from) > 0))
                winding += rises ? 1 : -1;
            from = to.at;
        }
    }
    return winding != 0;
}

void check(const Outline& outline, const DistanceField& field) {
    const Grid<Texel>& texels = field.texels;
    // Both loops start at 1 because each texel is compared with its neighbours at x - 1 and y - 1.
    for (int y = 1; y < texels.height; ++y) {
        for (int x = 1; x < texels.width; ++x) {
            for (const float value : texels.at(x, y))
                require(std::abs(value) < 2 * kMaxFieldSize, "every value is a distance within the field");

            const float distance = texels.at(x, y)[3];
            // Neighbours lie one pixel apart, so a true distance differs by at most 1; the rest is
            // room for rounding.
            require(std::abs(distance - texels.at(x - 1, y)[3]) < 1.01f &&
                        std::abs(distance - texels.at(x, y - 1)[3]) < 1.01f,
                    "the distance changes no faster than the point moves");

            // One of two points must agree; the other may lie in a crack that was too thin to keep.
            if (std::abs(distance) > 0.5f && (x + 2 * y) % 5 == 0) {
                // Both probes lie about 0.3 from the centre, less than the 0.5 asked for above, so
                // no edge should come between them and the centre.
                const Vec2 centre{field.left + x + 0.5, field.bottom + y + 0.5};
                require(isFilled(outline, centre + Vec2{0.113, 0.271}) == (distance > 0) ||
                            isFilled(outline, centre + Vec2{-0.307, 0.059}) == (distance > 0),
                        "the sign follows the non-zero rule");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int margin = input.ConsumeIntegralInRange(1, 4);
    const Outline outline = readOutline(input);
    if (const auto field = makeDistanceField(outline, margin))
        check(outline, *field);
    return 0;
}
