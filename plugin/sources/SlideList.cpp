#include "plugin/sources/SlideList.h"

#include "base/Ascii.h"
#include "base/Numeric.h"
#include "textinput/CsvSlides.h"

#include <numeric>

namespace text {
namespace {

using SlideTexts = std::vector<std::string>;

/// Appends the pieces of `text` that are not blank. `breakAt` gives the length of the break that the rest of
/// the text starts with, or 0.
template <class BreakAt>
void appendPieces(SlideTexts& slides, std::string_view text, BreakAt breakAt) {
    const auto append = [&](std::string_view piece) {
        if (!base::isBlank(piece))
            slides.emplace_back(piece);
    };
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = breakAt(text.substr(at))) {
            append(text.substr(start, at - start));
            start = at += length;
        } else {
            ++at;
        }
    }
    append(text.substr(start));
}

void appendLines(SlideTexts& slides, std::string_view text, bool words, bool pipeIsNewLine) {
    appendPieces(slides, text, [=](std::string_view rest) -> std::size_t {
        const char c = rest.front();
        if (c == '\n' || c == '\r' || (pipeIsNewLine && c == '|') || (words && (c == ' ' || c == '\t')))
            return 1;
        return rest.starts_with("\\n") ? 2 : 0;
    });
}

std::string withLineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at)
        if (!text.substr(at).starts_with("\r\n"))
            result += text[at] == '\r' ? '\n' : text[at];
    return result;
}

void appendBlocks(SlideTexts& slides, std::string_view text) {
    appendPieces(slides, withLineFeeds(text), [](std::string_view rest) -> std::size_t {
        if (rest.front() != '\n')
            return rest.starts_with("||") ? 2 : 0;
        const std::string_view blanks = rest.substr(0, rest.find_first_not_of(base::kBlanks));
        const bool holdsEmptyLine = blanks.find('\n', 1) != std::string_view::npos;
        return holdsEmptyLine ? blanks.size() : 0;
    });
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

SlideTexts makeSlides(std::string_view text, const SlideSettings& settings) {
    if (!settings.isTable)
        return splitSlides(text, settings.display, settings.pipeIsNewLine);

    const CsvTable table = parseCsv(text);
    SlideTexts records = settings.columns && base::isBlank(settings.rowTemplate)
                             ? csvColumnRows(table, settings.skipFirstRow)
                             : csvSlides(table, settings.skipFirstRow, settings.rowTemplate);
    if (settings.display != Display::SlideWords)
        return atLeastOne(std::move(records));
    SlideTexts words;
    for (const std::string& record : records)
        appendLines(words, record, true, true);
    return atLeastOne(std::move(words));
}

std::vector<int> shuffledOrder(const SlideTexts& slides) {
    std::uint32_t hash = 0x9E3779B9;
    for (const std::string& slide : slides)
        for (const char byte : slide)
            hash = base::mix32(hash ^ static_cast<unsigned char>(byte)) + 0x632BE5AB;

    std::vector<int> order(slides.size());
    std::iota(order.begin(), order.end(), 0);
    for (auto count = static_cast<std::uint32_t>(order.size()); count >= 2; --count) {
        hash = base::mix32(hash + count);
        std::swap(order[count - 1], order[hash % count]);
    }
    return order;
}

} // namespace text
