/*
 * Turns the survey's distances and the edges' colours into texels, in two passes. The first writes
 * one signed mitred distance to red, green and blue and the signed round distance to the fourth
 * channel, and notes each texel's colour in a grid. The second looks at cells of two by two
 * neighbouring texels and, where their colours differ, overwrites the spare channel, whose index
 * is the texel's colour. It needs the first pass complete, because it compares texels across rows.
 */
#include "typeset/fields/Channels.h"

#include "typeset/fields/Mitre.h"

#include <array>
#include <utility>

namespace text::field {
namespace {

constexpr int kStepsPerCrease = 100;

/// Sets the spare channels of the four texels of a cell, which are not all of one colour. A texel that
/// borders on several edges takes the one with the nearest crease: whose distance differs least from its own.
void drawCreases(Cell cell, const Boundary& boundary, const Survey& survey, const Grid<Colour>& colourAt,
                 Grid<int>& lastRival, Grid<Texel>& texels) {
    std::array<Colour, 4> colours;
    std::array<int, 4> segments;
    // A texel without a segment keeps edge 0 here, but that is never read: its colour is
    // kNoColour, which the loops below skip.
    std::array<int, 4> edges{};
    for (int corner = 0; corner < 4; ++corner) {
        const int x = cell.x + corner % 2;
        const int y = cell.y + corner / 2;
        colours[corner] = colourAt.at(x, y);
        segments[corner] = survey.mitred.at(x, y).segment();
        if (segments[corner] != kNoSegment)
            edges[corner] = boundary.segments[segments[corner]].edge;
    }
    for (int corner = 0; corner < 4; ++corner) {
        const int x = cell.x + corner % 2;
        const int y = cell.y + corner / 2;
        const Colour spare = colours[corner];
        for (int other = 0; other < 4 && spare != kNoColour; ++other) {
            const Colour colour = colours[other];
            if (colour == spare || colour == kNoColour)
                continue;
            const int segment = segments[other];
            // Neighbouring cells share texels, so a texel often meets the same edge twice running.
            // Its distance is then not worked out again, even if the segment differs.
            const int rivalBefore = std::exchange(lastRival.at(x, y), edges[other]);
            if (rivalBefore == edges[other])
                continue;

            // Stopping at corners measures from the straight continuation of the rival edge, so
            // its distance runs on past its end instead of bending round to the next edge.
            const Foot foot = boundary.walkTowards(centreOf(x, y), segment, Boundary::AtCorner::Stop);
            const auto distance = static_cast<float>(boundary.distance(centreOf(x, y), foot));
            Texel& texel = texels.at(x, y);
            // One of the two channels that are not spare. This function leaves both alone, so the
            // comparison does not depend on the order of cells.
            const float own = texel[(spare + 1) % kColourCount];
            // Until a first rival is stored, the spare channel equals `own`, a difference of 0
            // that nothing could undercut, so the first is taken unconditionally. With `own` at 2,
            // a first rival at 5 is stored, and a later one at 3 replaces it, as 1 is less than 3.
            if (rivalBefore < 0 || std::abs(distance - own) < std::abs(texel[spare] - own))
                texel[spare] = distance;
        }
    }
}

} // namespace

Grid<Texel> fillChannels(const Boundary& boundary, const Survey& survey, const std::vector<Colour>& colours,
                         Effort& effort) {
    const int width = survey.sign.width;
    const int height = survey.sign.height;
    Grid<Texel> texels(width, height);
    Grid<Colour> colourAt(width, height);
    for (int y = 0; y < height; ++y) {
        effort.spend(width);
        for (int x = 0; x < width; ++x) {
            const float sign = survey.sign.at(x, y);
            const Nearest nearest = survey.mitred.at(x, y);
            const float mitred = sign * nearest.distance();
            texels.at(x, y) = {mitred, mitred, mitred, sign * survey.round.at(x, y).distance()};
            colourAt.at(x, y) = nearest.segment() == kNoSegment
                                    ? kNoColour
                                    : colours[boundary.segments[nearest.segment()].edge];
        }
    }

    // Edges are numbered from 0, so -1 means that no rival has been tried yet.
    Grid<int> lastRival(width, height, -1);
    for (int y = 0; y + 1 < height; ++y) {
        const Colour* below = &colourAt.at(0, y);
        const Colour* above = &colourAt.at(0, y + 1);
        for (int x = 0; x + 1 < width; ++x) {
            if (below[x] != below[x + 1] || below[x] != above[x] || below[x] != above[x + 1]) {
                effort.spend(kStepsPerCrease);
                drawCreases({x, y}, boundary, survey, colourAt, lastRival, texels);
            }
        }
    }
    return texels;
}

} // namespace text::field
