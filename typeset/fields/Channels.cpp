#include "typeset/fields/Channels.h"

#include "typeset/fields/Mitre.h"

namespace text::field {
namespace {

constexpr Colour kNoColour = kColourCount;
constexpr int kStepsPerCrease = 100;

} // namespace

Grid<Texel> fillChannels(const Boundary& boundary, const Survey& survey, const std::vector<Colour>& colours,
                         Effort& effort) {
    const int width = survey.sign.width;
    const int height = survey.sign.height;
    Grid<Texel> texels(width, height);
    Grid<Colour> colourAt(width, height);
    for (std::size_t i = 0; i < texels.values.size(); ++i) {
        const float sign = survey.sign.values[i];
        const Nearest nearest = survey.mitred.values[i];
        const float mitred = sign * nearest.distance();
        texels.values[i] = {mitred, mitred, mitred, sign * survey.round.values[i].distance()};
        colourAt.values[i] =
            nearest.segment() == kNoSegment ? kNoColour : colours[boundary.segments[nearest.segment()].edge];
    }

    for (int y = 0; y < height; ++y) {
        effort.spend(width);
        const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, height - 1);
        for (int x = 0; x < width; ++x) {
            const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, width - 1);
            const Colour own = colourAt.at(x, y);
            int differs = 0;
            for (int ny : {y0, y, y1})
                differs |=
                    (colourAt.at(x0, ny) ^ own) | (colourAt.at(x, ny) ^ own) | (colourAt.at(x1, ny) ^ own);
            if (!differs || own == kNoColour)
                continue;
            effort.spend(kStepsPerCrease);
            Texel& texel = texels.at(x, y);
            const double mitred = texel[own];
            double bestGap = 1e9;
            int lastEdge = -1;
            for (int ny = y0; ny <= y1; ++ny)
                for (int nx = x0; nx <= x1; ++nx) {
                    const Colour other = colourAt.at(nx, ny);
                    if (other == own || other == kNoColour)
                        continue;
                    const int segment = survey.mitred.at(nx, ny).segment();
                    if (boundary.segments[segment].edge == lastEdge)
                        continue;
                    lastEdge = boundary.segments[segment].edge;
                    const double distance = boundary.distanceToEdge(segment, centreOf(x, y));
                    if (std::abs(distance - mitred) < bestGap) {
                        bestGap = std::abs(distance - mitred);
                        texel[own] = static_cast<float>(distance);
                    }
                }
        }
    }
    return texels;
}

} // namespace text::field
