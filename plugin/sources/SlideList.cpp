/*
 * Cuts a text or a table into slides and draws a repeatable shuffle of them. A plain text goes
 * through `splitSlides`, which breaks it at lines, words or blocks; a table is parsed into records
 * first, which are then cut into words if the display asks for them. Both ways of cutting run
 * through `appendPieces` and differ in the function that measures a break. The result holds at
 * least one slide even for an empty text, and `Slides` relies on that when it indexes the list and
 * divides by its size.
 */
#include "plugin/sources/SlideList.h"

#include "base/Ascii.h"
#include "base/Numeric.h"
#include "textinput/CsvSlides.h"
#include "textinput/Placeholders.h"
#include "textinput/Utf8.h"

#include <algorithm>
#include <numeric>

namespace text {
namespace {

using SlideTexts = std::vector<std::string>;

/// Appends the pieces of `text` that are not blank. `breakAt` gives the length of the break that starts at an
/// offset of the text, or 0.
template <class BreakAt>
void appendPieces(SlideTexts& slides, std::string_view text, BreakAt breakAt) {
    const auto append = [&](std::string_view piece) {
        if (!base::isBlank(piece))
            slides.emplace_back(piece);
    };
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = breakAt(text, at)) {
            append(text.substr(start, at - start));
            // Steps over the whole break at once, so that a long break is not looked at again from
            // its middle. Breaks side by side leave empty pieces, which `append` drops.
            start = at += length;
        } else {
            ++at;
        }
    }
    append(text.substr(start));
}

void appendLines(SlideTexts& slides, std::string_view text, bool words, bool pipeIsNewLine) {
    appendPieces(slides, text, [=](std::string_view whole, std::size_t at) -> std::size_t {
        const std::string_view rest = whole.substr(at);
        const char c = rest.front();
        if (c == '\n' || c == '\r' || (pipeIsNewLine && c == '|') || (words && (c == ' ' || c == '\t')))
            return 1;
        // A backslash and an n typed as two characters, not a line feed.
        return rest.starts_with("\\n") ? 2 : 0;
    });
}

std::string withLineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    // The CR of a CR LF pair is skipped and a lone CR becomes a line feed, so "a\r\nb\rc" turns
    // into "a\nb\nc" and the block rules have one kind of line end to deal with.
    for (std::size_t at = 0; at < text.size(); ++at)
        if (!text.substr(at).starts_with("\r\n"))
            result += text[at] == '\r' ? '\n' : text[at];
    return result;
}

constexpr std::string_view kSpaces = " \t";

/// When "||" at `at` is all that its line holds besides spaces and TABs: the length of the break up to the
/// next block, which takes in the line's end and the blanks after it, as an empty line does. Else 0.
std::size_t loneBreakAt(std::string_view text, std::size_t at) {
    if (!text.substr(at).starts_with("||"))
        return 0;
    // At offset 0, `at - 1` would wrap around to the largest offset and search the whole text, so
    // the start of the text is handled apart.
    const std::size_t before = at == 0 ? std::string_view::npos : text.find_last_not_of(kSpaces, at - 1);
    if (before != std::string_view::npos && text[before] != '\n')
        return 0;
    const std::size_t lineEnd = std::min(text.find_first_not_of(kSpaces, at + 2), text.size());
    if (lineEnd < text.size() && text[lineEnd] != '\n')
        return 0;
    return std::min(text.find_first_not_of(base::kBlanks, lineEnd), text.size()) - at;
}

void appendBlocks(SlideTexts& slides, std::string_view text) {
    // The temporary lives until the call ends, and the pieces are copied out of it as strings.
    appendPieces(slides, withLineFeeds(text), [](std::string_view whole, std::size_t at) -> std::size_t {
        const std::string_view rest = whole.substr(at);
        if (rest.front() != '\n') {
            const std::size_t lone = loneBreakAt(whole, at);
            return lone != 0 ? lone : rest.starts_with("||") ? 2 : 0;
        }
        const std::string_view blanks = rest.substr(0, rest.find_first_not_of(base::kBlanks));
        // The search starts at 1 because the run itself begins with a line feed; a second one
        // means an empty line.
        if (blanks.find('\n', 1) != std::string_view::npos)
            return blanks.size();
        // The line break before a lone "||" belongs to the break too.
        const std::size_t lone = loneBreakAt(whole, at + blanks.size());
        // In "a\n||\nb" the break starts at offset 1: one blank plus the 3 characters that
        // `loneBreakAt` counts from offset 2, so 4 go and "a" and "b" remain.
        return lone != 0 ? blanks.size() + lone : 0;
    });
}

std::string listed(const std::vector<std::string>& items, const char* last) {
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i)
        list += (i == 0 ? "" : i + 1 < items.size() ? ", " : last) + items[i];
    return list;
}

std::string placeholder(std::string_view key) {
    return "{" + excerpt(key) + "}";
}

/// Colour tags and live placeholders are filled in later, so they are no mistake.
bool isMarkup(const std::string& key) {
    return key.starts_with('#') || key == "/" || hasPlaceholders("{" + key + "}");
}

/// The host log's line on the placeholders of a row template that name no column; empty when all do.
std::string rowTemplateMistake(const CsvTable& table, const SlideSettings& settings) {
    constexpr std::size_t kMostNames = 12;
    std::vector<std::string> strays;
    for (const std::string& key : rowTemplateStrays(table, settings.skipFirstRow, settings.rowTemplate))
        if (!isMarkup(key))
            strays.push_back(placeholder(key));
    std::size_t columns = 0;
    for (const CsvRecord& record : table)
        columns = std::max(columns, record.size());
    // With no columns the table may be empty, and `table.front()` below needs a row.
    if (strays.empty() || columns == 0)
        return "";

    // Takes up to 12 names and, where the header row has more, a 13th entry of "..." for the rest.
    std::vector<std::string> names;
    if (settings.skipFirstRow)
        for (const std::string& header : table.front())
            if (!base::isBlank(header) && names.size() <= kMostNames)
                names.push_back(names.size() < kMostNames ? placeholder(base::trimmed(header, kSpaces))
                                                          : "...");
    const std::string numbers = columns == 1 ? "{1}" : "{1} to {" + std::to_string(columns) + "}";
    return "Text: Row Template " + listed(strays, " and ") + (strays.size() == 1 ? " names" : " name") +
           " no column; the columns are " +
           (names.empty() ? numbers : listed(names, ", ") + " or " + numbers) +
           (settings.skipFirstRow ? ""
                                  : ", and take their names from the first row only with \"Skip Header\" on");
}

SlideTexts atLeastOne(SlideTexts slides) {
    if (slides.empty())
        slides.emplace_back();
    return slides;
}

} // namespace

SlideTexts splitSlides(std::string_view text, Display display, bool pipeIsNewLine) {
    SlideTexts slides;
    if (display == Display::SlideLines || display == Display::SlideWords)
        appendLines(slides, text, display == Display::SlideWords, pipeIsNewLine);
    else
        appendBlocks(slides, text);
    return atLeastOne(std::move(slides));
}

SlideTexts makeSlides(std::string_view text, const SlideSettings& settings, std::string* mistake) {
    if (!settings.isTable)
        return splitSlides(text, settings.display, settings.pipeIsNewLine);

    const CsvTable table = parseCsv(text);
    if (mistake && !base::isBlank(settings.rowTemplate))
        *mistake = rowTemplateMistake(table, settings);
    // A row template that is not blank wins over `settings.columns`.
    SlideTexts records = settings.columns && base::isBlank(settings.rowTemplate)
                             ? csvColumnRows(table, settings.skipFirstRow)
                             : csvSlides(table, settings.skipFirstRow, settings.rowTemplate);
    if (settings.display != Display::SlideWords)
        return atLeastOne(std::move(records));
    SlideTexts words;
    // Words of a table part at a pipe whatever `settings.pipeIsNewLine` says.
    for (const std::string& record : records)
        appendLines(words, record, true, true);
    return atLeastOne(std::move(words));
}

std::vector<int> shuffledOrder(const SlideTexts& slides) {
    std::uint32_t hash = 0x9E3779B9;
    // The bytes go in as unsigned, so the order does not depend on whether the platform's char is
    // signed. Borders between slides leave no trace: "ab", "c" and "a", "bc" give the same hash.
    for (const std::string& slide : slides)
        for (const char byte : slide)
            hash = base::mix32(hash ^ static_cast<unsigned char>(byte)) + 0x632BE5AB;

    std::vector<int> order(slides.size());
    std::iota(order.begin(), order.end(), 0);
    // A Fisher-Yates shuffle from the back: `hash % count` picks one of the first `count` places,
    // the last of them included, so a slide may also stay where it is.
    for (auto count = static_cast<std::uint32_t>(order.size()); count >= 2; --count) {
        hash = base::mix32(hash + count);
        std::swap(order[count - 1], order[hash % count]);
    }
    return order;
}

} // namespace text
