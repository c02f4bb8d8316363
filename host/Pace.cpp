#include "host/Pace.h"

#include "base/CLocale.h"

#include <cmath>

namespace host {

std::string lagReport(int frames, double fps, double lastDrawn) {
    // The clock runs from the first frame's start to the last's: a sequence's last frame shows its own start.
    const double due = (frames - 1) / fps;
    const double behind = lastDrawn - due;
    if (frames < 2 || behind <= 1 / fps)
        return {};
    // Each time as printed, so that they add up; the rate from the times themselves, as a due time of a few
    // milliseconds prints as 0.00.
    const auto hundredths = [](double seconds) { return std::round(seconds * 100) / 100; };
    const double dueShown = hundredths(due);
    const double cameShown = hundredths(lastDrawn);
    return base::format(
        "Fell %.2f s behind the clock: the last of %d frames, due %.2f s after the first, came "
        "%.2f s after it, so a clock or timer in them runs %.2f times as fast as it should",
        cameShown - dueShown, frames, dueShown, cameShown, lastDrawn / due);
}

} // namespace host
