// Typed text on its way through a frame: time template, live placeholders, markup, letter case and layout.
#include "fuzz/Require.h"
#include "tests/support/Fonts.h"
#include "textinput/MarkedText.h"
#include "textinput/Placeholders.h"
#include "textinput/TimeTemplate.h"
#include "typeset/fonts/FontDatabase.h"
#include "typeset/layout/Layout.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>

using namespace text;

namespace {

// Any bit pattern counts, so the clock, the timer and the tempo can be NaN or infinite.
double anyDouble(FuzzedDataProvider& input) {
    return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
}

// Designated initialisers run in the order written, so this order decides which bytes feed which
// field. Moving a line changes what saved inputs mean.
TimerValue anyTimer(FuzzedDataProvider& input) {
    return {.display = "1:23",
            .hasValue = input.ConsumeBool(),
            .seconds = anyDouble(input),
            .roundUp = input.ConsumeBool(),
            .wrapDay = input.ConsumeBool(),
            .hasTarget = input.ConsumeBool(),
            .target = anyDouble(input)};
}

// One set of choices for both checks, so the parser and the layout see the same text under the
// same rules.
struct Markup {
    bool pipeIsNewLine;
    bool colorTags;
    bool tabEscape;
    TextCase letterCase;
};

void checkMarkup(const std::string& text, const Markup& markup) {
    std::vector<Rgb> colors;
    std::vector<MarkedParagraph> paragraphs =
        parseMarkedText(text, markup.pipeIsNewLine, markup.colorTags, colors, markup.tabEscape);
    fuzz::require(paragraphs.size() == splitParagraphs(text, markup.pipeIsNewLine).size(),
                  "both parsers find the same paragraphs");
    for (MarkedParagraph& paragraph : paragraphs) {
        // A change of case can change a letter's length in UTF-8, so colours and bytes are
        // compared after it.
        applyCase(paragraph, markup.letterCase);
        fuzz::require(paragraph.colors.size() == paragraph.content.size(), "every byte has a colour");
        // ssize() is signed. Against the unsigned size() a negative colour would turn into a huge
        // number and fail.
        for (const int color : paragraph.colors)
            fuzz::require(color >= kDefaultColor && color < std::ssize(colors),
                          "every colour is in the list");
    }
    // The form for plain strings is run too; its result is not looked at.
    applyCase(text, markup.letterCase);
}

void checkLayout(const std::string& text, const Markup& markup) {
    // Static, so the font is read for the first input and shared by those after it. The layout
    // must therefore leave the face unchanged in whatever its result depends on.
    static const auto face = FontFace::get(FontDatabase::scanFile(support::kCantarell).at(0));
    LayoutParams params;
    params.text = text;
    params.pipeIsNewLine = markup.pipeIsNewLine;
    params.colorTags = markup.colorTags;
    // The tab switch is used again here to choose between two columns and none.
    params.columnCount = markup.tabEscape ? 2 : 0;
    params.textCase = markup.letterCase;
    fuzz::require(layoutText(*face, params).lines.size() ==
                      splitParagraphs(text, markup.pipeIsNewLine).size(),
                  "without a box each paragraph is one line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool isTemplate = input.ConsumeBool();
    const TimerValue timer = anyTimer(input);
    // The tempo borrows the timer's seconds, so it takes any double without using more input.
    const PlaceholderContext context{.now = localAt(anyDouble(input)), .bpm = timer.seconds};
    const Markup markup{input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool(),
                        static_cast<TextCase>(input.ConsumeIntegralInRange(0, 2))};
    // Taken last, because it uses up what remains.
    std::string typed = input.ConsumeRemainingBytesAsString();

    // The template goes first, so placeholders that are in its result are replaced below like
    // typed ones.
    if (isTemplate)
        typed = expandTimeTemplate(typed, timer, context.now);
    const std::string shown = expandPlaceholders(typed, context);
    // typed is by now the expanded template, and without placeholders it must come back byte for
    // byte.
    fuzz::require(hasPlaceholders(typed) || shown == typed, "only placeholders are replaced");
    checkMarkup(shown, markup);
    checkLayout(shown, markup);
    return 0;
}
