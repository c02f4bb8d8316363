#include "typeset/fields/Colouring.h"

#include "typeset/fields/Mitre.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace text::field {
namespace {

/// More than all other reasons to differ put together.
constexpr double kMustDiffer = 1e12;
constexpr int kRounds = 3;

/// Another edge, and the harm of having its colour.
struct Rival {
    int edge;
    double harm;
};

class Rivalries {
public:
    explicit Rivalries(int edgeCount) : rivals(edgeCount) {}

    void add(int a, int b, double harm, Effort& effort) {
        if (a == b)
            return;
        effort.spend(std::ssize(rivals[a]) + std::ssize(rivals[b]));
        addTo(rivals[a], b, harm);
        addTo(rivals[b], a, harm);
    }

    const std::vector<Rival>& of(int edge) const { return rivals[edge]; }

private:
    static void addTo(std::vector<Rival>& list, int edge, double harm) {
        const auto known =
            std::find_if(list.begin(), list.end(), [&](const Rival& r) { return r.edge == edge; });
        if (known != list.end())
            known->harm += harm;
        else
            list.push_back({edge, harm});
    }

    std::vector<std::vector<Rival>> rivals;
};

/// Between neighbouring texels that belong to different edges the distance has a crease, which interpolation
/// blunts unless the colours differ. That matters the more, the nearer to the outline it happens.
Rivalries findRivalries(const Boundary& boundary, const Grid<Nearest>& texels, Effort& effort) {
    Rivalries rivalries(boundary.edgeCount);
    const auto compare = [&](Nearest a, Nearest b) {
        if (a.segment() == b.segment() || a.segment() == kNoSegment || b.segment() == kNoSegment)
            return;
        const int edgeA = boundary.segments[a.segment()].edge;
        const int edgeB = boundary.segments[b.segment()].edge;
        if (edgeA != edgeB) {
            const double nearness = 1 / (0.5 + std::min(a.distance(), b.distance()));
            rivalries.add(edgeA, edgeB, nearness * nearness * nearness * nearness, effort);
        }
    };
    for (int y = 1; y < texels.height; ++y) {
        for (int x = 1; x < texels.width; ++x) {
            compare(texels.at(x, y), texels.at(x - 1, y));
            compare(texels.at(x, y), texels.at(x, y - 1));
        }
        effort.spend(texels.width);
    }
    for (const Segment& segment : boundary.segments)
        rivalries.add(segment.edge, boundary.segments[segment.previous].edge, kMustDiffer, effort);
    return rivalries;
}

} // namespace

std::vector<Colour> colourEdges(const Boundary& boundary, const Survey& survey, Effort& effort) {
    const Rivalries rivalries = findRivalries(boundary, survey.mitred, effort);

    // An edge meets two others at most, so in any order there is a colour left for it.
    std::vector<Colour> colours(boundary.edgeCount, kColourCount);
    for (int round = 0; round < kRounds; ++round) {
        for (int edge = 0; edge < boundary.edgeCount; ++edge) {
            std::array<double, kColourCount + 1> harm{};
            for (const Rival& rival : rivalries.of(edge))
                harm[colours[rival.edge]] += rival.harm;
            colours[edge] =
                static_cast<Colour>(std::min_element(harm.begin(), harm.end() - 1) - harm.begin());
        }
    }
    return colours;
}

} // namespace text::field
