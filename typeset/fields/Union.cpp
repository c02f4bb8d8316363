#include "typeset/fields/Union.h"

#include "typeset/fields/Arrangement.h"
#include "typeset/fields/Weld.h"

#include <algorithm>

namespace text::field {
namespace {

/// A link with ink on its left and none on its right.
struct Step {
    int from;
    int to;
    bool taken = false;
};

/// For each link, the winding number on its left as seen from its low end: the sum over the links that a ray
/// from its middle towards -x crosses. The ray of a level link runs just above it, which is its left.
std::vector<int> windingsOnTheLeft(const Arrangement& graph, Effort& effort) {
    struct Probe {
        Vec2 at;
        std::size_t link;
    };
    std::vector<Probe> probes;
    probes.reserve(graph.links.size());
    for (const auto& link : graph.links)
        probes.push_back({(graph.nodes[link.low].at + graph.nodes[link.high].at) * 0.5, probes.size()});
    std::sort(probes.begin(), probes.end(), [](const Probe& a, const Probe& b) { return a.at.y < b.at.y; });

    std::vector<int> windings(graph.links.size());
    auto firstInRows = probes.begin();
    for (const auto& link : graph.links) {
        const Vec2 low = graph.nodes[link.low].at;
        const Vec2 high = graph.nodes[link.high].at;
        while (firstInRows->at.y < low.y)
            ++firstInRows;
        auto probe = firstInRows;
        for (; probe != probes.end() && probe->at.y < high.y; ++probe)
            windings[probe->link] -= cross(high - low, probe->at - low) < 0 ? link.passes : 0;
        effort.spend(probe - firstInRows);
    }
    return windings;
}

/// Sorted by `from`.
std::vector<Step> stepsAlongTheInk(const Arrangement& graph, Effort& effort) {
    const std::vector<int> windings = windingsOnTheLeft(graph, effort);
    std::vector<Step> steps;
    steps.reserve(windings.size());
    for (std::size_t i = 0; i < windings.size(); ++i) {
        const auto& link = graph.links[i];
        if (windings[i] == link.passes)
            steps.push_back({link.low, link.high});
        else if (windings[i] == 0)
            steps.push_back({link.high, link.low});
    }
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.from < b.from; });
    return steps;
}

/// Where pieces of ink touch in a point, the turn furthest to the right joins them. A crack between them then
/// becomes a needle or a sliver of its own, and can be dropped.
Step* stepAfter(const Step& last, std::vector<Step>& steps, const std::vector<Vertex>& nodes,
                Effort& effort) {
    const Vec2 here = nodes[last.to].at;
    const auto turnTo = [&](const Step& step) {
        const Vec2 before = here - nodes[last.from].at;
        const Vec2 after = nodes[step.to].at - here;
        return std::atan2(cross(before, after), dot(before, after));
    };
    Step* best = nullptr;
    auto step =
        std::partition_point(steps.begin(), steps.end(), [&](const Step& s) { return s.from < last.to; });
    for (; step != steps.end() && step->from == last.to; ++step) {
        effort.spend(20);
        if (!best || turnTo(*step) < turnTo(*best))
            best = &*step;
    }
    return best;
}

/// Whether the path through three points doubles back on itself at `tip` within a hair's width.
bool isNeedle(Vec2 from, Vec2 tip, Vec2 to) {
    const Vec2 out = tip - from;
    const Vec2 back = to - tip;
    return dot(out, back) < 0 &&
           std::abs(cross(out, back)) < kHairWidth * std::max(length(out), length(back));
}

void appendWithoutHairs(Contour& contour, Vertex vertex) {
    while (!contour.empty()) {
        const Vertex last = contour.back();
        if (length(vertex.at - last.at) < kHairWidth)
            vertex = {last.at, last.smooth && vertex.smooth};
        else if (contour.size() >= 2 && isNeedle(contour[contour.size() - 2].at, last.at, vertex.at))
            vertex.smooth = contour[contour.size() - 2].smooth = false;
        else
            break;
        contour.pop_back();
    }
    contour.push_back(vertex);
}

Contour withoutHairs(const Contour& contour) {
    Contour result;
    result.reserve(contour.size() + 2);
    for (const Vertex& vertex : contour)
        appendWithoutHairs(result, vertex);

    // The same across the seam: vertices move from the front to the back until two in a row have met no hair.
    std::size_t front = 0;
    for (int clean = 0; clean < 2 && result.size() - front >= 3;) {
        const std::size_t sizeBefore = result.size();
        appendWithoutHairs(result, result[front++]);
        clean = result.size() > sizeBefore ? clean + 1 : 0;
        front = std::min(front, result.size());
    }
    result.erase(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(front));
    return result;
}

double meanWidth(const Contour& contour) {
    double twiceTheArea = 0;
    double perimeter = 0;
    Vec2 from = contour.back().at;
    for (const Vertex& to : contour) {
        twiceTheArea += cross(from, to.at);
        perimeter += length(to.at - from);
        from = to.at;
    }
    return std::abs(twiceTheArea) / perimeter;
}

/// Nowhere wider than the gap between two sets of chords that stand for the same curve.
bool isSliver(const Contour& contour, Effort& effort) {
    if (meanWidth(contour) > Outline::kTolerance)
        return false;

    // The mean alone would also condemn a solid shape with a long, thin tail.
    const std::size_t count = contour.size();
    const auto at = [&](std::size_t i) { return contour[i % count].at; };
    for (std::size_t i = 0; i < count; ++i) {
        effort.spend(5 * std::ssize(contour));
        const Vec2 middle = (at(i) + at(i + 1)) * 0.5;
        bool facesAnother = false;
        for (std::size_t other = i + 1; other < i + count && !facesAnother; ++other) {
            const Vec2 chord = at(other + 1) - at(other);
            const Vec2 offset = middle - at(other);
            const double share = std::clamp(dot(offset, chord) / dot(chord, chord), 0.0, 1.0);
            facesAnother = length(offset - chord * share) < 2 * Outline::kTolerance;
        }
        if (!facesAnother)
            return false;
    }
    return true;
}

} // namespace

std::vector<Contour> unite(const Outline& outline, Vec2 origin, Effort& effort) {
    const Arrangement graph = arrange(weld(outline.contours(), effort), origin, effort);
    std::vector<Step> steps = stepsAlongTheInk(graph, effort);

    std::vector<Contour> contours;
    Contour traced;
    for (Step& first : steps) {
        traced.clear();
        for (Step* step = &first; step && !step->taken; step = stepAfter(*step, steps, graph.nodes, effort)) {
            step->taken = true;
            const Vertex& node = graph.nodes[step->from];
            traced.push_back({node.at * (1 / Arrangement::kGridPerPixel), node.smooth});
        }
        if (traced.empty())
            continue;
        if (Contour contour = withoutHairs(traced); contour.size() >= 3 && !isSliver(contour, effort))
            contours.push_back(std::move(contour));
    }
    return contours;
}

} // namespace text::field
