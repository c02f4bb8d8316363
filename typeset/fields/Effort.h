#pragma once

#include <atomic>
#include <cstdint>

namespace text::field {

/// Meters the work on one field, so that no outline, however tangled, holds a thread for long.
class Effort {
public:
    /// Thrown when the steps have run out or the work is no longer wanted.
    struct Exhausted {};

    /// A step takes a few nanoseconds, so this is about a second: room for distressed fonts with thousands of
    /// points.
    static constexpr std::int64_t kAllowedSteps = 400'000'000;

    explicit Effort(const std::atomic<bool>* stopFlag) : stop(stopFlag) {}

    void spend(std::int64_t steps) {
        stepsLeft -= steps;
        if (stepsLeft < 0 || (stop && stop->load(std::memory_order_relaxed)))
            throw Exhausted{};
    }

private:
    const std::atomic<bool>* stop;
    std::int64_t stepsLeft = kAllowedSteps;
};

} // namespace text::field
