#pragma once

#include "textinput/LetterCase.h"
#include "typeset/layout/Features.h"

#include <array>
#include <optional>
#include <string>

namespace text {

class FontFace;

enum class Align { Left, Center, Right, Justify };
enum class AnchorX { Auto, Left, Center, Right };
enum class AnchorY { Top, Middle, Bottom, FirstBaseline, LastBaseline };
enum class VerticalAlign { Top, Middle, Bottom };
enum class Fit { Off, ShrinkToBox, BoxWidth, EachLine };

inline constexpr int kLineStyleCount = 3;
inline constexpr int kMaxColumns = 3;

/// What the second paragraph, or the third and later ones, do differently. What is unset follows the text.
struct LineStyle {
    bool enabled = false;
    const FontFace* face = nullptr;
    float sizePercent = 100;
    /// 1/1000 em, added to the text's.
    float tracking = 0;
    /// Percent of the text's size.
    float spaceBefore = 0;
    std::optional<Align> align;
    std::optional<TextCase> textCase;

    bool operator==(const LineStyle&) const = default;
};

/// What the cells of one table column do differently. What is unset follows the cell's line.
struct ColumnStyle {
    const FontFace* face = nullptr;
    float sizePercent = 100;
    /// 1/1000 em, added to the line's.
    float tracking = 0;
    Align align = Align::Left;
    std::optional<TextCase> textCase;

    bool operator==(const ColumnStyle&) const = default;
};

using LineStyles = std::array<LineStyle, kLineStyleCount>;

/// Everything a layout depends on besides its main face. Lengths are px; the faces are borrowed.
struct LayoutParams {
    /// UTF-8 with escapes and colour tags.
    std::string text;
    float size = 160;
    /// 1/1000 em after every glyph.
    float tracking = 0;
    /// From baseline to baseline, in percent of the line's size.
    float lineSpacing = 120;
    /// 0 or less: the box has no width, or no height.
    float boxWidth = 0;
    float boxHeight = 0;
    Align align = Align::Center;
    AnchorX anchorX = AnchorX::Auto;
    AnchorY anchorY = AnchorY::Middle;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    Fit fit = Fit::Off;
    bool kerning = true;
    bool ligatures = true;
    bool tabularDigits = false;
    bool pipeIsNewLine = true;
    bool colorTags = true;
    /// Further OpenType features, after those that the switches above ask for.
    Features features;
    TextCase textCase = TextCase::AsTyped;
    /// Slot 1 is for the second paragraph and slot 2 for the later ones. Slot 0 is never read.
    LineStyles lineStyles;
    /// 0 to `kMaxColumns`; with 0 the other column settings are not read.
    int columnCount = 0;
    float columnGap = 0;
    bool equalWidths = true;
    std::array<ColumnStyle, kMaxColumns> columnStyles;

    /// Whether a layout made with one serves for the other. Settings that are never read do not count.
    bool operator==(const LayoutParams& other) const;
};

/// The slot of `styles` that the paragraph with this index takes; 0 is the text's own style.
int lineStyleOf(int paragraph, const LineStyles& styles);

} // namespace text
