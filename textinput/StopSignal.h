#pragma once

#include "textinput/Descriptor.h"

#include <atomic>
#include <chrono>

namespace text {

/// Tells a thread to stop, and wakes it if it is waiting.
class StopSignal {
public:
    StopSignal();

    /// Ends the current wait and every later one at once.
    void raise();
    bool raised() const { return flag; }

    /// Waits until the signal is raised or `descriptor` (-1 for none) has data. May return early, and returns
    /// false when waiting on that descriptor is impossible.
    bool waitForData(int descriptor) const;

    /// Waits until the signal is raised or about `duration` has passed.
    void pause(std::chrono::milliseconds duration) const;

    /// Once nothing waits any more: closes the pipe that woke the waits. The signal stays raised.
    void release();

private:
    std::atomic<bool> flag = false;
    Descriptor readEnd;
    Descriptor writeEnd;
};

} // namespace text
