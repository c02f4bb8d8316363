#include "host/Progress.h"

#include "base/CLocale.h"

#include <algorithm>

namespace host {

std::string Progress::after(int done, double elapsed) {
    if (terminal) {
        shown = done;
        return base::format("\rFrame %d of %d", done, frames);
    }
    // The tenth that `count` frames have reached, counted in whole frames so that no tenth is skipped.
    const auto tenths = [&](int count) { return static_cast<long long>(count) * 10 / std::max(frames, 1); };
    if (done < frames && tenths(done) == tenths(shown) && elapsed - shownAt < kLogInterval)
        return {};
    shown = done;
    shownAt = elapsed;
    return base::format("Frame %d of %d\n", done, frames);
}

} // namespace host
