#include "typeset/fields/TexelFit.h"

#include <algorithm>
#include <utility>

namespace text::field {
namespace {

/// Pixels. A miss counts by its square up to here and only in proportion beyond, so that a detail which
/// cannot be had does not bend the straight edges around it.
constexpr float kSmallMiss = 0.03f;
/// Off the outline, a median that keeps less than this share of its target is on the way to becoming a speck
/// or a hole, and each pixel that it lacks costs this much.
constexpr float kSafeShare = 0.5f;
constexpr float kSpeckCost = 0.25f;
/// Pixels. Lesser faults come from tight curves, and yield to small steps.
constexpr float kGraveFault = 0.08f;
constexpr float kLargestStep = 0.3f;

} // namespace

void TexelFit::improve(Grid<Texel>& texels, int x, int y, float fault, Probes& probes) {
    gatherTerms(texels, x, y, probes);
    Texel& texel = texels.at(x, y);
    best = {texel[0], texel[1], texel[2]};
    leastLoss = lossWith(best);

    if (fault > kGraveFault)
        tryOtherRoles();
    trySteps(std::min(fault, kLargestStep));
    std::copy(best.begin(), best.end(), texel.begin());
}

void TexelFit::gatherTerms(const Grid<Texel>& texels, int x, int y, Probes& probes) {
    terms.clear();
    for (int corner = 0; corner < 4; ++corner) {
        const Cell cell{x - corner % 2, y - corner / 2};
        for (const ProbeGroup& group : probes.in(cell)) {
            std::array<Lanes, 4> shares = sharesAt(group.u, group.v);
            const Lanes share = std::exchange(shares[corner], Lanes{});
            terms.push_back(
                {interpolate(texels, cell, shares), share, group.target, group.weight, group.side});
        }
    }
}

float TexelFit::lossWith(Rgb value) const {
    Lanes loss{};
    for (const Term& term : terms) {
        const Lanes drawn =
            median(term.fromOthers[0] + term.share * value[0], term.fromOthers[1] + term.share * value[1],
                   term.fromOthers[2] + term.share * value[2]);
        const Lanes miss = greater(drawn - term.target, term.target - drawn);
        const Lanes squaredPart = lesser(miss, Lanes{} + kSmallMiss);
        const Lanes lacking = greater(term.side * (kSafeShare * term.target - drawn), Lanes{});
        loss += term.weight * squaredPart * (2 * miss - squaredPart) + kSpeckCost * lacking;
    }
    return loss[0] + loss[1] + loss[2] + loss[3];
}

bool TexelFit::tryValue(Rgb value) {
    const float loss = lossWith(value);
    if (!(loss < leastLoss))
        return false;
    leastLoss = loss;
    best = value;
    return true;
}

/// Keeps the median but changes which channels lie above and below it. Small steps would never get there.
void TexelFit::tryOtherRoles() {
    const float middle = median(best[0], best[1], best[2]);
    constexpr std::array<Rgb, 6> kOffsets{
        {{-1, 0, 0}, {-0.4f, 0, 0}, {0.4f, 0, 0}, {1, 0, 0}, {0.7f, -0.7f, 0}, {-0.7f, 0.7f, 0}}};
    for (Rgb offset : kOffsets) {
        for (int turn = 0; turn < 3; ++turn) {
            tryValue({middle + offset[0], middle + offset[1], middle + offset[2]});
            offset = {offset[2], offset[0], offset[1]};
        }
    }
}

/// Channels also move in pairs, because one alone cannot shift a median that two of them hold.
void TexelFit::trySteps(float size) {
    constexpr std::array<Rgb, 6> kDirections{
        {{0.5f, 0.5f, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const Rgb& direction : kDirections)
        for (const float step : {size, -size})
            if (tryValue({best[0] + step * direction[0], best[1] + step * direction[1],
                          best[2] + step * direction[2]}))
                break;
}

} // namespace text::field
