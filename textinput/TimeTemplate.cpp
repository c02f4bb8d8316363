/*
 * Expands a template in two passes. The first turns each recognised brace name into a token that
 * also holds the plain text before it. All tokens must be known before the second pass, because
 * the fields, words and blocks share one Clockwork whose units depend on the whole template. The
 * second pass joins the texts and leaves out blocks whose unit the time does not reach. Tokens
 * hold views, not copies, so they are only good while the template is.
 */
#include "textinput/TimeTemplate.h"

#include "textinput/BraceScanner.h"
#include "textinput/Clockwork.h"
#include "textinput/Placeholders.h"
#include "textinput/TimeFormat.h"
#include "textinput/TimePattern.h"

#include <cmath>
#include <vector>

namespace text {
namespace {

constexpr std::string_view kClockPattern = "HH:MM";

enum class TokenKind { Field, Words, BlockStart, BlockEnd, TargetTime, TargetDate, Timer, Time, Date };

struct TimerToken {
    TokenKind kind;
    std::string_view pattern = {};
    /// Of words and block starts.
    TimeUnit unit = TimeUnit::Seconds;
    std::string_view one = {};
    std::string_view many = {};
    /// The plain text between the previous token and this one.
    std::string_view textBefore = {};
};

// At least one unit letter, and otherwise just separators: "MM:SS" qualifies and ":" alone does
// not. A "?" or "/" rules a name out, which keeps block starts and words for the later checks.
bool isFieldPattern(std::string_view name) {
    bool hasField = false;
    for (const char c : name) {
        if (unitOf(c))
            hasField = true;
        else if (c != ',' && c != '.' && c != ':')
            return false;
    }
    return hasField;
}

/// The pattern of "keyword:pattern", or an empty one for the keyword alone.
std::optional<std::string_view> patternAfter(std::string_view keyword, std::string_view name) {
    if (name == keyword)
        return std::string_view();
    // The index is in range because a name that starts with the keyword but differs from it is
    // longer. The colon test also keeps "targetdate" from being taken as "target" with a pattern.
    if (name.starts_with(keyword) && name[keyword.size()] == ':')
        return name.substr(keyword.size() + 1);
    return std::nullopt;
}

/// The tokens that need a timer with a value.
std::optional<TimerToken> valueTokenNamed(std::string_view name) {
    if (name == "/?")
        return TimerToken{TokenKind::BlockEnd};
    if (const auto pattern = patternAfter("target", name))
        return TimerToken{TokenKind::TargetTime, pattern->empty() ? kClockPattern : *pattern};
    if (const auto pattern = patternAfter("targetdate", name))
        return TimerToken{TokenKind::TargetDate, *pattern};
    if (isFieldPattern(name))
        return TimerToken{TokenKind::Field, name};

    // An empty name has no first character to look at.
    const std::optional<TimeUnit> unit = name.empty() ? std::nullopt : unitOf(name.front());
    if (!unit)
        return std::nullopt;
    const std::string_view run = runAt(name, 0);
    const std::string_view rest = name.substr(run.size());
    if (rest == "?")
        return TimerToken{TokenKind::BlockStart, run, *unit};
    const std::size_t slash = rest.find('/');
    if (unit == TimeUnit::Fraction || !rest.starts_with(':') || slash == std::string_view::npos)
        return std::nullopt;
    // For "M:minute/minutes" the rest is ":minute/minutes" with its slash at 7, so the six
    // characters after the colon are the singular. The first slash splits, and later ones belong
    // to the plural.
    return TimerToken{TokenKind::Words, run, *unit, rest.substr(1, slash - 1), rest.substr(slash + 1)};
}

// Without a value the other names are not tokens, so their braces stay in the text as typed.
std::optional<TimerToken> tokenNamed(std::string_view name, bool hasValue) {
    if (name == "timer")
        return TimerToken{TokenKind::Timer};
    if (name == "time")
        return TimerToken{TokenKind::Time};
    if (name == "date")
        return TimerToken{TokenKind::Date};
    return hasValue ? valueTokenNamed(name) : std::nullopt;
}

/// One clockwork serves the whole template, so that an hour field anywhere wraps the minutes everywhere.
Clockwork clockworkFor(const std::vector<TimerToken>& tokens, const TimerValue& timer) {
    Clockwork clockwork;
    for (const TimerToken& token : tokens)
        if (token.kind == TokenKind::Field || token.kind == TokenKind::Words ||
            token.kind == TokenKind::BlockStart)
            clockwork.addPattern(token.pattern);
    clockwork.setTime(timer.seconds, timer.roundUp, timer.wrapDay);
    return clockwork;
}

LocalTime targetOf(const TimerValue& timer) {
    // Rounds to the nearest whole second. A target a hair below a full minute, such as 59.9999,
    // would otherwise show the minute before.
    return localAt(std::floor(timer.target + 0.5));
}

std::string textOf(const TimerToken& token, const TimerValue& timer, const LocalTime& now,
                   const Clockwork& clockwork, bool& signPending) {
    switch (token.kind) {
    case TokenKind::Field: return clockwork.format(token.pattern, signPending);
    // Only exactly 1 takes the singular, so 0 takes the plural.
    case TokenKind::Words: return std::string(clockwork.valueOf(token.unit) == 1 ? token.one : token.many);
    case TokenKind::TargetTime:
        return timer.hasTarget ? formatTimePattern(token.pattern, targetOf(timer).secondsOfDay) : "";
    case TokenKind::TargetDate:
        return timer.hasTarget ? formatLocalizedDate(token.pattern, targetOf(timer)) : "";
    case TokenKind::Timer: return timer.display;
    case TokenKind::Time: return formatTimePattern(kClockPattern, now.secondsOfDay);
    case TokenKind::Date: return formatDate(now);
    case TokenKind::BlockStart:
    case TokenKind::BlockEnd: break;
    }
    return {};
}

} // namespace

std::string expandTimeTemplate(std::string_view timeTemplate, const TimerValue& timer, const LocalTime& now) {
    std::vector<TimerToken> tokens;
    BraceScanner scanner(timeTemplate, kMaxTokenName);
    while (const std::optional<std::string_view> name = scanner.next()) {
        if (std::optional<TimerToken> token = tokenNamed(*name, timer.hasValue)) {
            // Taken for recognised tokens only, so an unknown name becomes part of the next
            // token's text or of the rest.
            token->textBefore = scanner.take();
            tokens.push_back(*token);
        }
    }
    // A template with placeholders but no tokens goes back untouched, and one with neither gives
    // way to the timer's own text.
    if (tokens.empty())
        return hasPlaceholders(timeTemplate) ? std::string(timeTemplate) : timer.display;

    const Clockwork clockwork = clockworkFor(tokens, timer);
    std::string text;
    // Shared by all fields of the template. Hidden fields are never formatted, so they cannot use
    // up the sign before a visible one.
    bool signPending = true;
    // The open blocks, counted from the outermost one that hides its text.
    std::size_t hiddenDepth = 0;
    for (const TimerToken& token : tokens) {
        if (hiddenDepth == 0) {
            text += token.textBefore;
            text += textOf(token, timer, now, clockwork, signPending);
        }
        // Inside a hidden block every start counts, reached or not, so that its end does not close
        // the outer block. With H not reached, "{H?}a{M?}b{/?}c{/?}d" runs through depths 1, 2, 1,
        // 0 and gives "d". Ends of visible blocks find depth 0 and change nothing.
        if (token.kind == TokenKind::BlockStart && (hiddenDepth > 0 || !clockwork.reaches(token.unit)))
            ++hiddenDepth;
        else if (token.kind == TokenKind::BlockEnd && hiddenDepth > 0)
            --hiddenDepth;
    }
    // A hidden block that is never closed also hides the end of the template.
    if (hiddenDepth == 0)
        text += scanner.rest();
    return text;
}

} // namespace text
