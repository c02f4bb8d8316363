/*
 * Resolves typed markup into paragraphs. `firstSymbol` reads one symbol at a time for both
 * parsers: `forEachParagraph` handles line breaks and backslashes only, while `parseMarkedText`
 * also takes colour tags and records a colour index per byte. The indices point into the caller's
 * list, to which `takeColorTag` appends, so that list has to be kept with the paragraphs.
 * `applyCase` works on paragraphs already parsed.
 */
#include "textinput/MarkedText.h"

#include "textinput/Utf8.h"

#include <charconv>
#include <functional>
#include <optional>

namespace text {
namespace {

/// Keeps every colour index within 16 bits.
constexpr std::size_t kMaxColors = 32000;

/// What the next `length` bytes of the text stand for. A LF is a paragraph break.
struct Symbol {
    char byte;
    std::size_t length;
};

struct Syntax {
    bool pipeIsNewLine = false;
    bool tabEscape = false;
    bool braceEscape = false;
};

// `rest` must not be empty. A CR LF pair counts as one break.
Symbol firstSymbol(std::string_view rest, Syntax syntax) {
    const char first = rest.front();
    const char second = rest.size() > 1 ? rest[1] : '\0';
    switch (first) {
    case '\r': return {'\n', second == '\n' ? 2u : 1u};
    case '|': return {syntax.pipeIsNewLine ? '\n' : '|', 1};
    case '{': return {'{', syntax.braceEscape && second == '{' ? 2u : 1u};
    case '\\':
        if (second == 'n')
            return {'\n', 2};
        if (second == 't' && syntax.tabEscape)
            return {'\t', 2};
        // Taking both bytes of a doubled backslash keeps the second from starting an escape: two
        // backslashes and an n give a backslash and an n, not a line break.
        return {'\\', second == '\\' ? 2u : 1u};
    default: return {first, 1};
    }
}

/// The colour of three or six hexadecimal digits.
std::optional<Rgb> parseHexColor(std::string_view digits) {
    unsigned value = 0;
    const char* const end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, value, 16).ptr != end)
        return std::nullopt;
    const auto channel = [&](unsigned fromRight) {
        // Multiplying by 17 spreads 0 to 15 over 0 to 255. For "f80" the channels are 15 * 17 =
        // 255, 8 * 17 = 136 and 0.
        const unsigned level =
            digits.size() == 3 ? (value >> 4 * fromRight & 0xF) * 17 : value >> 8 * fromRight & 0xFF;
        return static_cast<float>(level) / 255;
    };
    return Rgb{channel(2), channel(1), channel(0)};
}

/// Acts on the colour tag that `rest` starts with and returns its length, or 0 when there is none.
std::size_t takeColorTag(std::string_view rest, std::vector<Rgb>& colors, std::int16_t& current) {
    constexpr std::string_view kOpening = "{#", kClosingTag = "{/}";
    if (rest.starts_with(kClosingTag)) {
        current = kDefaultColor;
        return kClosingTag.size();
    }
    // Once the list is full, further opening tags stay in the text as typed, while `{/}` still
    // works.
    if (!rest.starts_with(kOpening) || colors.size() >= kMaxColors)
        return 0;
    rest.remove_prefix(kOpening.size());
    const std::size_t digits = rest.substr(0, 7).find('}');
    if (digits != 3 && digits != 6)
        return 0;
    const std::optional<Rgb> color = parseHexColor(rest.substr(0, digits));
    if (!color)
        return 0;
    current = static_cast<std::int16_t>(colors.size());
    colors.push_back(*color);
    return kOpening.size() + digits + 1;
}

} // namespace

void forEachParagraph(std::string_view text, bool pipeIsNewLine,
                      const std::function<void(std::string_view)>& take) {
    const Syntax syntax{.pipeIsNewLine = pipeIsNewLine};
    // Every other byte stands for itself, so the runs between these are taken whole.
    constexpr std::string_view kSpecial = "\n\r\\|";
    // What the escapes made of the paragraph so far; a paragraph without any is handed on where it lies.
    std::string rewritten;
    while (true) {
        const std::string_view plain = text.substr(0, text.find_first_of(kSpecial));
        text.remove_prefix(plain.size());
        // The end of the text acts as a line break of length 0, so the last paragraph is handed on
        // by the same path, and an empty text still gives one empty paragraph.
        const Symbol symbol = text.empty() ? Symbol{'\n', 0} : firstSymbol(text, syntax);
        text.remove_prefix(symbol.length);
        // A symbol that is no break adds its byte, so an empty `rewritten` further down means that
        // the paragraph can be passed on as a view of `text`.
        if (symbol.byte != '\n') {
            rewritten.append(plain) += symbol.byte;
        } else if (rewritten.empty()) {
            take(plain);
        } else {
            take(rewritten.append(plain));
            rewritten.clear();
        }
        if (symbol.length == 0)
            return;
    }
}

std::vector<std::string> splitParagraphs(std::string_view text, bool pipeIsNewLine) {
    std::vector<std::string> paragraphs;
    forEachParagraph(text, pipeIsNewLine,
                     [&](std::string_view paragraph) { paragraphs.emplace_back(paragraph); });
    return paragraphs;
}

std::vector<MarkedParagraph> parseMarkedText(std::string_view text, bool pipeIsNewLine, bool colorTags,
                                             std::vector<Rgb>& colors, bool tabEscape) {
    const Syntax syntax{.pipeIsNewLine = pipeIsNewLine, .tabEscape = tabEscape, .braceEscape = colorTags};
    std::vector<MarkedParagraph> paragraphs(1);
    std::int16_t color = kDefaultColor;
    // Colours are filled in a run at a time, so that a paragraph without tags allocates them once.
    const auto endRun = [&](std::int16_t runColor) {
        paragraphs.back().colors.resize(paragraphs.back().content.size(), runColor);
    };
    while (!text.empty()) {
        // Saved because `takeColorTag` changes `color`, while the bytes before the tag belong to
        // the old one. With an empty list, `a{#f80}b` gives the a -1 and the b 0.
        const std::int16_t runColor = color;
        if (const std::size_t tag =
                colorTags && text.front() == '{' ? takeColorTag(text, colors, color) : 0) {
            text.remove_prefix(tag);
            endRun(runColor);
            continue;
        }
        const Symbol symbol = firstSymbol(text, syntax);
        text.remove_prefix(symbol.length);
        if (symbol.byte == '\n') {
            // Must come before the new paragraph is added, since `endRun` fills the last one.
            // `color` is not reset, so an open colour runs on into the next paragraph.
            endRun(color);
            paragraphs.emplace_back();
        } else {
            paragraphs.back().content += symbol.byte;
        }
    }
    endRun(color);
    return paragraphs;
}

void applyCase(MarkedParagraph& paragraph, TextCase mode) {
    if (mode == TextCase::AsTyped)
        return;

    MarkedParagraph mapped;
    mapped.content.reserve(paragraph.content.size() + kCaseGrowthBytes);
    mapped.colors.reserve(paragraph.content.size() + kCaseGrowthBytes);
    for (std::size_t offset = 0, length = 0; offset < paragraph.content.size(); offset += length) {
        appendInCase(mapped.content, decodeUtf8At(paragraph.content, offset, &length), mode);
        // The bytes just appended take the colour at the first byte of their source character, so
        // content and colours stay equally long even when a letter's encoding grows or shrinks.
        mapped.colors.resize(mapped.content.size(),
                             offset < paragraph.colors.size() ? paragraph.colors[offset] : kDefaultColor);
    }
    paragraph = std::move(mapped);
}

} // namespace text
