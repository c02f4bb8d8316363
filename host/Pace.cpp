#include "host/Pace.h"

#include "base/CLocale.h"

namespace host {

std::string lagReport(int frames, double fps, double lastDrawn) {
    // The clock runs from the first frame's start to the last's: a sequence's last frame shows its own start.
    const double due = (frames - 1) / fps;
    const double behind = lastDrawn - due;
    if (frames < 2 || behind <= 1 / fps)
        return {};
    return base::format(
        "Fell %.1f s behind the clock: the last of %d frames, due %.1f s after the first, came "
        "%.1f s after it, so a clock or timer in them runs %.2f times as fast as it should",
        behind, frames, due, lastDrawn, lastDrawn / due);
}

} // namespace host
