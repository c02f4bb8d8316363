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
constexpr int kStepsPerRecolouring = 50;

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

/// Gives three edges in a row the colours that do the least harm together. One edge alone could seldom
/// change, being held by its neighbours on both sides.
void recolour(std::array<int, 3> edges, const Rivalries& rivalries, std::vector<Colour>& colours) {
    std::array<std::array<double, kColourCount + 1>, 3> withOthers{};
    std::array<std::array<double, 3>, 3> withEachOther{};
    for (int i = 0; i < 3; ++i) {
        for (const Rival& rival : rivalries.of(edges[i])) {
            const auto member = std::find(edges.begin(), edges.end(), rival.edge);
            (member != edges.end() ? withEachOther[i][member - edges.begin()]
                                   : withOthers[i][colours[rival.edge]]) += rival.harm;
        }
    }

    double least = std::numeric_limits<double>::infinity();
    for (Colour a = 0; a < kColourCount; ++a) {
        for (Colour b = 0; b < kColourCount; ++b) {
            for (Colour c = 0; c < kColourCount; ++c) {
                // In a ring of one or two edges, the same edge stands in several places.
                if ((edges[0] == edges[1] && a != b) || (edges[0] == edges[2] && a != c))
                    continue;
                const double harm = withOthers[0][a] + withOthers[1][b] + withOthers[2][c] +
                                    (a == b) * withEachOther[0][1] + (a == c) * withEachOther[0][2] +
                                    (b == c) * withEachOther[1][2];
                if (harm < least) {
                    least = harm;
                    colours[edges[0]] = a;
                    colours[edges[1]] = b;
                    colours[edges[2]] = c;
                }
            }
        }
    }
}

} // namespace

std::vector<Colour> colourEdges(const Boundary& boundary, const Survey& survey, Effort& effort) {
    const Rivalries rivalries = findRivalries(boundary, survey.mitred, effort);
    std::vector<int> following(boundary.edgeCount);
    std::iota(following.begin(), following.end(), 0);
    for (const Segment& segment : boundary.segments)
        if (const int next = boundary.segments[segment.next].edge; next != segment.edge)
            following[segment.edge] = next;

    std::vector<Colour> colours(boundary.edgeCount, kNoColour);
    for (int round = 0; round < kRounds; ++round) {
        for (int edge = 0; edge < boundary.edgeCount; ++edge) {
            effort.spend(kStepsPerRecolouring + 3 * std::ssize(rivalries.of(edge)));
            recolour({edge, following[edge], following[following[edge]]}, rivalries, colours);
        }
    }
    return colours;
}

} // namespace text::field
