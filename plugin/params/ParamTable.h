#pragma once

#include "kit/ParamPlugin.h"
#include "plugin/params/Param.h"

#include <array>
#include <cstdint>

namespace text {

/// How the host's panel shows a parameter's value.
enum class Readout : std::uint8_t {
    Plain,
    Pixels,
    FinePixels,
    PixelsPerSecond,
    Percent,
    /// 0 to 1, shown in percent.
    Fraction,
    Degrees,
    Tracking,
    AddedTracking,
    Thickness,
    CounterNumber,
    SlideNumber,
    BeatsOrOff,
    SecondsOrOff,
    AnimatorSpread,
};

using Readouts = std::array<Readout, kParamCount>;

/// Declares every parameter with its group and display label, and returns how each is shown.
Readouts defineParameters(ffglkit::ParamPlugin& plugin);

} // namespace text
