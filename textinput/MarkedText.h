#pragma once

#include "textinput/LetterCase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The markup that users type: line breaks, `\n`, `\t`, `\\` and `|`; `{#f80}` or `{#ff8800}` to start a
// colour, `{/}` to end it, and `{{` for a brace.
namespace text {

/// A colour with channels from 0 to 1.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;

    bool operator==(const Rgb&) const = default;
};

/// The colour index of text outside any colour tag, which takes the style's colour.
inline constexpr std::int16_t kDefaultColor = -1;

/// One paragraph with its markup resolved.
struct MarkedParagraph {
    std::string content;
    /// For each byte of `content`, an index into the parse's colour list or `kDefaultColor`.
    std::vector<std::int16_t> colors;
};

/// The paragraphs of `text`, at least one. Colour tags and `\t` stay as typed.
std::vector<std::string> splitParagraphs(std::string_view text, bool pipeIsNewLine);
/// Hands each paragraph of `splitParagraphs` to `take` in turn, without keeping any. The view lasts for the
/// call.
void forEachParagraph(std::string_view text, bool pipeIsNewLine,
                      const std::function<void(std::string_view)>& take);

/// The paragraphs of `text`, at least one. The colours of its tags are appended to `colors`.
std::vector<MarkedParagraph> parseMarkedText(std::string_view text, bool pipeIsNewLine, bool colorTags,
                                             std::vector<Rgb>& colors, bool tabEscape);

/// Changes the paragraph's letter case. Every byte keeps the colour of the character it came from.
void applyCase(MarkedParagraph& paragraph, TextCase mode);

} // namespace text
