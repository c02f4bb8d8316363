#pragma once

#include <string>

namespace host {

/// What to tell of a sequence paced by the wall clock whose last frame was drawn `lastDrawn` seconds after
/// its first: how far it fell behind the clock, which clocks and timers follow, when that is more than a
/// frame. Empty when it kept pace.
std::string lagReport(int frames, double fps, double lastDrawn);

} // namespace host
