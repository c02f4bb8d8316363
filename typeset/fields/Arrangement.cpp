#include "typeset/fields/Arrangement.h"

#include <algorithm>
#include <tuple>

namespace text::field {
namespace {

/// What a node or a link costs in all later stages. This also bounds their memory.
constexpr int kStepsPerElement = 400;

bool comesBefore(Vec2 a, Vec2 b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

Vec2 rounded(Vec2 point) {
    return {std::floor(point.x + 0.5), std::floor(point.y + 0.5)};
}

/// The coordinate between `from` and `to` at which a value that runs from `atFrom` to `atTo` is zero,
/// rounded. Worked out in whole numbers: a crossing right on the corner of a grid cell must fall into a cell
/// that its chords pass.
double roundedBetween(double from, double to, double atFrom, double atTo) {
    __extension__ using Wide = __int128;
    const auto fromShare = static_cast<Wide>(std::abs(atTo));
    const auto toShare = static_cast<Wide>(std::abs(atFrom));
    const Wide sum = static_cast<Wide>(from) * fromShare + static_cast<Wide>(to) * toShare;
    const Wide nearest = (2 * sum + fromShare + toShare) / (2 * (fromShare + toShare));
    return static_cast<double>(nearest);
}

struct Chord {
    Vec2 low;
    Vec2 high;
    int passes; ///< 1 when the contour runs from `low` to `high`, else -1

    double left() const { return std::min(low.x, high.x); }
    double right() const { return std::max(low.x, high.x); }

    /// Zero on the line through the chord, positive on its left.
    double sideOf(Vec2 point) const { return cross(high - low, point - low); }

    /// For a node within the chord's rows. Of its four corners, a cell includes the lower left one.
    bool passesCellOf(Vec2 node) const {
        if (node.x < left() || node.x > right())
            return false;
        return 2 * std::abs(sideOf(node)) < right() - left() + high.y - low.y ||
               sideOf(node - Vec2{0.5, 0.5}) == 0;
    }
};

void addContour(const Contour& contour, Vec2 origin, std::vector<Vertex>& nodes, std::vector<Chord>& chords) {
    const auto onGrid = [&](const Vertex& vertex) {
        return rounded((vertex.at - origin) * Arrangement::kGridPerPixel);
    };
    Vertex from{onGrid(contour.back()), contour.back().smooth};
    for (const Vertex& vertex : contour) {
        const Vec2 to = onGrid(vertex);
        if (to == from.at) {
            from.smooth &= vertex.smooth;
            continue;
        }
        nodes.push_back(from);
        chords.push_back(comesBefore(from.at, to) ? Chord{from.at, to, 1} : Chord{to, from.at, -1});
        from = {to, vertex.smooth};
    }
}

/// `chords` are sorted by their low ends.
void addCrossings(const std::vector<Chord>& chords, std::vector<Vertex>& nodes, Effort& effort) {
    for (auto a = chords.begin(); a != chords.end(); ++a) {
        auto b = a + 1;
        for (; b != chords.end() && b->low.y < a->high.y; ++b) {
            if (b->left() >= a->right() || a->left() >= b->right())
                continue;
            const double atLow = b->sideOf(a->low);
            const double atHigh = b->sideOf(a->high);
            if (atLow * atHigh < 0 && a->sideOf(b->low) * a->sideOf(b->high) < 0) {
                effort.spend(kStepsPerElement);
                nodes.push_back({{roundedBetween(a->low.x, a->high.x, atLow, atHigh),
                                  roundedBetween(a->low.y, a->high.y, atLow, atHigh)},
                                 false});
            }
        }
        effort.spend(b - a);
    }
}

/// Where two contours meet, their union may have a corner even though neither has.
void sortAndMerge(std::vector<Vertex>& nodes) {
    std::sort(nodes.begin(), nodes.end(),
              [](const Vertex& a, const Vertex& b) { return comesBefore(a.at, b.at); });
    std::size_t kept = 0;
    for (const Vertex& node : nodes) {
        if (kept > 0 && nodes[kept - 1].at == node.at)
            nodes[kept - 1].smooth = false;
        else
            nodes[kept++] = node;
    }
    nodes.resize(kept);
}

std::vector<Arrangement::Link> linksThroughNodes(const std::vector<Chord>& chords,
                                                 const std::vector<Vertex>& nodes, Effort& effort) {
    std::vector<Arrangement::Link> links;
    links.reserve(chords.size());
    std::vector<int> stops;
    const int nodeCount = static_cast<int>(nodes.size());
    int firstInRows = 0;
    for (const Chord& chord : chords) {
        while (nodes[firstInRows].at.y < chord.low.y)
            ++firstInRows;
        stops.clear();
        int node = firstInRows;
        for (; node < nodeCount && nodes[node].at.y <= chord.high.y; ++node)
            if (chord.passesCellOf(nodes[node].at))
                stops.push_back(node);
        effort.spend(node - firstInRows + kStepsPerElement * std::ssize(stops));

        const Vec2 along = chord.high - chord.low;
        std::sort(stops.begin(), stops.end(),
                  [&](int a, int b) { return dot(nodes[b].at - nodes[a].at, along) > 0; });
        for (std::size_t i = 1; i < stops.size(); ++i) {
            const auto [low, high] = std::minmax(stops[i - 1], stops[i]);
            links.push_back({low, high, low == stops[i - 1] ? chord.passes : -chord.passes});
        }
    }
    return links;
}

void sortAndMerge(std::vector<Arrangement::Link>& links) {
    std::sort(links.begin(), links.end(),
              [](const auto& a, const auto& b) { return std::tie(a.low, a.high) < std::tie(b.low, b.high); });
    std::size_t kept = 0;
    for (const auto& link : links) {
        if (kept > 0 && links[kept - 1].low == link.low && links[kept - 1].high == link.high)
            links[kept - 1].passes += link.passes;
        else
            links[kept++] = link;
    }
    links.resize(kept);
    std::erase_if(links, [](const auto& link) { return link.passes == 0; });
}

} // namespace

Arrangement arrange(const std::vector<Contour>& contours, Vec2 origin, Effort& effort) {
    Arrangement result;
    std::vector<Chord> chords;
    for (const Contour& contour : contours)
        addContour(contour, origin, result.nodes, chords);
    std::sort(chords.begin(), chords.end(), [](const Chord& a, const Chord& b) { return a.low.y < b.low.y; });

    addCrossings(chords, result.nodes, effort);
    sortAndMerge(result.nodes);
    result.links = linksThroughNodes(chords, result.nodes, effort);
    sortAndMerge(result.links);
    return result;
}

} // namespace text::field
