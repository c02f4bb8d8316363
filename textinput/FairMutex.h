#pragma once

#include <mutex>

namespace text {

/// A mutex that its owner cannot take again ahead of a thread already waiting for it. A plain one lets a busy
/// thread do so time after time, because the waiter is slower to wake than the owner is to come back.
class FairMutex {
public:
    void lock() {
        const std::lock_guard nextInLine(queue);
        owned.lock();
    }

    void unlock() { owned.unlock(); }

private:
    std::mutex queue;
    std::mutex owned;
};

} // namespace text
