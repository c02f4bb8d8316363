/*
 * Formats times and dates by patterns that are walked as runs of one repeated letter. Times are
 * left to a Clockwork, while date runs are translated one by one, and runs that are no date field
 * are copied as they stand. For localized dates the language code is first cut off the end of the
 * pattern.
 */
#include "textinput/TimePattern.h"

#include "textinput/CalendarNames.h"
#include "textinput/Clockwork.h"
#include "textinput/Digits.h"

namespace text {
namespace {

std::string dateField(std::string_view run, const LocalTime& date, std::string_view language) {
    const std::size_t length = run.size();
    switch (run.front()) {
    // Only a run of two shortens the year, so 2025 becomes "25"; a run of any other length prints
    // it whole.
    case 'Y': return length == 2 ? zeroPadded(date.year % 100, 2) : std::to_string(date.year);
    case 'M':
        return length <= 2 ? zeroPadded(date.month, length) : monthName(date.month, language, length == 3);
    case 'D':
        return length <= 2 ? zeroPadded(date.day, length) : weekdayName(date.weekday, language, length == 3);
    default: return std::string(run);
    }
}

} // namespace

std::string formatTimePattern(std::string_view pattern, double seconds) {
    Clockwork clockwork;
    clockwork.addPattern(pattern);
    clockwork.setTime(seconds, /*roundUp=*/false, /*wrapDay=*/true);
    bool signPending = false;
    return clockwork.format(pattern, signPending);
}

std::string formatDatePattern(std::string_view pattern, const LocalTime& date, std::string_view language) {
    std::string text;
    for (std::size_t offset = 0; offset < pattern.size();) {
        const std::string_view run = runAt(pattern, offset);
        offset += run.size();
        text += dateField(run, date, language);
    }
    return text;
}

void splitLanguage(std::string& pattern, std::string& language) {
    const std::size_t colon = pattern.rfind(':');
    const bool alone = colon == std::string::npos;
    const std::string_view candidate = std::string_view(pattern).substr(alone ? 0 : colon + 1);
    if (!isLanguage(candidate))
        return;
    // `candidate` views `pattern`, so it must be copied out before the resize overwrites its
    // bytes.
    language = candidate;
    pattern.resize(alone ? 0 : colon);
}

std::string formatLocalizedDate(std::string_view patternAndLanguage, const LocalTime& date) {
    std::string pattern(patternAndLanguage), language;
    splitLanguage(pattern, language);
    // A language code on its own leaves the pattern empty and so gets the default layout in that
    // language.
    return formatDatePattern(pattern.empty() ? "DD.MM.YYYY" : pattern, date, language);
}

} // namespace text
