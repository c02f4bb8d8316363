#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

/// The fields of a time, largest first. Patterns write them D, H, M, S and f.
enum class TimeUnit { Days, Hours, Minutes, Seconds, Fraction };

/// The unit that a pattern letter stands for.
std::optional<TimeUnit> unitOf(char letter);

/// The run of equal bytes at `offset`; empty at or past the end.
std::string_view runAt(std::string_view pattern, std::size_t offset);

/// Splits one time among the fields that a set of patterns shows. The largest unit shown absorbs all above
/// it, and the time is rounded to the smallest. Add every pattern first, then set the time.
class Clockwork {
public:
    /// Notes which units `pattern` shows.
    void addPattern(std::string_view pattern);

    /// With `wrapDay` the time is one of the day, and every field wraps whether or not a larger one is shown.
    void setTime(double seconds, bool roundUp, bool wrapDay);

    /// The number in a field of `unit`.
    std::int64_t valueOf(TimeUnit unit) const;

    /// Whether the whole time is at least one `unit` long.
    bool reaches(TimeUnit unit) const { return total >= ticksIn(unit); }

    /// `pattern` with its fields filled in. The first field gets the minus if `signPending`, and clears that.
    std::string format(std::string_view pattern, bool& signPending) const;

private:
    static constexpr std::size_t kUnits = 5;

    std::int64_t ticksIn(TimeUnit unit) const;
    std::string field(TimeUnit unit, std::size_t width) const;

    std::array<bool, kUnits> has{};
    /// A tick is the last of these decimals of a second.
    std::size_t fracDigits = 0;
    /// The rounded length of the time in ticks.
    std::int64_t total = 0;
    bool negative = false;
    bool wrapAll = false;
};

} // namespace text
