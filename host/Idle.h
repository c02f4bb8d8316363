#pragma once

namespace host {

/// Waits until every other thread of the process is asleep. FFGL has no call that tells whether a plug-in is
/// still working in the background, but the kernel knows. Gives up after half a minute.
void waitForOtherThreads();

} // namespace host
