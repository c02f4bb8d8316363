/*
 * Works out how strongly an animator acts on a unit at one moment. The constructor reduces the
 * settings to a phase, a front or two noise streams, and `at` reads what its mode has set.
 * Sequences sweep the front over the ranks, and Wave takes a rank as a delay. Random goes by
 * position alone, and Constant treats all units alike.
 */
#include "typeset/motion/Drive.h"

#include "base/Numeric.h"
#include "typeset/motion/Noise.h"

#include <cmath>
#include <numbers>

namespace text {
namespace {

/// With a spread below this, units switch at once instead of easing.
constexpr float kLeastEasedSpread = 0.01f;
constexpr float kShortestWave = 0.5f;
constexpr float kShortestRamp = 0.0001f;
/// Far beyond any slider, and small enough to keep the arithmetic finite.
constexpr float kWidestSpread = 1e9f;

// A swing of -1 to 1 becomes a strength of 0 to 1, so the middle of the swing has strength 0.5.
Drive looping(float swing) {
    return {swing, 0.5f + 0.5f * swing};
}

} // namespace

DriveCurve::DriveCurve(const AnimatorParams& params, float maxRank)
    : mode(params.mode), ease(params.ease), spread(base::clampSafe(params.spread, 0.0f, kWidestSpread)) {
    const float fraction = base::clampSafe(params.progress, 0.0f, 1.0f);
    const float cycles = std::isfinite(params.progress) ? params.progress : 0;
    switch (mode) {
    case AnimMode::Off: break;
    case AnimMode::SequenceIn: startSequence(fraction, true, maxRank); break;
    case AnimMode::SequenceOut: startSequence(fraction, false, maxRank); break;
    case AnimMode::Wave: phase = cycles; break;
    case AnimMode::Random: startRandom(cycles, params.seed); break;
    case AnimMode::Constant: phase = fraction; break;
    case AnimMode::SequenceInOut: {
        // With `hold` 0.2 the ramp is 0.4: units arrive until 0.4, rest, and leave from 0.6, so
        // 0.8 is halfway out. The least ramp avoids a division by 0 at `hold` 1.
        const float ramp = std::max((1 - base::clampSafe(params.hold, 0.0f, 1.0f)) * 0.5f, kShortestRamp);
        const bool arrives = fraction <= 0.5f;
        const float sinceStart = arrives ? fraction : ramp - 1 + fraction;
        startSequence(std::clamp(sinceStart / ramp, 0.0f, 1.0f), arrives, maxRank);
        break;
    }
    }
}

// With `maxRank` 9 and spread 3 the front runs from 0 to 13, which lets the last unit finish; at
// 6.5, rank 5 is halfway. Without easing the front is the number of finished ranks, and the
// allowance catches products rounded just below a whole number.
void DriveCurve::startSequence(float progress, bool arrives, float maxRank) {
    constexpr float kRoundingAllowance = 0.0001f;
    arriving = arrives;
    front = spread < kLeastEasedSpread ? std::floor(progress * (maxRank + 1) + kRoundingAllowance)
                                       : progress * (maxRank + 1 + spread);
}

void DriveCurve::startRandom(float progress, std::uint32_t seed) {
    // The key after the last is the first, which closes the cycle. With spread 3, progress 1.5
    // gives time 1.5, halfway from key 1 to key 2.
    const int keyCount = std::max(base::toInt(std::round(spread)), 2);
    const float time = (progress - std::floor(progress)) * static_cast<float>(keyCount);
    const int key = std::min(base::toInt(time), keyCount - 1);
    phase = eased(Ease::Smooth, time - static_cast<float>(key));
    streamBefore = noiseStream(key, seed);
    streamAfter = noiseStream((key + 1) % keyCount, seed);
}

float DriveCurve::sequenceAway(float rank) const {
    const float done = spread < kLeastEasedSpread
                           ? (rank < front ? 1.0f : 0.0f)
                           : eased(ease, base::clampSafe((front - rank) / spread, 0.0f, 1.0f));
    return arriving ? 1 - done : done;
}

Drive DriveCurve::at(float rank, int position) const {
    switch (mode) {
    case AnimMode::SequenceIn:
    case AnimMode::SequenceOut:
    case AnimMode::SequenceInOut: {
        const float away = sequenceAway(rank);
        return {away, away};
    }
    case AnimMode::Wave: {
        // With spread 4 each rank runs a quarter cycle behind the one before it.
        const double cycles = phase - static_cast<double>(rank / std::max(spread, kShortestWave));
        return looping(static_cast<float>(std::sin(cycles * 2 * std::numbers::pi)));
    }
    case AnimMode::Random: {
        const float before = noise(streamBefore, position);
        return looping(before + (noise(streamAfter, position) - before) * phase);
    }
    case AnimMode::Constant: return {phase, phase};
    default: return {};
    }
}

} // namespace text
