#include "typeset/fields/Repair.h"

#include "typeset/fields/TexelFit.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace text::field {
namespace {

/// Pixels of the field. Less than half a pixel on screen when the text is 1000 pixels high.
constexpr float kTolerance = 0.03f;
constexpr int kRounds = 4;
/// Further ones, only for specks that the fitting has left or made.
constexpr int kSpeckRounds = 3;
/// In one round. Several times what the densest real glyphs have; beyond that, detail is lost in any case.
constexpr std::size_t kMaxFaultyCells = 3000;
/// A median that keeps less than this share of its target, off the outline, may hide a speck between the
/// probes.
constexpr float kSuspectShare = 0.25f;
constexpr int kStepsPerFit = 2000;

/// A cell or a texel, and by how many pixels the field is wrong there.
struct Fault {
    int x;
    int y;
    float size;
};

/// Leaves one fault for each place: the largest.
void mergeFaults(std::vector<Fault>& faults) {
    std::sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) {
        return std::tie(a.y, a.x, b.size) < std::tie(b.y, b.x, a.size);
    });
    const auto samePlace = [](const Fault& a, const Fault& b) { return a.x == b.x && a.y == b.y; };
    faults.erase(std::unique(faults.begin(), faults.end(), samePlace), faults.end());
}

/// How far the median is from zero on the outline, or from the safe side of zero off it.
float faultIn(Cell cell, const Grid<Texel>& texels, Probes& probes) {
    Lanes worst{};
    for (const ProbeGroup& group : probes.in(cell)) {
        const auto [red, green, blue] = interpolate(texels, cell, sharesAt(group.u, group.v));
        const Lanes drawn = median(red, green, blue);
        const Lanes fault =
            group.side == 0 ? greater(drawn, -drawn) : group.side * (kSuspectShare * group.target - drawn);
        worst = group.weight > 0 ? greater(worst, fault) : worst;
    }
    return std::max({worst[0], worst[1], worst[2], worst[3]});
}

void addCellsThatMissTheOutline(const Grid<Texel>& texels, const Probes& probes, std::vector<Fault>& cells) {
    for (const Probes::OnOutline& probe : probes.onOutline()) {
        const auto [red, green, blue] = interpolate(texels, probe.cell, sharesAt(probe.u, probe.v));
        if (std::abs(median(red, green, blue)) > kTolerance)
            cells.push_back({probe.cell.x, probe.cell.y, 0});
    }
}

/// Between four texels on the same side of the outline, a speck takes two channels that go over to the other
/// side.
void addCellsThatMayHoldSpecks(const Grid<Texel>& texels, const Survey& survey, std::vector<Fault>& cells) {
    constexpr float kNearby = 2;
    for (int y = 0; y + 1 < texels.height; ++y) {
        for (int x = 0; x + 1 < texels.width; ++x) {
            if (survey.mitred.at(x, y).distance() > kNearby)
                continue;
            const float side = survey.sign.at(x, y);
            std::array<bool, 3> goesOver{};
            bool sameSide = true;
            for (int corner = 0; corner < 4; ++corner) {
                const Texel& texel = texels.at(x + corner % 2, y + corner / 2);
                sameSide &= texel[kTrueDistance] * side >= 0;
                for (int channel = 0; channel < 3; ++channel)
                    goesOver[channel] |= texel[channel] * side < 0;
            }
            if (sameSide && goesOver[0] + goesOver[1] + goesOver[2] >= 2)
                cells.push_back({x, y, 0});
        }
    }
}

/// A speck can slip between the probes. It peaks where two channels cross on a border of a cell, so the lower
/// and the left border are searched for that.
bool probeForSpecks(Cell cell, const Grid<Texel>& texels, Probes& probes) {
    bool found = false;
    const Texel& from = texels.at(cell.x, cell.y);
    for (const Cell step : {Cell{1, 0}, Cell{0, 1}}) {
        const Texel& to = texels.at(cell.x + step.x, cell.y + step.y);
        for (int channel = 0; channel < 3; ++channel) {
            const float gapBefore = from[channel] - from[(channel + 1) % 3];
            const float gapAfter = to[channel] - to[(channel + 1) % 3];
            if (gapBefore * gapAfter >= 0)
                continue;
            const float share = gapBefore / (gapBefore - gapAfter);
            const float drawn = std::lerp(from[channel], to[channel], share);
            if (drawn * from[kTrueDistance] < 0 || drawn * to[kTrueDistance] < 0)
                found |= probes.addIfWrong(cell, centreOf(step.x, step.y) * share, drawn);
        }
    }
    return found;
}

/// The texels at the corners of those `cells` that are faulty, short of the field's rim.
std::vector<Fault> texelsToFit(std::vector<Fault> cells, bool specksOnly, const Grid<Texel>& texels,
                               Probes& probes, Effort& effort) {
    mergeFaults(cells);
    std::vector<Fault> corners;
    for (const Fault& cell : cells) {
        if (corners.size() >= 4 * kMaxFaultyCells)
            break;
        effort.spend(kStepsPerFit / 4);
        const bool speck = probeForSpecks({cell.x, cell.y}, texels, probes);
        if (specksOnly && !speck)
            continue;
        const float size = faultIn({cell.x, cell.y}, texels, probes);
        if (size <= kTolerance && !speck)
            continue;
        for (int y = std::max(cell.y, 1); y <= std::min(cell.y + 1, texels.height - 2); ++y)
            for (int x = std::max(cell.x, 1); x <= std::min(cell.x + 1, texels.width - 2); ++x)
                corners.push_back({x, y, size});
    }
    mergeFaults(corners);
    return corners;
}

} // namespace

void repair(Grid<Texel>& texels, const Boundary& boundary, const Survey& survey, Effort& effort) {
    Probes probes(boundary, survey, effort);
    std::vector<Fault> suspects;
    addCellsThatMissTheOutline(texels, probes, suspects);
    addCellsThatMayHoldSpecks(texels, survey, suspects);

    TexelFit fit;
    for (int round = 0; round < kRounds + kSpeckRounds && !suspects.empty(); ++round) {
        for (const Fault& texel :
             texelsToFit(std::exchange(suspects, {}), round >= kRounds, texels, probes, effort)) {
            effort.spend(kStepsPerFit);
            fit.improve(texels, texel.x, texel.y, texel.size, probes);
            for (int corner = 0; corner < 4; ++corner)
                suspects.push_back({texel.x - corner % 2, texel.y - corner / 2, 0});
        }
    }
}

} // namespace text::field
