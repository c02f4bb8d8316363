/*
 * Formats a parameter's value with its unit, by the readout that the table declares for it. The
 * value itself is the one last set, without limits, so the text agrees with what the host holds.
 * Other parameters that shape the text, such as the decimals or an animator's mode, are read
 * through their limits.
 */
#include "plugin/params/Readout.h"

#include "base/CLocale.h"
#include "plugin/params/SlidePosition.h"
#include "textinput/NumberFormat.h"
#include "typeset/motion/AnimatorParams.h"

#include <cmath>

namespace text {
namespace {

using base::format;

// A random animator counts whole states, at least two: a spread of 3.4 reads "3 states" and 0
// reads "2 states".
std::string spreadReadout(float spread, AnimMode mode) {
    if (mode == AnimMode::Random)
        return format("%d states", std::max(base::toInt(std::round(spread)), 2));
    return format(mode == AnimMode::Wave ? "%.1f units / wave" : "%.1f units", spread);
}

} // namespace

std::optional<std::string> readoutOf(const Parameters& params, Param param, int slideCount) {
    const float value = params.sent(param);
    switch (params.readout(param)) {
    case Readout::Plain: break;
    case Readout::Pixels: return format("%.0f px", value);
    case Readout::FinePixels: return format("%.2f px", value);
    case Readout::PixelsPerSecond: return format("%.0f px/s", value);
    case Readout::Percent: return format("%.0f %%", value);
    case Readout::Fraction: return format("%.0f %%", value * 100);
    case Readout::Degrees: return format("%.0f\u00B0", value);
    case Readout::Tracking: return format("%.0f /1000 em", value);
    case Readout::AddedTracking: return format("%+.0f /1000 em", value);
    case Readout::Thickness: return format("%+.1f %% of size", value);
    // Slides count from 1 for the reader: position 0.5 of 4 slides is index 2, shown as "3 / 4".
    case Readout::SlideNumber: return format("%d / %d", slideFromPosition(value, slideCount) + 1, slideCount);
    case Readout::BeatsOrOff: return value <= 0 ? "Off" : format("%.2g beats", value);
    // Tenths are dropped from 10 seconds on: 2.5 reads "2.5 s" and 12 reads "12 s".
    case Readout::SecondsOrOff: return value <= 0 ? "Off" : format(value < 10 ? "%.1f s" : "%.0f s", value);
    case Readout::CounterNumber:
        return formatNumber(value, params.whole(Param::Decimals),
                            params.choice<NumberStyle>(Param::NumberFormat));
    case Readout::AnimatorSpread:
        // The spread's unit depends on the mode of the animator that owns this parameter.
        return spreadReadout(value, params.choice<AnimMode>(animator(animatorOf(param), Slot::Mode)));
    }
    return std::nullopt;
}

} // namespace text
