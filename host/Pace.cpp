#include "host/Pace.h"

#include "base/CLocale.h"

namespace host {

std::string lagReport(int frames, double fps, double lastDrawn) {
    const double lasts = frames / fps;
    const double behind = lastDrawn - (frames - 1) / fps;
    if (behind <= 1 / fps)
        return {};
    const double took = lasts + behind;
    return base::format("Fell %.1f s behind the clock: %d frames that last %.1f s took %.1f s to draw, so a "
                        "clock or timer in them runs %.1f times as fast as it should",
                        behind, frames, lasts, took, took / lasts);
}

} // namespace host
