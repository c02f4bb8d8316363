#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

template <class Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> samples) {
    const auto middle = samples.begin() + std::ssize(samples) / 2;
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

/// Reports the median time of `work` in milliseconds beside the `goal`, and returns it in seconds.
template <class Work>
double measure(benchmark::State& state, Work&& work, const std::string& goal) {
    std::vector<double> samples;
    for ([[maybe_unused]] auto iteration : state)
        samples.push_back(secondsOf(work));
    state.counters["ms"] = 1e3 * median(samples);
    state.SetLabel(goal);
    return median(samples);
}

/// Times `work` and `yardstick` by turns, so that a busy machine slows both alike, and reports the median of
/// each in milliseconds, their ratio, and the `goal` in words.
template <class Work, class Yardstick>
void compare(benchmark::State& state, Work&& work, Yardstick&& yardstick, const std::string& goal) {
    std::vector<double> own, other;
    for ([[maybe_unused]] auto iteration : state) {
        own.push_back(secondsOf(work));
        other.push_back(secondsOf(yardstick));
    }
    state.counters["ms"] = 1e3 * median(own);
    state.counters["yardstick_ms"] = 1e3 * median(other);
    state.counters["ratio"] = median(own) / median(other);
    state.SetLabel(goal);
}

} // namespace bench
