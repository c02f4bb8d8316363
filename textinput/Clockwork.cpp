/*
 * Turns a time in seconds into text laid out by patterns of unit letters. The time is kept as one
 * whole count of ticks and the fields are divided out of it, so they agree with each other after
 * rounding. addPattern settles the length of a tick and the smallest unit shown. setTime rounds by
 * both, so a pattern added later would change what the stored count means.
 */
#include "textinput/Clockwork.h"

#include "textinput/Digits.h"
#include "textinput/LocalTime.h"
#include "textinput/Rounding.h"

#include <limits>

namespace text {
namespace {

constexpr std::size_t kMaxFracDigits = 3;
constexpr std::array<std::int64_t, kMaxFracDigits + 1> kPowersOfTen = {1, 10, 100, 1000};

std::size_t indexOf(TimeUnit unit) {
    return static_cast<std::size_t>(unit);
}

} // namespace

std::optional<TimeUnit> unitOf(char letter) {
    switch (letter) {
    case 'D': return TimeUnit::Days;
    case 'H': return TimeUnit::Hours;
    case 'M': return TimeUnit::Minutes;
    case 'S': return TimeUnit::Seconds;
    case 'f': return TimeUnit::Fraction;
    default: return std::nullopt;
    }
}

std::string_view runAt(std::string_view pattern, std::size_t offset) {
    if (offset >= pattern.size())
        return {};
    pattern.remove_prefix(offset);
    return pattern.substr(0, pattern.find_first_not_of(pattern.front()));
}

void Clockwork::addPattern(std::string_view pattern) {
    for (std::size_t offset = 0; offset < pattern.size();) {
        const std::string_view run = runAt(pattern, offset);
        offset += run.size();
        const std::optional<TimeUnit> unit = unitOf(run.front());
        if (unit)
            has[indexOf(*unit)] = true;
        // The longest fraction run sets the tick, up to three digits: with f and ff shown, a tick
        // is a hundredth of a second.
        if (unit == TimeUnit::Fraction)
            fracDigits = std::max(fracDigits, std::min(run.size(), kMaxFracDigits));
    }
}

void Clockwork::setTime(double seconds, bool roundUp, bool wrapDay) {
    std::int64_t step = 1;
    // Units run from largest to smallest, so the last one shown leaves its length in step.
    for (std::size_t i = 0; i < kUnits; ++i)
        if (has[i])
            step = ticksIn(static_cast<TimeUnit>(i));

    const auto inSteps = [&](double time) {
        return static_cast<double>(ticksIn(TimeUnit::Seconds)) * time / static_cast<double>(step);
    };
    const std::int64_t steps =
        wholeUnits(inSteps(std::abs(seconds)), inSteps(kSecondMargin), roundUp && seconds >= 0);
    // Caps the count so that the product fits 64 bits.
    total = step * std::min(steps, std::numeric_limits<std::int64_t>::max() / step);
    // Wraps after rounding, so a time of day rounded up to 24:00:00 comes out as 00:00:00.
    if (wrapDay)
        total %= ticksIn(TimeUnit::Days);
    // A time that rounds to zero gets no minus.
    negative = seconds < 0 && total != 0;
    wrapAll = wrapDay;
}

std::int64_t Clockwork::valueOf(TimeUnit unit) const {
    // Finds the nearest larger unit that takes the excess. With M and S shown, 3725 seconds give
    // 3725 / 60 = 62 and 3725 % 60 = 5.
    for (std::size_t larger = indexOf(unit); larger-- > 0;)
        if (wrapAll || has[larger])
            return total % ticksIn(static_cast<TimeUnit>(larger)) / ticksIn(unit);
    return total / ticksIn(unit);
}

std::string Clockwork::format(std::string_view pattern, bool& signPending) const {
    std::string text;
    for (std::size_t offset = 0; offset < pattern.size();) {
        const std::string_view run = runAt(pattern, offset);
        offset += run.size();
        const std::optional<TimeUnit> unit = unitOf(run.front());
        if (!unit) {
            text += run;
            continue;
        }
        if (signPending && negative)
            text += '-';
        signPending = false;
        text += field(*unit, run.size());
    }
    return text;
}

std::int64_t Clockwork::ticksIn(TimeUnit unit) const {
    constexpr std::array<std::int64_t, 4> kSeconds = {kSecondsPerDay, kSecondsPerHour, kSecondsPerMinute, 1};
    return unit == TimeUnit::Fraction ? 1 : kSeconds[indexOf(unit)] * kPowersOfTen[fracDigits];
}

std::string Clockwork::field(TimeUnit unit, std::size_t width) const {
    if (unit != TimeUnit::Fraction)
        return zeroPadded(valueOf(unit), width);
    // A fraction run shorter than the longest drops digits without rounding: 250 thousandths with
    // one f give 250 / 100 = 2.
    const std::size_t digits = std::min(width, fracDigits);
    return zeroPadded(valueOf(unit) / kPowersOfTen[fracDigits - digits], digits);
}

} // namespace text
