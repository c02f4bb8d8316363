/*
 * Replaces names in braces with live values. `BraceScanner` proposes names, `placeholderNamed`
 * splits them into a kind and an argument or rejects them, and `textOf` writes the value.
 * Expansion and `hasPlaceholders` share the first two steps and so agree on what counts as a
 * placeholder.
 */
#include "textinput/Placeholders.h"

#include "base/CLocale.h"
#include "textinput/BraceScanner.h"
#include "textinput/CalendarNames.h"
#include "textinput/Digits.h"
#include "textinput/OscReceiver.h"
#include "textinput/TimeFormat.h"
#include "textinput/TimePattern.h"

namespace text {
namespace {

enum class Kind { Time, Date, Day, Month, Year, Weekday, Slide, Slides, Bpm, Osc, Timer };

/// What may follow a keyword, after a colon.
enum class Argument { None, Optional, OptionalLanguage, Required };

struct Keyword {
    std::string_view word;
    Kind kind;
    Argument argument;
};

constexpr Keyword kKeywords[] = {
    {"time", Kind::Time, Argument::Optional}, {"date", Kind::Date, Argument::Optional},
    {"day", Kind::Day, Argument::None},       {"month", Kind::Month, Argument::OptionalLanguage},
    {"year", Kind::Year, Argument::None},     {"weekday", Kind::Weekday, Argument::OptionalLanguage},
    {"slide", Kind::Slide, Argument::None},   {"slides", Kind::Slides, Argument::None},
    {"bpm", Kind::Bpm, Argument::None},       {"osc", Kind::Osc, Argument::Required},
    {"timer", Kind::Timer, Argument::None},
};

// `argument` points into the scanned text, which must outlive it.
struct Placeholder {
    Kind kind;
    /// Empty when there is none.
    std::string_view argument;
};

// Asked only when a colon follows the keyword. An empty argument fails for `Optional` and
// `Required`, so `{time:}` stays as typed, and so does `{day:x}`, as `None` takes nothing.
bool accepts(Argument rule, std::string_view argument) {
    if (rule == Argument::OptionalLanguage)
        return isLanguage(argument);
    return rule != Argument::None && !argument.empty();
}

std::optional<Placeholder> placeholderNamed(std::string_view name) {
    for (const Keyword& keyword : kKeywords) {
        // A prefix is not yet a match: "slides" starts with "slide", but the remaining "s" is
        // neither empty nor a colon, so the search goes on. The order of the table therefore does
        // not matter.
        if (!name.starts_with(keyword.word))
            continue;
        const std::string_view rest = name.substr(keyword.word.size());
        if (rest.empty() && keyword.argument != Argument::Required)
            return Placeholder{keyword.kind, {}};
        // Only the first colon is cut off: "date:D MMMM:fr" passes on "D MMMM:fr" whole.
        if (rest.starts_with(':') && accepts(keyword.argument, rest.substr(1)))
            return Placeholder{keyword.kind, rest.substr(1)};
    }
    return std::nullopt;
}

std::string oscValue(const OscReceiver* receiver, std::string_view address) {
    std::string value;
    // The result of `value` can be ignored, since it leaves the string empty when it fails.
    // Without a receiver, or for an unknown address, the placeholder disappears from the text.
    if (receiver)
        receiver->value(address, value);
    return value;
}

std::string textOf(const Placeholder& placeholder, const PlaceholderContext& context) {
    const LocalTime& now = context.now;
    const std::string_view argument = placeholder.argument;
    switch (placeholder.kind) {
    case Kind::Time:
        return argument.empty() ? formatTimeOfDay(now.secondsOfDay, TimeFormat::HoursMinutes)
                                : formatTimePattern(argument, now.secondsOfDay);
    case Kind::Date: return argument.empty() ? formatDate(now) : formatLocalizedDate(argument, now);
    case Kind::Day: return zeroPadded(now.day, 2);
    case Kind::Month:
        // In March `{month}` gives "03", while a language asks for the name instead.
        return argument.empty() ? zeroPadded(now.month, 2) : monthName(now.month, argument, false);
    case Kind::Year: return std::to_string(now.year);
    case Kind::Weekday: return weekdayName(now.weekday, argument, false);
    case Kind::Slide: return std::to_string(context.slide);
    case Kind::Slides: return std::to_string(context.slides);
    case Kind::Bpm: return base::format("%.0f", context.bpm);
    case Kind::Osc: return oscValue(context.receiver, argument);
    // As a keyword it makes `hasPlaceholders` return true, yet its text comes back unchanged.
    case Kind::Timer: return "{timer}";
    }
    return {};
}

} // namespace

std::string expandPlaceholders(std::string_view text, const PlaceholderContext& context) {
    constexpr std::size_t kGrowthBytes = 16;
    std::string result;
    result.reserve(text.size() + kGrowthBytes);
    BraceScanner scanner(text, kMaxTokenName);
    while (const std::optional<std::string_view> name = scanner.next()) {
        if (const std::optional<Placeholder> placeholder = placeholderNamed(*name)) {
            // Called for known names only, and before the value is added, so the text in front
            // comes first. An unknown name stays in the scanner's pending text and is copied
            // later. With slide 3 of 12, "Slide {slide}/{slides}" becomes "Slide 3/12".
            result += scanner.take();
            result += textOf(*placeholder, context);
        }
    }
    result += scanner.rest();
    return result;
}

bool hasPlaceholders(std::string_view text) {
    BraceScanner scanner(text, kMaxTokenName);
    while (const std::optional<std::string_view> name = scanner.next())
        if (placeholderNamed(*name))
            return true;
    return false;
}

} // namespace text
